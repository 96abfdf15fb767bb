// The pending-items report and the import error report on the page description.
#include "print/relatorios.hpp"

#include "apoio_declaracao.hpp"
#include "apoio_impressao.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

namespace velt::teste {
namespace {

class RelatoriosTeste : public ::testing::Test {
protected:
    AmbienteGravacao a;

    // Each test starts with a declaration whose 60-character name is loaded as the open profile,
    // and with an empty ERRO_PENDENCIA table, so only its own items are printed.
    void SetUp() override {
        DadosDeclaracao d;
        d.nome = std::string(40, 'A') + " " + std::string(19, 'B');  // 60 characters
        const auto decl = a.insereDeclaracao(d);
        CarregaPerfil(a.p().DeclaracaoAberta, *a.p().banco, decl);
        a.p().banco->executa("DELETE FROM ERRO_PENDENCIA");
    }
    void item(const std::string& classe, const std::string& mensagem, const std::string& campo = "Nu_CNPJ") {
        // Every row shares the same form and record data; only the message, its class and the
        // field name change. Class "4" prints as a warning, as ErrosDeImportacao shows.
        a.p().banco->executa("INSERT INTO ERRO_PENDENCIA (Nu_Mensagem, No_Mensagem, In_Mensagem, Nu_Ficha, No_Ficha, "
                             "No_Descricao, No_Pasta, Co_Linha, Co_Coluna, CO_SEQUENCIA, No_Campo) VALUES "
                             "('101001', ?, ?, '02', 'R02', 'Dados Cadastrais', 'Cadastro', 1, 1, '00002', ?)",
                             mensagem, classe, campo);
    }
    // Repeats "PENDENTE " and cuts to n characters, so every wrapped line starts with that word.
    static std::string mensagem(size_t n) {
        std::string m;
        while (m.size() < n) m += "PENDENTE ";
        m.resize(n);
        return m;
    }
};

TEST_F(RelatoriosTeste, PendenciasSemItemSoOCabecalhoEAMensagem101150) {
    Impressora imp(&a.ui);
    // With no items the call returns false yet still prints a one-page header and shows message
    // 101150.
    EXPECT_FALSE(ImprimeRelatorioPendencias(imp, a.p(), a.p().DeclaracaoAberta));
    ASSERT_EQ(imp.documentos().size(), 1u);
    const auto& d = imp.documentos()[0];
    ASSERT_EQ(d.paginas.size(), 1u);
    EXPECT_EQ(Conta(d, "RELATÓRIO DE VERIFICAÇÃO DE PENDÊNCIAS DA VELT 2008"), 1);
    EXPECT_EQ(Conta(d, "Página 1"), 1);
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{"101150"});
}

TEST_F(RelatoriosTeste, CabecalhoNomeDe60CaracteresContinuaNaColuna27) {
    Impressora imp(&a.ui);
    CabecalhoRelatorioPendencias(imp, a.p(), a.p().DeclaracaoAberta, 1);
    const auto& p = imp.documentos().at(0).paginas.at(0);
    ASSERT_EQ(Conta(p, std::string(40, 'A')), 1);
    const auto segunda = Acha(p, std::string(19, 'B'));
    ASSERT_EQ(segunda.size(), 1u);
    // The 40 A's fit on the first line, and the 19 B's continue on the next one at column 27.
    EXPECT_EQ(segunda[0]->coluna, 27);
    EXPECT_EQ(Conta(p, "CNPJ: 11.222.333/0001-81"), 1);
    EXPECT_EQ(Conta(p, "Tipo: Original"), 1);
}

TEST_F(RelatoriosTeste, MensagemDe150CaracteresEmTresLinhasEQuebraDePagina) {
    for (int i = 0; i < 12; ++i) item(i % 2 ? "4" : "2", mensagem(150));
    // The totals are set by hand: the report prints these counters rather than counting rows, and
    // repeats them on every page.
    a.p().verificacao.TotalErros = 6;
    a.p().verificacao.TotalAvisos = 6;
    Impressora imp(&a.ui);
    EXPECT_TRUE(ImprimeRelatorioPendencias(imp, a.p(), a.p().DeclaracaoAberta));
    const auto& d = imp.documentos().at(0);
    ASSERT_GE(d.paginas.size(), 2u);
    EXPECT_EQ(Conta(d, "TOTAL DE ERROS = 6"), static_cast<int>(d.paginas.size()));
    EXPECT_EQ(Conta(d.paginas[1], "Página 2"), 1);
    // every message in three lines from column 17, the items whole on their page
    int linhas = 0, itens = 0;
    for (const auto& p : d.paginas) {
        for (const auto& t : p.textos) {
            if (t.texto.rfind("PENDENTE", 0) == 0) {
                EXPECT_EQ(t.coluna, 17);
                ++linhas;
            }
            if (t.texto == "Erro - " || t.texto == "Aviso - ") ++itens;
            EXPECT_LT(t.altura, d.altura);
        }
    }
    EXPECT_EQ(itens, 12);
    // Twelve messages of 150 characters take three lines each, so there are 36 lines.
    EXPECT_EQ(linhas, 36);
    // a page is filled down to its foot: what is left on it is less than the next item
    for (size_t i = 0; i + 1 < d.paginas.size(); ++i) {
        double fundo = 0;
        for (const auto& t : d.paginas[i].textos) fundo = std::max(fundo, t.altura);
        // The lowest text on every page but the last must sit within 9 of the page height.
        EXPECT_GT(fundo, d.altura - 9) << "página " << i + 1;
    }
}

TEST_F(RelatoriosTeste, ErrosDeImportacao) {
    // The field name carries CR LF, and the report prints it as "Nu_CEP- " without the line break.
    item("4", "Aviso curto", "Nu_CEP\r\n");
    item("4", mensagem(150));
    Impressora imp(&a.ui);
    EXPECT_TRUE(ImprimeErrosImportacao(imp, a.p(), a.p().DeclaracaoAberta));
    const auto& d = imp.documentos().at(0);
    EXPECT_EQ(Conta(d, "RELAÇÃO DE ERROS DA IMPORTAÇÃO DO VELT 2008"), 1);
    EXPECT_EQ(Conta(d, "ERROS = 0"), 1);  // only warnings
    // Both items show the record line built from CO_SEQUENCIA and No_Ficha.
    EXPECT_EQ(Conta(d, "Registro 00002 - R02"), 2);
    EXPECT_EQ(Conta(d, "Nu_CEP- "), 1);
    const auto curto = Acha(d.paginas[0], "Aviso curto");
    ASSERT_EQ(curto.size(), 1u);
    EXPECT_EQ(curto[0]->coluna, 16);  // tab 17
    EXPECT_EQ(LinhaDe(d.paginas[0], *curto[0]), "Aviso -  | Aviso curto");
    int linhas = 0;
    for (const auto& t : d.paginas[0].textos) linhas += t.texto.rfind("PENDENTE", 0) == 0;
    // The 150-character message takes three lines, as in the pending-items report.
    EXPECT_EQ(linhas, 3);
}

TEST_F(RelatoriosTeste, ErrosDeImportacaoSemLinhaMostra000110) {
    Impressora imp(&a.ui);
    // With no rows the call returns false and shows message 000110.
    EXPECT_FALSE(ImprimeErrosImportacao(imp, a.p(), a.p().DeclaracaoAberta));
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{"000110"});
}

}  // namespace
}  // namespace velt::teste
