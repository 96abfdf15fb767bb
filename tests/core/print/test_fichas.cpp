// Form printing on the page description: headings, page numbers, page breaks,
// templates and the masks of the list forms.
#include "print/impressao_fichas.hpp"

#include "apoio_declaracao.hpp"
#include "apoio_impressao.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

namespace velt::teste {
namespace {

// Each test gets a fresh environment with one declaration. decl is initialized after a because a
// is declared first.
class ImpressaoFichasTeste : public ::testing::Test {
protected:
    AmbienteGravacao a;
    std::int32_t decl = static_cast<std::int32_t>(a.insereDeclaracao());

    // Prints through a fresh Impressora over the environment's UI and returns the documents it
    // collected.
    std::vector<DocumentoImpresso> imprime(const PedidoImpressao& pedido) {
        Impressora imp(&a.ui);
        ImpressaoFichas(a.p(), imp, a.p().DeclaracaoAberta).ImprimeDeclaracoes(pedido);
        return imp.documentos();
    }
    // An empty folder list asks for the complete declaration; otherwise only the named folders are
    // printed.
    std::vector<DocumentoImpresso> pastas(std::vector<std::string> nomes) {
        PedidoImpressao p;
        p.DeclaracoesImpressao = {decl};
        p.ImpressaoDeclaracaoCompleta = nomes.empty();
        p.PastasImpressao = std::move(nomes);
        return imprime(p);
    }
    // Prints one form by its code. When nothing is printed an empty document is returned, so tests
    // can check for an empty page list.
    DocumentoImpresso ficha(const std::string& f) {
        Impressora imp(&a.ui);
        ImprimeFichaDaDeclaracao(a.p(), imp, decl, f);
        return imp.documentos().empty() ? DocumentoImpresso{} : imp.documentos().front();
    }
    void sql(const std::string& s) { a.p().banco->db().exec(s); }
    // Inserts n partner rows numbered 1 to n, all with the same CPF and the amounts 10, 1620, 100
    // and 5 in the table's column order.
    void socios(int n) {
        for (int i = 1; i <= n; ++i)
            a.p().banco->executa(
                "INSERT INTO DIRIGENTES_SOCIOS_TITULAR VALUES (?, ?, '12345678909', 'SOCIO', ?, ?, ?, ?)", decl, i,
                Moeda::deInteiro(10), Moeda::deInteiro(1620), Moeda::deInteiro(100), Moeda::deInteiro(5));
    }
};

TEST_F(ImpressaoFichasTeste, DeclaracaoCompletaPrimeiraPaginaSemNumeroESegundaComPag2) {
    a.insereRepresentante(decl);
    const auto docs = pastas({});
    ASSERT_EQ(docs.size(), 1u);
    const auto& d = docs[0];
    // On the complete print, page 1 holds the title block and forms 01 and 02 with no page number.
    // Page 2 starts with a right-aligned "VELT 2008 Pag.2" and a header line carrying the CNPJ and
    // the year.
    ASSERT_GE(d.paginas.size(), 3u);
    const auto& p1 = d.paginas[0];
    EXPECT_EQ(Conta(p1, "VELT 2008 - SIMPLES"), 1);  // title block
    EXPECT_EQ(Conta(p1, "Pag."), 0);
    EXPECT_EQ(Conta(p1, "Situação da Declaração: Normal"), 1);  // form 01
    EXPECT_EQ(Conta(p1, "Nome Empresarial:"), 1);               // form 02 on the same page
    EXPECT_EQ(Conta(p1, "CNPJ: 11.222.333/0001-81"), 1);
    const auto pag2 = Acha(d.paginas[1], "Pag.");
    ASSERT_EQ(pag2.size(), 1u);
    EXPECT_EQ(pag2[0]->texto, "VELT 2008 Pag.2");
    EXPECT_TRUE(pag2[0]->aDireita);
    EXPECT_EQ(Conta(d.paginas[1], "CNPJ 11.222.333/0001-81 Declaração Simplificada PJ - Simples Ano-calendário:2007"), 1);
    EXPECT_EQ(Conta(d.paginas[1], "DADOS DO REPRESENTANTE DA PESSOA JURÍDICA"), 1);  // form 03
    // every later page carries its own number
    for (size_t i = 1; i < d.paginas.size(); ++i)
        EXPECT_EQ(Conta(d.paginas[i], "VELT 2008 Pag." + std::to_string(i + 1)), 1) << i;
}

TEST_F(ImpressaoFichasTeste, PastaInformacoesSozinhaComecaNaPagina1) {
    // Printed alone, the Informações folder has no title block and starts numbering at Pag.1.
    const auto docs = pastas({"Informações"});
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(Conta(docs[0].paginas[0], "VELT 2008 Pag.1"), 1);
    EXPECT_EQ(Conta(docs[0], "VELT 2008 - SIMPLES"), 0);
    EXPECT_EQ(Conta(docs[0], "Situação da Declaração"), 0);
}

TEST_F(ImpressaoFichasTeste, FichaForaDaTabelaNaoImprimeNada) {
    // An unknown form code prints no pages and shows no message.
    EXPECT_TRUE(ficha("99").paginas.empty());
    EXPECT_TRUE(a.ui.exibidas().empty());
}

TEST_F(ImpressaoFichasTeste, Ficha06SemSociosImprimeOsSeisModelosSemTotal) {
    // With no partners, form 06 prints one blank template of the six captions and no total.
    const auto d = ficha("06");
    ASSERT_EQ(d.paginas.size(), 1u);
    for (const char* legenda : {"001. CPF:", "     Nome:", "     Percentual s/ o Capital Social:",
                                "     Rendimentos Isentos:", "     Rendimentos Tributáveis:",
                                "     Imposto de Renda Retido na Fonte:"})
        EXPECT_EQ(Conta(d, legenda), 1) << legenda;
    EXPECT_EQ(Conta(d, "Total Rendimentos"), 0);
}

TEST_F(ImpressaoFichasTeste, NoveSociosOitoNaPrimeiraPaginaEONonoNaSegunda) {
    socios(9);
    const auto d = ficha("06");
    // Eight partners fit on page 1. The ninth goes to page 2, which also carries the total and the
    // page number.
    ASSERT_EQ(d.paginas.size(), 2u);
    EXPECT_EQ(Conta(d.paginas[0], ". CPF: 123.456.789-09"), 8);
    EXPECT_EQ(Conta(d.paginas[1], "009. CPF: 123.456.789-09"), 1);
    EXPECT_EQ(Conta(d.paginas[1], "VELT 2008 Pag.2"), 1);
    const auto total = Acha(d.paginas[1], "     Total Rendimentos");
    ASSERT_EQ(total.size(), 1u);
    // (1.620,00 + 100,00) x 9
    EXPECT_EQ(LinhaDe(d.paginas[1], *total[0]), "     Total Rendimentos | 15.480,00");
    EXPECT_EQ(Conta(d.paginas[0], "1.620,00"), 8);
}

TEST_F(ImpressaoFichasTeste, FichaMensalDeJaneiroAJunhoImprimeSeisPaginas) {
    // Setting the period to January through June makes the monthly form print one page per month.
    sql("UPDATE DECLARACAO SET Da_PeriodoFinal = '3006', Nu_UltMesPeriodo = 6, Nu_MesesPeriodo = 6, "
        "In_MesesPeriodo = '111111000000'");
    // Entry 3 of the declaration's forms list must be 04A or 04B.
    const std::string f = a.fichas(decl).at(3).ficha;  // the Simples form of the declaration
    ASSERT_TRUE(f == "04A" || f == "04B");
    const auto d = ficha(f);
    ASSERT_EQ(d.paginas.size(), 6u);
    const char* meses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho"};
    for (size_t i = 0; i < 6; ++i) {
        const auto disc = Acha(d.paginas[i], "Discriminação");
        ASSERT_EQ(disc.size(), 1u) << i;
        EXPECT_EQ(LinhaDe(d.paginas[i], *disc[0]), std::string("Discriminação | ") + meses[i]);
        EXPECT_EQ(Conta(d.paginas[i], "Contribuinte do IPI: "), 1);
        EXPECT_EQ(Conta(d.paginas[i], "VELT 2008 Pag." + std::to_string(i + 1)), 1);
    }
}

// Type 1 numbers are masked by length: 15 and 17 characters each get their own mask, and 16
// characters print no number. Type 2 with 24 characters gets the DComp mask, and type 3 is printed
// as typed.
TEST_F(ImpressaoFichasTeste, NumerosDeProcessoPorTipoETamanho) {
    struct Caso {
        std::string tipo, numero, esperado;
    } casos[] = {
        {"1", "123456789012345", "Número do Processo: 12345.678901/23-45"},
        {"1", "12345678901234567", "Número do Processo: 12345.678901/2345-67"},
        {"1", "1234567890123456", ""},  // 16 characters: no number
        {"2", "123456789012345678901234", "Número da DComp: 12345.67890.123456.7.8.90-1234"},
        {"3", "ABC", "Número do Processo: ABC"},
    };
    for (const auto& c : casos) {
        // The table is emptied each round, so form 08 prints exactly the one row inserted.
        sql("DELETE FROM COMPENSACOES");
        a.p().banco->executa("INSERT INTO COMPENSACOES (In_Declaracao, N, In_Mes, Va_Compensado_Debito, "
                             "In_Tipo_Processo, Nu_Processo) VALUES (?, 1, '03', ?, ?, ?)",
                             decl, Moeda::deInteiro(1620), c.tipo, c.numero);
        const auto d = ficha("08");
        ASSERT_EQ(d.paginas.size(), 1u);
        const auto linha = Acha(d.paginas[0], "     Formalização do Pedido: ");
        ASSERT_EQ(linha.size(), 1u);
        const std::string impressa = LinhaDe(d.paginas[0], *linha[0]);
        // The printed number is whatever follows the caption on the same line, or empty when
        // nothing shares the line.
        const auto barra = impressa.find(" | ");
        EXPECT_EQ(barra == std::string::npos ? std::string() : impressa.substr(barra + 3), c.esperado) << c.numero;
        EXPECT_EQ(Conta(d, "001. Mês: Março"), 1);
        EXPECT_EQ(Conta(d, "Valor Compensado: 1.620,00"), 1);
    }
}

TEST_F(ImpressaoFichasTeste, DataDoLimiteDoPeriodo) {
    // In these cases a 01/01 start maps to 30/06 of the previous year, while the other starts map
    // to that same day in the given year.
    EXPECT_EQ(DataLimitePeriodo("0101", "2007"), "30/06/2006");
    EXPECT_EQ(DataLimitePeriodo("3112", "2007"), "31/12/2007");
    EXPECT_EQ(DataLimitePeriodo("1503", "2008"), "15/03/2008");
    sql("UPDATE DECLARACAO SET In_AtivosExterior = '1'");
    a.p().banco->executa("INSERT INTO PJ_BENS_EXTERIOR (In_Declaracao, Nu_Ordem, Co_Tipo_Bem, Co_PAIS, No_Descricao, "
                         "Va_AnoAnterior, Va_AnoCalendario, No_PAIS) VALUES (?, 1, '0101', '023', 'IMOVEL', ?, ?, "
                         "'ALEMANHA')",
                         decl, Moeda::deInteiro(1000), Moeda::deInteiro(1620));
    // Form 05 takes its captions from these dates: the value columns carry 30/06/2006 and
    // 31/12/2007, and the total caption carries 30/06/2006.
    const auto d = ficha("05");
    EXPECT_EQ(Conta(d, "     Valor em 30/06/2006 (R$)"), 1);
    EXPECT_EQ(Conta(d, "     Valor em 31/12/2007 (R$)"), 1);
    EXPECT_EQ(Conta(d, "     Total Valor em 30/06/2006"), 1);
}

TEST_F(ImpressaoFichasTeste, TotalAlemDaCapacidadeImprimeAsLinhasEAvisaSemTotal) {
    // Two amounts of 500000000000000 each give a total beyond what the form prints. The rows still
    // print, the total is left out, and one "Atenção!" message with OkErro is shown.
    for (int i = 1; i <= 2; ++i)
        a.p().banco->executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR VALUES (?, ?, '12345678909', 'SOCIO', ?, ?, 0, 0)",
                             decl, i, Moeda::deInteiro(10), Moeda::deInteiro(500000000000000));
    const auto d = ficha("06");
    EXPECT_EQ(Conta(d, ". CPF: 123.456.789-09"), 2);
    EXPECT_EQ(Conta(d, "Total Rendimentos"), 0);
    ASSERT_EQ(a.ui.exibidas().size(), 1u);
    EXPECT_EQ(a.ui.exibidas()[0].titulo, "Atenção!");
    EXPECT_EQ(a.ui.exibidas()[0].botoes, Botoes::OkErro);
}

TEST_F(ImpressaoFichasTeste, CancelarAntesNaoImprime) {
    // With cancelarApos(0) the print is cancelled before anything starts, so no document comes
    // back.
    a.ui.cancelarApos(0);
    EXPECT_TRUE(pastas({}).empty());
}

}  // namespace
}  // namespace velt::teste
