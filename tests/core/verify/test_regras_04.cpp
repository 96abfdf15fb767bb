// Forms 04A and 04B: monthly rules, limit rules with their once-only flags and
// deletions, and the rules over all months.
#include "declaracao_teste.hpp"

#include <gtest/gtest.h>

namespace velt::teste {

namespace {
// Builds an UPDATE on the single row whose In_Mes is m, in form 04A unless another table is
// passed. For example, mes(3, "Linha_19=100") gives "UPDATE APURACAO_SIMPLES_04A SET Linha_19=100
// WHERE In_Mes = 3". The assignments are pasted in as raw SQL, so they must be valid column=value
// pairs.
std::string mes(int m, const std::string& atribuicoes, const std::string& tabela = "APURACAO_SIMPLES_04A") {
    return "UPDATE " + tabela + " SET " + atribuicoes + " WHERE In_Mes = " + std::to_string(m);
}
// Same UPDATE but with no WHERE, so every month row of the table takes the assignments;
// MesesMarcados uses it to mark all months with IPI at once.
std::string todos(const std::string& atribuicoes, const std::string& tabela = "APURACAO_SIMPLES_04A") {
    return "UPDATE " + tabela + " SET " + atribuicoes;
}
// Has no WHERE, so it changes every DECLARACAO row; the tests use it for declaration-level flags
// such as convênio limits, the enquadramento and the start period.
std::string decl(const std::string& atribuicoes) { return "UPDATE DECLARACAO SET " + atribuicoes; }
// Inserts one form 08 row for declaration 1 with N fixed at 1, process type '1' and an empty
// process number. The month is two-character text ("03"), so a test can point at another month
// ("04") or one with no month row ("13"). The amount goes through teste::Bruto before being
// pasted.
std::string compensacao(const std::string& mm, const std::string& valor) {
    return "INSERT INTO COMPENSACOES (In_Declaracao, N, In_Mes, Va_Compensado_Debito, In_Tipo_Processo, Nu_Processo) "
           "VALUES (1, 1, '" + mm + "', " + teste::Bruto(valor) + ", '1', '')";
}
// Form 09 counterpart of compensacao: N 1, motive '1', month as two-character text and the amount
// through teste::Bruto.
std::string suspensao(const std::string& mm, const std::string& valor) {
    return "INSERT INTO EXIGIBILIDADE_SUSPENSA (In_Declaracao, N, In_Mes, Va_Suspenso_Debito, In_Motivo_Suspensao) "
           "VALUES (1, 1, '" + mm + "', " + teste::Bruto(valor) + ", '1')";
}
// The declaration with increased rates: form 04B with twelve empty months.
std::vector<std::string> com04B(std::vector<std::string> mais = {}) {
    // The increased-rate flag goes in first, ahead of the 04B rows and of any caller statements.
    std::vector<std::string> v{decl("In_PercentuaisMajorados='1'")};
    // One row per month 1 to 12, column 1, with the IPI, ICMS and ISS flags '0'. These rows must
    // exist because an UPDATE from mes(..., "APURACAO_SIMPLES_04B") that matches no row changes
    // nothing.
    for (int m = 1; m <= 12; ++m)
        v.push_back("INSERT INTO APURACAO_SIMPLES_04B (In_Declaracao, In_Mes, In_Coluna, In_IPI, In_ICMS, In_ISS) "
                    "VALUES (1, " + std::to_string(m) + ", 1, '0', '0', '0')");
    // Caller statements come last, so they run after the flag and the twelve rows exist.
    v.insert(v.end(), mais.begin(), mais.end());
    return v;
}
}  // namespace

// Month rules of form 04A. Linha_19 is the amount due, Linha_20 the amount compensated and
// Linha_21 the amount suspended. For example, 60 + 60 = 120 > 100 raises 001090, while 50 + 50 =
// 100 does not. A Linha_20 of 150 against 100 raises 000990.
TEST(RegrasFicha04, ValoresDoMes04A) {
    DeclaracaoTeste d;
    // Each case pairs a label and its statements with a message code and whether that code is
    // expected. Form 08 is matched by month only: a Linha_20 of 100 against an "03" row of 80
    // raises 001000, but an "04" row does not. A Linha_20 with no row gives 000590. A row with no
    // Linha_20 gives 001010, unless its month is "13". Form 09 follows the same pattern with
    // 001020, 001030, 000630 and 001040. A Linha_08 percentage needs a matching TRANSPORTE value:
    // 3.5 against 3.5 passes, 4 raises 000530.
    ConfereCasos(d, {
        {"compensado e suspenso acima do devido", {mes(3, "Linha_19=100, Linha_20=60, Linha_21=60")}, "001090", true},
        {"compensado e suspenso iguais ao devido", {mes(3, "Linha_19=100, Linha_20=50, Linha_21=50")}, "001090", false},
        {"compensado acima do devido", {mes(3, "Linha_19=100, Linha_20=150")}, "000990", true},
        {"compensado igual ao devido", {mes(3, "Linha_19=100, Linha_20=100"), compensacao("03", "100")}, "000990", false},
        {"compensado difere da ficha 08", {mes(3, "Linha_19=200, Linha_20=100"), compensacao("03", "80")}, "001000", true},
        {"compensado igual à ficha 08", {mes(3, "Linha_19=200, Linha_20=100"), compensacao("03", "100")}, "001000", false},
        {"compensação de outro mês", {mes(3, "Linha_19=200, Linha_20=100"), compensacao("04", "80")}, "001000", false},
        {"compensado sem ficha 08", {mes(3, "Linha_19=200, Linha_20=100")}, "000590", true},
        {"compensado com ficha 08", {mes(3, "Linha_19=200, Linha_20=100"), compensacao("03", "100")}, "000590", false},
        {"ficha 08 sem compensado", {mes(3, "Linha_19=200"), compensacao("03", "50")}, "001010", true},
        {"ficha 08 de mês sem linha", {mes(3, "Linha_19=200"), compensacao("13", "50")}, "001010", false},
        {"suspenso acima do devido", {mes(5, "Linha_19=100, Linha_21=101")}, "001020", true},
        {"suspenso igual ao devido", {mes(5, "Linha_19=100, Linha_21=100"), suspensao("05", "100")}, "001020", false},
        {"suspenso difere da ficha 09", {mes(5, "Linha_19=100, Linha_21=90"), suspensao("05", "80")}, "001030", true},
        {"suspenso igual à ficha 09", {mes(5, "Linha_19=100, Linha_21=80"), suspensao("05", "80")}, "001030", false},
        {"suspenso sem ficha 09", {mes(5, "Linha_19=100, Linha_21=80")}, "000630", true},
        {"ficha 09 sem suspenso", {suspensao("05", "80")}, "001040", true},
        {"percentual sem transporte", {mes(3, "Linha_08=3.5")}, "000530", true},
        {"percentual transportado igual",
         {mes(3, "Linha_08=3.5"), "INSERT INTO TRANSPORTE VALUES (1, '04A', 2, 0, 0, 8)",
          "INSERT INTO TRANSPORTE VALUES (1, '04A', 2, 3, 1, 3.5)"},
         "000530", false},
        {"percentual transportado diferente",
         {mes(3, "Linha_08=3.5"), "INSERT INTO TRANSPORTE VALUES (1, '04A', 2, 0, 0, 8)",
          "INSERT INTO TRANSPORTE VALUES (1, '04A', 2, 3, 1, 4)"},
         "000530", true},
        {"linha 01 diferente das faixas só na 04B", {mes(3, "Linha_01=100")}, "001580", false},
    });
}

// Checks where month items point. The month number becomes the column (March gives 3), the form is
// "04A", and the sequence names the month and line. The one exception is 001090, whose sequence is
// only "Linha 19" and whose text names the month instead.
TEST(RegrasFicha04, LocalDosItensDoMes) {
    DeclaracaoTeste d;
    // Linha_20 of 150 above Linha_19 of 100 raises 000990 and also 001090 (150 + 0 > 100). A
    // Linha_08 with no TRANSPORTE raises 000530.
    d.sql({mes(3, "Linha_19=100, Linha_20=150, Linha_08=2"), compensacao("03", "150")});
    d.verifica();
    auto i = d.itens("000990");
    // ASSERT_EQ ends the test here when the count is wrong, so i[0] below is never read from an
    // empty vector.
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].sequencia, "Março - Linha 20");
    EXPECT_EQ(i[0].linha, 20);
    EXPECT_EQ(i[0].coluna, 3);
    EXPECT_EQ(i[0].ficha, "04A");
    i = d.itens("001090");
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].sequencia, "Linha 19");
    EXPECT_EQ(i[0].coluna, 3);
    // rfind(prefix, 0) returns 0 only when texto starts with the prefix; the streamed text is
    // printed when the check fails.
    EXPECT_EQ(i[0].texto.rfind("Em Março, a soma", 0), 0u) << i[0].texto;
    i = d.itens("000530");
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].sequencia, "Março - Linha 08");
    EXPECT_EQ(i[0].linha, 8);
}

// Form 04B rules, each run on the declaration from com04B. Linha_01 must equal Linha_06 + Linha_14
// + Linha_22 + Linha_30: 100 against 60 alone raises 001580, while 60 + 10 + 10 + 20 = 100 does
// not. Linha_05 must equal Linha_06 + Linha_09: 50 + 40 = 90 raises 001600, 60 + 40 = 100 passes.
// Linha_37 is the amount due: 6 + 6 = 12 > 10 raises 001095. Once 04B is in use, a 04A Linha_20
// above Linha_19 no longer raises 000990. A Linha_04 of 2400001 with start period '0102' raises
// 001650.
TEST(RegrasFicha04, Ficha04B) {
    DeclaracaoTeste d;
    ConfereCasos(d, {
        {"linha 01 diferente das faixas", com04B({mes(3, "Linha_01=100, Linha_06=60", "APURACAO_SIMPLES_04B")}), "001580", true},
        {"linha 01 igual às faixas", com04B({mes(3, "Linha_01=100, Linha_06=60, Linha_14=10, Linha_22=10, Linha_30=20", "APURACAO_SIMPLES_04B")}), "001580", false},
        {"linha 02 diferente", com04B({mes(3, "Linha_02=100, Linha_33=99", "APURACAO_SIMPLES_04B")}), "001590", true},
        {"linha 05 diferente", com04B({mes(3, "Linha_05=100, Linha_06=50, Linha_09=40", "APURACAO_SIMPLES_04B")}), "001600", true},
        {"linha 05 igual", com04B({mes(3, "Linha_05=100, Linha_06=60, Linha_09=40", "APURACAO_SIMPLES_04B")}), "001600", false},
        {"linha 13 diferente", com04B({mes(3, "Linha_13=1", "APURACAO_SIMPLES_04B")}), "001610", true},
        {"linha 21 diferente", com04B({mes(3, "Linha_25=1", "APURACAO_SIMPLES_04B")}), "001620", true},
        {"linha 29 diferente", com04B({mes(3, "Linha_29=1", "APURACAO_SIMPLES_04B")}), "001630", true},
        {"compensado e suspenso acima do devido", com04B({mes(3, "Linha_37=10, Linha_38=6, Linha_39=6", "APURACAO_SIMPLES_04B")}), "001095", true},
        {"compensado acima do devido", com04B({mes(3, "Linha_37=10, Linha_38=11", "APURACAO_SIMPLES_04B")}), "001100", true},
        {"compensado difere da ficha 08", com04B({mes(3, "Linha_37=10, Linha_38=5", "APURACAO_SIMPLES_04B"), compensacao("03", "4")}), "001110", true},
        {"ficha 08 sem compensado", com04B({compensacao("03", "4")}), "001120", true},
        {"suspenso acima do devido", com04B({mes(3, "Linha_37=10, Linha_39=11", "APURACAO_SIMPLES_04B")}), "001130", true},
        {"suspenso difere da ficha 09", com04B({mes(3, "Linha_37=10, Linha_39=5", "APURACAO_SIMPLES_04B"), suspensao("03", "4")}), "001140", true},
        {"ficha 09 sem suspenso", com04B({suspensao("03", "4")}), "001150", true},
        {"percentual da linha 34 sem transporte", com04B({mes(3, "Linha_34=1.5", "APURACAO_SIMPLES_04B")}), "000530", true},
        {"a 04A não é verificada", com04B({mes(3, "Linha_19=100, Linha_20=150")}), "000990", false},
        {"receita da linha 04 acima da EPP", com04B({decl("Da_PeriodoInicial='0102'"), mes(3, "Linha_04=2400001", "APURACAO_SIMPLES_04B")}), "001650", true},
    });
}

// Linha_05 grows month by month. March's 2500000 passes the EPP limit of 2400000 (see
// LimitesDaReceita), so exactly one 000670 is expected, in column 3 with sequence "Março".
TEST(RegrasFicha04, MicroempresaQuePassaDoLimiteDaEPPEmMarco) {
    DeclaracaoTeste d;
    // January's 300000 is above 240000, and that alone would raise 000660 (see the last scenario).
    // Passing the EPP limit in March makes that earlier item go away.
    d.sql({mes(1, "Linha_05=300000"), mes(2, "Linha_05=500000"), mes(3, "Linha_05=2500000"),
           mes(4, "Linha_05=2600000")});
    d.verifica();
    EXPECT_TRUE(d.itens("000660").empty());
    auto i = d.itens("000670");
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].coluna, 3);
    EXPECT_EQ(i[0].sequencia, "Março");

    // with a convênio limit the earlier months carry "001050", also deleted
    d.restaura();
    // February's 1300000 is above the 1200000 convênio limit, which alone would raise 001050.
    // March's 2500000 still passes the EPP limit, so 000660 and 001050 are both gone and only one
    // 000670 remains.
    d.sql({decl("In_LimiteConvenioEstado='1', Va_LimiteConvenio=1200000"), mes(1, "Linha_05=300000"),
           mes(2, "Linha_05=1300000"), mes(3, "Linha_05=2500000")});
    d.verifica();
    EXPECT_TRUE(d.itens("000660").empty());
    EXPECT_TRUE(d.itens("001050").empty());
    EXPECT_EQ(d.itens("000670").size(), 1u);

    // below the EPP limit: "001050" in its first month replaces the earlier "000660"
    d.restaura();
    // March's 1400000 stays under 2400000. One 001050 is expected in column 2, February being the
    // first month above 1200000, and January's 000660 is gone. The text carries the limit written
    // as "1.200.000,00".
    d.sql({decl("In_LimiteConvenioEstado='1', Va_LimiteConvenio=1200000"), mes(1, "Linha_05=300000"),
           mes(2, "Linha_05=1300000"), mes(3, "Linha_05=1400000")});
    d.verifica();
    EXPECT_TRUE(d.itens("000660").empty());
    i = d.itens("001050");
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].coluna, 2);
    EXPECT_NE(i[0].texto.find("município ( R$ 1.200.000,00 )."), std::string::npos) << i[0].texto;

    // each code once, in the first month that meets it
    d.restaura();
    // All three months are above 240000, yet only January, in column 1, carries 000660.
    d.sql({mes(1, "Linha_05=300000"), mes(2, "Linha_05=400000"), mes(3, "Linha_05=500000")});
    d.verifica();
    i = d.itens("000660");
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].coluna, 1);
    EXPECT_EQ(i[0].sequencia, "Janeiro");
}

TEST(RegrasFicha04, LimitesDaReceita) {
    DeclaracaoTeste d;
    ConfereCasos(d, {
        {"ME acima do limite da ME", {mes(1, "Linha_05=240000.01")}, "000660", true},
        {"ME no limite da ME", {mes(1, "Linha_05=240000")}, "000660", false},
        {"ME acima do convênio", {decl("In_LimiteConvenioMunicipio='1', Va_LimiteConvenio=1200000"), mes(1, "Linha_05=1200001")}, "001050", true},
        {"ME acima do convênio não é 000660", {decl("In_LimiteConvenioMunicipio='1', Va_LimiteConvenio=1200000"), mes(1, "Linha_05=1200001")}, "000660", false},
        {"ME no convênio", {decl("In_LimiteConvenioMunicipio='1', Va_LimiteConvenio=1200000"), mes(1, "Linha_05=1200000")}, "001050", false},
        {"EPP acima do limite", {decl("In_Enquadramento='2'"), mes(6, "Linha_05=2400000.5")}, "000680", true},
        {"EPP no limite", {decl("In_Enquadramento='2'"), mes(6, "Linha_05=2400000")}, "000680", false},
        {"EPP acima do convênio", {decl("In_Enquadramento='2', In_LimiteConvenioEstado='1', Va_LimiteConvenio=1200000"), mes(1, "Linha_05=1300000")}, "001060", true},
        {"EPP que passa da EPP perde 001060", {decl("In_Enquadramento='2', In_LimiteConvenioEstado='1', Va_LimiteConvenio=1200000"), mes(1, "Linha_05=1300000"), mes(2, "Linha_05=2500000")}, "001060", false},
        {"EPP acima da ME", {decl("In_Enquadramento='2'"), mes(1, "Linha_05=300000")}, "000660", false},
        {"início no ano acima da EPP", {decl("Da_PeriodoInicial='0103'"), mes(3, "Linha_05=2500000")}, "001640", true},
        {"início no ano apaga 000670", {decl("Da_PeriodoInicial='0103'"), mes(3, "Linha_05=2500000")}, "000670", false},
        {"início em janeiro acima da EPP", {mes(3, "Linha_05=2500000")}, "001640", false},
    });
}

TEST(RegrasFicha04, MesesMarcados) {
    DeclaracaoTeste d;
    // Shared by the state-convênio cases; the ISS flag and the municipal convênio are added onto
    // it where needed.
    const std::string icmsConv = "In_ICMS='1', In_ConvenioEstado='1'";
    // Declared taxes need month marks. IPI with no marked month raises 000540, and IPI in month 2
    // only still raises 001660. Under a state convênio with ICMS and ISS, the code depends on
    // which months are marked: none gives 000940, ISS only gives 000920, ICMS only gives 000950,
    // and both give nothing. With two convênios and no month, 000910 is raised in place of 000940.
    // Under a municipal convênio: ISS only gives 000925, ICMS only gives 000930, and none gives
    // 000915.
    ConfereCasos(d, {
        {"contribuinte do IPI sem mês", {decl("In_IPI='1'")}, "000540", true},
        {"contribuinte do IPI com um mês", {decl("In_IPI='1'"), mes(2, "In_IPI='1'")}, "000540", false},
        {"meses sem IPI entre meses com IPI", {decl("In_IPI='1'"), mes(2, "In_IPI='1'")}, "001660", true},
        {"todos os meses com IPI", {decl("In_IPI='1'"), todos("In_IPI='1'")}, "001660", false},
        {"não contribuinte do IPI", {mes(2, "In_IPI='1'")}, "001660", false},
        {"ICMS com convênio sem mês", {decl(icmsConv)}, "000920", true},
        {"ICMS com convênio e mês", {decl(icmsConv), mes(1, "In_ICMS='1'")}, "000920", false},
        {"ICMS e ISS, convênio estadual, só ISS", {decl(icmsConv + ", In_ISS='1'"), mes(1, "In_ISS='1'")}, "000920", true},
        {"ICMS e ISS, convênio estadual, nenhum mês", {decl(icmsConv + ", In_ISS='1'")}, "000940", true},
        {"ICMS e ISS, convênio estadual, só ICMS", {decl(icmsConv + ", In_ISS='1'"), mes(1, "In_ICMS='1'")}, "000950", true},
        {"ICMS e ISS, convênio estadual, ambos", {decl(icmsConv + ", In_ISS='1'"), mes(1, "In_ICMS='1', In_ISS='1'")}, "000950", false},
        {"dois convênios, nenhum mês", {decl(icmsConv + ", In_ISS='1', In_ConvenioMunicipio='1'")}, "000910", true},
        {"dois convênios, nenhum mês não é 000940", {decl(icmsConv + ", In_ISS='1', In_ConvenioMunicipio='1'")}, "000940", false},
        {"dois convênios, só ICMS", {decl(icmsConv + ", In_ISS='1', In_ConvenioMunicipio='1'"), mes(1, "In_ICMS='1'")}, "000930", true},
        {"convênio municipal, só ISS", {decl("In_ICMS='1', In_ISS='1', In_ConvenioMunicipio='1'"), mes(1, "In_ISS='1'")}, "000925", true},
        {"convênio municipal, só ICMS", {decl("In_ICMS='1', In_ISS='1', In_ConvenioMunicipio='1'"), mes(1, "In_ICMS='1'")}, "000930", true},
        {"convênio municipal, nenhum mês", {decl("In_ICMS='1', In_ISS='1', In_ConvenioMunicipio='1'")}, "000915", true},
        {"só ISS com convênio, nenhum mês", {decl("In_ISS='1', In_ConvenioMunicipio='1'")}, "000930", true},
        {"só ISS com convênio e mês", {decl("In_ISS='1', In_ConvenioMunicipio='1'"), mes(7, "In_ISS='1'")}, "000930", false},
    });
}

}  // namespace velt::teste
