// Round trip: a declaration with every form written for delivery, imported
// into an empty database and written again.
#include "apoio_importacao.hpp"

#include "decfile/contexto_gravacao.hpp"
#include "decfile/geracao_arquivo.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

std::string escreve(Programa& p, Interacao& ui, std::int64_t chave) {
    ContextoGravacao ctx(*p.banco, *p.dicionario, ui);
    ctx.declaracao = chave;
    ctx.AnoCalendario = p.AnoCalendario;
    ctx.AnoExercicio = p.AnoExercicio;
    EXPECT_TRUE(CarregaContextoGravacao(ctx));
    ctx.fichas = ListaFichasGravacao(ctx.perfil, *p.dicionario);
    const auto arq = GeraArquivoDeclaracao(ctx, "11222333");
    EXPECT_TRUE(arq.has_value());
    return arq ? arq->bytes : std::string();
}

std::vector<std::string> linhas(const std::string& s) {
    std::vector<std::string> v;
    for (size_t i = 0; i < s.size();) {
        const size_t j = s.find('\n', i);
        std::string l = s.substr(i, j - i);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        v.push_back(l);
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return v;
}

// The rows of the form tables without their declaration key and row numbers.
std::string linhasFichas(Programa& p) {
    std::string s;
    for (const char* t : {"DECLARACAO", "REPRESENTANTE_RESPONSAVEL", "APURACAO_SIMPLES_04A", "PJ_BENS_EXTERIOR",
                          "DIRIGENTES_SOCIOS_TITULAR", "DADOS_SIMPLES", "COMPENSACOES", "EXIGIBILIDADE_SUSPENSA",
                          "PJ_INFORMACOES_REFIS", "TRANSPORTE"}) {
        auto r = p.banco->consulta(std::string("SELECT * FROM ") + t + " ORDER BY rowid");
        s += std::string(t) + "\n";
        for (const auto& linha : r.linhas) {
            for (size_t c = 0; c < linha.size(); ++c) {
                const std::string& n = r.colunas[c];
                if (n == "In_Declaracao" || n == "In_seq_Reg" || n == "In_Importacao") continue;
                s += n + "=" + textoDe(linha[c]) + "|";
            }
            s += "\n";
        }
    }
    return s;
}

TEST(IdaEVolta, ArquivoGravadoImportadoEGravadoDeNovo) {
    // The declaration of the fixture, taken as one typed in by the user.
    PastaTemporaria origem;
    InteracaoRoteirizada ui1;
    auto p1 = iniciaEm(origem, ui1);
    gravaArquivo(origem.arquivo("entrada.txt"), juntaLinhas(linhasCompletas()));
    const auto r1 = LerDisquete(*p1, ui1, origem.arquivo("entrada.txt"));
    ASSERT_TRUE(r1.importada);
    // Typed in by the user; the writer folds accented letters (the name would come back plain).
    p1->banco->executa(
        "UPDATE DECLARACAO SET In_Importacao = '0', No_Nome_Empresarial = 'EMPRESA DE TESTE IMPORTACAO LTDA'");
    const std::string a = escreve(*p1, ui1, r1.chave);
    ASSERT_FALSE(a.empty());

    PastaTemporaria destino;
    InteracaoRoteirizada ui2;
    auto p2 = iniciaEm(destino, ui2);
    gravaArquivo(destino.arquivo("11222333.DEC"), a);
    const auto r2 = LerDisquete(*p2, ui2, destino.arquivo("11222333.DEC"));
    ASSERT_TRUE(r2.importada);
    EXPECT_TRUE(linhasErro(*p2).empty());
    const std::string b = escreve(*p2, ui2, r2.chave);

    const auto f1 = linhas(linhasFichas(*p1)), f2 = linhas(linhasFichas(*p2));
    ASSERT_EQ(f1.size(), f2.size());
    for (size_t i = 0; i < f1.size(); ++i) EXPECT_EQ(f1[i], f2[i]);
    const auto la = linhas(a), lb = linhas(b);
    ASSERT_EQ(la.size(), lb.size());
    // Only the header changes: the import flag (position 151) and what is
    // computed over the header's content (control number, header code).
    for (size_t i = 1; i < la.size(); ++i) EXPECT_EQ(la[i], lb[i]) << "linha " << i + 1;
    ASSERT_EQ(la[0].size(), lb[0].size());
    EXPECT_EQ(la[0][150], '0');
    EXPECT_EQ(lb[0][150], '1');
    for (size_t c = 0; c < la[0].size(); ++c) {
        const size_t pos = c + 1;
        const bool calculada = pos == 151 || (pos >= 238 && pos <= 251) || pos >= 365;
        if (!calculada) {
            EXPECT_EQ(la[0][c], lb[0][c]) << "posição " << pos;
        }
    }
}

}  // namespace
