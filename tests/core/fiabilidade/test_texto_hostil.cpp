// Hostile text through the import file and the backup copy: quotes, SQL,
// format directives, NUL and control characters, invalid UTF-8, Windows-1252
// bytes, a lone CR, 10 000 characters. Each run ends (imported, refused or
// restored) without an SQL error or a crash; a value that is stored is the one
// in the file, and the database passes its integrity check with its tables.
// (The command line and the windows: tests/cli/texto_hostil.sh.)
#include "apoio_fiabilidade.hpp"

#include "../import/apoio_importacao.hpp"
#include "apoio_copia.hpp"
#include "backup/grava_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/recupera_copia.hpp"
#include "base/cp1252.hpp"
#include "base/texto.hpp"
#include "import/relatorio_erros.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string>& hostis() {
    static const std::vector<std::string> v = {
        "O'REILLY \"ASPAS\" LTDA",
        "'; DROP TABLE DECLARACAO; --",
        "%s%n%x%p LTDA",
        std::string("NUL\0NO MEIO", 11),
        "CONTROLE\x01\x1b[31m\tTAB",
        "SO CR\rNO MEIO",
        "BYTES \xff\xfe\x80\x81\x9d",
        "ACENTOS \xc7\xc3O \xe7\xe3",  // Windows-1252
        std::string(10000, 'A'),
    };
    return v;
}

std::string campo(std::string s, size_t largura) {
    s.resize(std::max(s.size(), largura), ' ');
    return s;
}

std::string aparado(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void confereBanco(Programa& p) {
    auto integridade = p.banco->prepara("PRAGMA integrity_check");
    integridade.executeStep();
    EXPECT_EQ(integridade.getColumn(0).getString(), "ok");
    EXPECT_FALSE(p.banco->consulta("SELECT name FROM sqlite_master WHERE name = 'DECLARACAO'").vazio());
}

std::string nomeGuardado(Programa& p) {
    const auto r = p.banco->consulta("SELECT No_Nome_Empresarial FROM DECLARACAO");
    return r.vazio() ? "" : r.texto(r.tamanho() - 1, "No_Nome_Empresarial");
}

TEST(TextoHostil, NoNomeEmpresarialDoArquivoImportado) {
    for (const auto& h : hostis()) {
        SCOPED_TRACE(cp1252ParaUtf8(h.substr(0, 40)));
        Instalacao i;
        auto l = linhasCompletas();
        // the field keeps its 150 characters; a longer value makes the record longer
        const std::string valor = h.size() <= 150 ? campo(h, 150) : h;
        l[2] = l[2].substr(0, 24) + valor + (h.size() <= 150 ? l[2].substr(174) : l[2].substr(24));
        const fs::path arquivo = i.pasta.caminho() / "TRELMORA2008.TXT";
        gravaBytes(arquivo, juntaLinhas(l));
        i.ui.respostaPadrao(Resposta::Sim);
        ResultadoImportacao r;
        ASSERT_NO_THROW(r = LerDisquete(*i.p, i.ui, arquivo));
        for (const auto& t : i.ui.textos()) EXPECT_EQ(t.find("SQL"), std::string::npos) << t;
        confereBanco(*i.p);
        if (r.importada && h.size() <= 150) {
            const std::string guardado = nomeGuardado(*i.p);
            // what is stored is the file's text read as Windows-1252, trimmed, in upper case
            if (!guardado.empty()) {
                EXPECT_EQ(guardado, Maiusculas(aparado(cp1252ParaUtf8(h))));
            }
        }
        LimpaErrosImportacao(*i.p->banco);
    }
}

TEST(TextoHostil, NoNomeDaCopiaRecuperada) {
    Instalacao modelo;
    const auto chave = declaracaoCompleta(*modelo.p, modelo.ui);
    const fs::path copias = modelo.pasta.caminho() / "copias";
    ASSERT_EQ(GravaCopias(*modelo.p, modelo.ui, {copias, "C:", {}}, {chave}).feitas, 1);
    fs::path arquivo;
    for (const auto& e : fs::recursive_directory_iterator(copias))
        if (e.is_regular_file()) arquivo = e.path();
    const std::string original = leBytes(arquivo);
    const std::string nome = "EMPRESA DE TESTE IMPORTACAO LTDA";
    for (const auto& h : hostis()) {
        SCOPED_TRACE(cp1252ParaUtf8(h.substr(0, 40)));
        auto linhas = linhasDe(original);
        for (auto& l : linhas)
            if (const auto pos = l.find(nome); pos != std::string::npos)
                l.replace(pos, nome.size(), h.size() <= nome.size() ? campo(h, nome.size()) : h);
        gravaBytes(arquivo, reassina(linhas));
        Instalacao i;
        i.ui.respostaPadrao(Resposta::Sim);
        ASSERT_NO_THROW(RecuperaCopias(*i.p, i.ui, ListaCopias(*i.p->banco, *i.p->mensagens, copias)));
        for (const auto& t : i.ui.textos()) EXPECT_EQ(t.find("SQL"), std::string::npos) << t;
        confereBanco(*i.p);
        const std::string guardado = nomeGuardado(*i.p);
        if (!guardado.empty() && h.size() <= nome.size()) {
            // the copy's bytes as Windows-1252, or as UTF-8 where they are valid UTF-8
            EXPECT_TRUE(guardado == aparado(cp1252ParaUtf8(h)) || guardado == aparado(h)) << guardado;
        }
    }
}

}  // namespace
