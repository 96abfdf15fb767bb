/*
 * Works out where a backup copy goes and whether one is already there. The company folder comes
 * from the CNPJ, the file name from the declaration's profile, and the identity from its
 * DECLARACAO row. ProcuraCopiaExistente then reads the second line of each ".DBK" file in the
 * folder and compares it with that identity.
 */
#include "backup/nome_copia.hpp"

#include "decfile/destino.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "base/texto.hpp"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace velt {

fs::path PastaEmpresaCopia(const fs::path& destino, const std::string& cnpj) {
    // The CNPJ is trimmed first; "12345678000190" gives the folder "12345678", and a shorter text
    // is used whole.
    return destino / apara(cnpj).substr(0, 8);
}

std::string NomeCopiaSeguranca(Programa& p, std::int64_t declaracao) {
    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, *p.banco, declaracao);
    return NomeArquivoDeclaracao(*p.banco, perfil, p.AnoCalendario, p.AnoExercicio) + ".DBK";
}

IdentidadeCopia IdentidadeDeclaracao(Banco& banco, std::int64_t declaracao) {
    const auto r = banco.consulta("SELECT * FROM DECLARACAO WHERE In_Declaracao = ?", declaracao);
    IdentidadeCopia id;
    // A missing declaration gives an identity with every field empty.
    if (r.vazio()) return id;
    // Every column is trimmed, so padding in the stored text does not change the comparison.
    auto t = [&](const char* c) { return apara(r.texto(0, c)); };
    id.cnpj = t("Nu_CNPJ");
    id.formaTributacao = t("In_FormaTributacao");
    id.retificadora = t("In_Retificadora");
    id.situacao = t("In_SituacaoDeclaracao");
    id.evento = t("In_Evento");
    id.dataEvento = t("Da_Evento");
    id.nome = t("No_Nome_Empresarial");
    return id;
}

bool LeDuasLinhasCopia(const fs::path& arquivo, std::string& primeira, std::string& segunda) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) return false;
    // The file is opened in binary, so a CRLF line keeps its '\r', which is dropped here.
    auto le = [&](std::string& l) {
        if (!std::getline(in, l)) return false;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        return true;
    };
    // False when the file has fewer than two lines.
    return le(primeira) && le(segunda);
}

fs::path ProcuraCopiaExistente(Banco& banco, const fs::path& pastaEmpresa, const IdentidadeCopia& id) {
    std::vector<fs::path> arquivos;
    std::error_code ec;
    // Any error from the folder scan ends it quietly; a missing folder yields no files and an
    // empty path.
    for (fs::directory_iterator it(pastaEmpresa, ec), fim; !ec && it != fim; it.increment(ec)) {
        // The extension is compared in upper case, so ".dbk" counts too.
        if (it->is_regular_file(ec) && Maiusculas(it->path().extension().string()) == ".DBK")
            arquivos.push_back(it->path());
    }
    // Sorting makes "the first match" the same on every run, whatever order the folder lists files
    // in.
    std::sort(arquivos.begin(), arquivos.end());
    const auto& colunas = banco.colunas("DECLARACAO");
    for (const fs::path& a : arquivos) {
        std::string l1, l2;
        IdentidadeCopia outra;
        // A file that cannot be read or whose second line does not parse is skipped, not reported.
        if (LeDuasLinhasCopia(a, l1, l2) && LeIdentidadeCopia(l2, colunas, outra) && outra.mesmaDeclaracao(id))
            return a;
    }
    return {};
}

}  // namespace velt
