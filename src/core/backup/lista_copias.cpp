/*
 * Lists the backup copies found under a folder. ListaCopias takes the company folders with
 * eight-digit names below the chosen folder, or that folder itself, and within them the files
 * whose names match PadraoCopia. Only files that VerificaCopiaSeguranca accepts are kept, each
 * described from its header and DECLARACAO line. Folders and files are visited in sorted path
 * order, and any entry that cannot be read is skipped without a message.
 */
#include "backup/lista_copias.hpp"

#include "backup/formato_copia.hpp"
#include "backup/nome_copia.hpp"
#include "backup/verifica_copia.hpp"
#include "store/banco.hpp"
#include "base/interacao.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/mensagens.hpp"
#include "base/texto.hpp"

#include <algorithm>

namespace fs = std::filesystem;

namespace velt {

namespace {

bool pastaEmpresa(const fs::path& p) {
    const std::string n = p.filename().string();
    // Exactly eight ASCII digits; any other name is not a company folder.
    return n.size() == 8 && std::all_of(n.begin(), n.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

std::vector<fs::path> entradas(const fs::path& pasta, bool pastas) {
    std::vector<fs::path> r;
    std::error_code ec;
    // Listing stops at the first error and keeps the entries already found.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::error_code e2;
        if (pastas ? it->is_directory(e2) : it->is_regular_file(e2)) r.push_back(it->path());
    }
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace

std::string PadraoCopia() {
    // 14 characters of any kind, fixed text, then 4 and 5 more, with any run before the .DBK
    // ending.
    return std::string(14, '?') + "-TRELMORA-2008-" + std::string(4, '?') + "-" + std::string(5, '?') + "*.DBK";
}

// Case is ignored through Maiusculas; '?' matches one character and '*' any run, possibly empty.
bool CasaPadrao(const std::string& nome, const std::string& padrao) {
    const std::string n = Maiusculas(nome), p = Maiusculas(padrao);
    // Iterative wildcard match with one back-track point for "*".
    size_t i = 0, j = 0, estrela = std::string::npos, marca = 0;
    while (i < n.size()) {
        if (j < p.size() && (p[j] == '?' || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == '*') {
            estrela = j++;
            marca = i;
        } else if (estrela != std::string::npos) {
            j = estrela + 1;
            i = ++marca;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '*') ++j;
    return j == p.size();
}

bool DescreveCopia(const std::vector<Coluna>& colunas, const fs::path& arquivo, CopiaListada& c) {
    std::string l1, l2;
    // The header must be long enough to hold the 11-character version text read below, and the
    // DECLARACAO line must not be empty.
    if (!LeDuasLinhasCopia(arquivo, l1, l2) || l2.empty() || l1.size() < kInicioCopia.size() + 11) return false;
    IdentidadeCopia id;
    if (!LeIdentidadeCopia(l2, colunas, id)) return false;
    c.cnpj = id.cnpj;
    c.nome = id.nome;
    c.retificadora = id.retificadora;
    c.situacao = id.situacao;
    c.evento = id.evento;
    c.dataEvento = id.dataEvento;
    c.arquivo = arquivo;
    c.versao = l1.substr(kInicioCopia.size(), 11);
    return true;
}

std::vector<CopiaListada> ListaCopias(Banco& banco, ServicoMensagens& mensagens, const fs::path& pasta) {
    std::vector<CopiaListada> lista;
    const std::vector<Coluna>* colunas = nullptr;
    try {
        // Without the DECLARACAO columns no copy can be described, so an error is shown and the
        // list stays empty.
        colunas = &banco.colunas("DECLARACAO");
    } catch (const std::exception&) {
    }
    if (!colunas || colunas->empty()) {
        mensagens.interacao().ocupado(false);
        mensagens.ExibeMensagem(msg::FalhaLeituraGravacao, Botoes::OkErro);
        return lista;
    }
    const std::string padrao = PadraoCopia();
    // the company folders below, or the company folder itself when the user went into it
    std::vector<fs::path> pastas;
    // A path ending in a separator has no file name, so its parent is tested: ".../12345678/" is
    // checked as "12345678".
    if (pastaEmpresa(pasta.has_filename() ? pasta : pasta.parent_path())) pastas.push_back(pasta);
    for (const fs::path& sub : entradas(pasta, true))
        if (pastaEmpresa(sub)) pastas.push_back(sub);
    for (const fs::path& sub : pastas) {
        for (const fs::path& arq : entradas(sub, false)) {
            if (!CasaPadrao(arq.filename().string(), padrao)) continue;
            if (!VerificaCopiaSeguranca(arq, mensagens)) continue;
            CopiaListada c;
            if (!DescreveCopia(*colunas, arq, c)) continue;
            lista.push_back(std::move(c));
        }
    }
    return lista;
}

}  // namespace velt
