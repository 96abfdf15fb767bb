// Forms 05 to 10: rules per row (the row's order number as the line), rules
// over the whole list, the partners' sum of form 07 and the Refis months.
#include "declaracao_teste.hpp"

#include <gtest/gtest.h>

namespace velt::teste {

namespace {
// Has no WHERE, so it updates every DECLARACAO row.
std::string decl(const std::string& atribuicoes) { return "UPDATE DECLARACAO SET " + atribuicoes; }

// Inserts one form 05 row. The country code is fixed at '249', while the type code, the type and
// country names, the description and both values vary. Values go through Bruto. The names are
// checked as well as the codes: an empty type name raises 001170, and a country name of " " raises
// 001180.
std::string ativo(int ordem, const std::string& tipo, const std::string& nomeTipo, const std::string& pais,
                  const std::string& descricao, const std::string& anterior, const std::string& atual) {
    return "INSERT INTO PJ_BENS_EXTERIOR (In_Declaracao, Nu_Ordem, Co_Tipo_Bem, Co_PAIS, No_Descricao, Va_AnoAnterior, "
           "Va_AnoCalendario, No_Tipo_Bem, No_PAIS) VALUES (1, " + std::to_string(ordem) + ", '" + tipo + "', '249', '" +
           descricao + "', " + Bruto(anterior) + ", " + Bruto(atual) + ", '" + nomeTipo + "', '" + pais + "')";
}
std::vector<std::string> comAtivo(const std::string& tipo, const std::string& nomeTipo, const std::string& pais,
                                  const std::string& descricao, const std::string& anterior, const std::string& atual) {
    return {decl("In_AtivosExterior='1'"), ativo(4, tipo, nomeTipo, pais, descricao, anterior, atual)};
}
// The baseline asset, which raises none of 001220, 001175 or 001200 below: a four-character
// description, a known type, and a current value of 50000, so the total stays at or above 10000.
std::vector<std::string> comAtivoValido() { return comAtivo("0101", "APARTAMENTO", "ESTADOS UNIDOS", "APTO", "0", "50000"); }

// Partner row with the given N, CPF or CNPJ, name and percentage, and with Va_Lucro,
// Va_Rendimentos and Va_IR_Retido_Fonte set to 0.
std::string socio(int n, const std::string& cpf, const std::string& nome, const std::string& perc) {
    return "INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF, Va_Percentual_Total, Va_Lucro, "
           "Va_Rendimentos, Va_IR_Retido_Fonte) VALUES (1, " + std::to_string(n) + ", '" + cpf + "', '" + nome + "', " +
           Bruto(perc) + ", 0, 0, 0)";
}
// Clears all partner rows first so the inserted N 2 is the only partner. Without this, partners
// already present, which the "soma" cases rely on, would mix into the CPF, name and percentage
// checks.
std::vector<std::string> soSocio(const std::string& cpf, const std::string& nome, const std::string& perc) {
    return {"DELETE FROM DIRIGENTES_SOCIOS_TITULAR", socio(2, cpf, nome, perc)};
}

// Form 08 row with N fixed at 3, which is the line its items report; type and number vary per
// case.
std::string compensacao(const std::string& mes, const std::string& valor, const std::string& tipo,
                        const std::string& numero) {
    return "INSERT INTO COMPENSACOES (In_Declaracao, N, In_Mes, Va_Compensado_Debito, In_Tipo_Processo, Nu_Processo) "
           "VALUES (1, 3, '" + mes + "', " + Bruto(valor) + ", '" + tipo + "', '" + numero + "')";
}
// Form 09 row with N fixed at 5. The deposit argument is pasted unquoted, so a caller can pass
// "0", "1" or "NULL".
std::string suspensao(const std::string& mes, const std::string& valor, const std::string& motivo,
                      const std::string& deposito, const std::string& numero, const std::string& vara,
                      const std::string& municipio, const std::string& uf) {
    return "INSERT INTO EXIGIBILIDADE_SUSPENSA (In_Declaracao, N, In_Mes, Va_Suspenso_Debito, In_Motivo_Suspensao, "
           "In_Tipo_Suspensao, Nu_Processo, Nu_Vara, No_Municipio, Co_UF) VALUES (1, 5, '" + mes + "', " + Bruto(valor) + ", '" +
           motivo + "', " + deposito + ", '" + numero + "', '" + vara + "', '" + municipio + "', '" + uf + "')";
}
}  // namespace

// Process numbers with right check digits; the DComps are of March 2007 and, but
// for the ones named otherwise, belong to CNPJ 11.222.333/0001-81.
const std::string kProcesso15 = "100001234562045";
// Baseline DComp: with month "03" it passes 001340, 001410, 001430 and 001440. Each variant below
// is expected to raise one of 001430 or 001440.
const std::string kDComp = "123451234500030713004093";
const std::string kDCompCaractere17 = "123451234500030723000031";
const std::string kDCompCaractere18 = "123451234500030715004082";
const std::string kDCompOutroCNPJ = "123451234500030713000004";

TEST(RegrasFicha05, AtivosNoExterior) {
    DeclaracaoTeste d;
    // Takes the vector by value, appends one statement and returns it, so a second asset can be
    // added inline to a comAtivo list.
    auto mais = [](std::vector<std::string> v, const std::string& s) { v.push_back(s); return v; };
    // An order with no asset raises 001220. A two-character description raises 001200, while an
    // empty one raises 001190 and not 001200. Zero in both years raises 001210, but a
    // previous-year value alone does not. A total of 9999.99 raises 001230, while 4000 + 6000 =
    // 10000 across two rows does not.
    ConfereCasos(d, {
        {"sem ativos", {decl("In_AtivosExterior='1'")}, "001220", true},
        {"sem ativos e sem a ficha", {}, "001220", false},
        {"ativo válido", comAtivoValido(), "001220", false},
        {"tipo sem nome", comAtivo("0101", "", "ESTADOS UNIDOS", "APTO", "0", "50000"), "001170", true},
        {"tipo inexistente", comAtivo("9999", "X", "ESTADOS UNIDOS", "APTO", "0", "50000"), "001175", true},
        {"tipo existente", comAtivoValido(), "001175", false},
        {"país vazio", comAtivo("0101", "APARTAMENTO", " ", "APTO", "0", "50000"), "001180", true},
        {"discriminação vazia", comAtivo("0101", "APARTAMENTO", "EUA", "", "0", "50000"), "001190", true},
        {"discriminação curta", comAtivo("0101", "APARTAMENTO", "EUA", "AP", "0", "50000"), "001200", true},
        {"discriminação de três", comAtivoValido(), "001200", false},
        {"discriminação vazia não é curta", comAtivo("0101", "APARTAMENTO", "EUA", "", "0", "50000"), "001200", false},
        {"valores zerados", comAtivo("0101", "APARTAMENTO", "EUA", "APTO", "0", "0"), "001210", true},
        {"só o valor anterior", comAtivo("0101", "APARTAMENTO", "EUA", "APTO", "10", "0"), "001210", false},
        {"total abaixo de 10.000", comAtivo("0101", "APARTAMENTO", "EUA", "APTO", "0", "9999.99"), "001230", true},
        {"total de 10.000 em dois ativos",
         mais(comAtivo("0101", "APARTAMENTO", "EUA", "APTO", "0", "4000"), ativo(5, "0101", "CASA", "EUA", "CASA", "0", "6000")),
         "001230", false},
    });
    // The row has no type name and zero values, so it raises both 001170 and 001230.
    d.restaura();
    d.sql(comAtivo("0101", "", "EUA", "APTO", "0", "0"));
    d.verifica();
    auto i = d.itens("001170");
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].linha, 4);
    EXPECT_EQ(i[0].sequencia, "Linha 04");
    EXPECT_EQ(d.itens("001230")[0].linha, 0);
}

TEST(RegrasFicha06, Socios) {
    DeclaracaoTeste d;
    // CPF: empty raises 000485; a wrong check digit or all zeros raises 000490, but 9 characters
    // do not. A 14-digit CNPJ passes when its check digits are right. Name: empty gives 000445,
    // two characters give 000455, three pass, and digits with spaces give 000465. Percentage: 0
    // gives 001240, 100.01 gives 001250, and 100 passes. The sum rule 001280 counts the partners
    // already present: 0.5 more goes above 100, while setting them to 60 and adding 40 makes
    // exactly 100.
    ConfereCasos(d, {
        {"sem sócios", {"DELETE FROM DIRIGENTES_SOCIOS_TITULAR"}, "001220", true},
        {"CPF vazio", soSocio("", "JOSE", "10"), "000485", true},
        {"CPF com dígito errado", soSocio("11144477736", "JOSE", "10"), "000490", true},
        {"CPF zerado", soSocio("00000000000", "JOSE", "10"), "000490", true},
        {"CPF de 9 caracteres", soSocio("111444777", "JOSE", "10"), "000490", false},
        {"CNPJ de sócio válido", soSocio("11222333000181", "EMPRESA SOCIA", "10"), "000490", false},
        {"CNPJ de sócio com dígito errado", soSocio("11222333000182", "EMPRESA SOCIA", "10"), "000490", true},
        {"nome vazio", soSocio("11144477735", "", "10"), "000445", true},
        {"nome curto", soSocio("11144477735", "JO", "10"), "000455", true},
        {"nome de três", soSocio("11144477735", "JOE", "10"), "000455", false},
        {"nome numérico", soSocio("11144477735", "1 2 3", "10"), "000465", true},
        {"percentual zerado", soSocio("11144477735", "JOSE", "0"), "001240", true},
        {"percentual acima de 100", soSocio("11144477735", "JOSE", "100.01"), "001250", true},
        {"percentual de 100", soSocio("11144477735", "JOSE", "100"), "001250", false},
        {"soma acima de 100", {socio(2, "52998224725", "MARIA", "0.5")}, "001280", true},
        {"soma de 100", {"UPDATE DIRIGENTES_SOCIOS_TITULAR SET Va_Percentual_Total=60", socio(2, "52998224725", "MARIA", "40")}, "001280", false},
    });
    d.restaura();
    d.sql(soSocio("11144477736", "JOSE", "10"));
    d.verifica();
    auto i = d.itens("000490");
    ASSERT_EQ(i.size(), 1u);
    // The partner's N of 2 becomes the item's line, and the form is "06".
    EXPECT_EQ(i[0].linha, 2);
    EXPECT_EQ(i[0].ficha, "06");
}

TEST(RegrasFicha07, SomaDosRendimentosDosSocios) {
    DeclaracaoTeste d;
    // Each UPDATE sets both columns on every partner row. 999999999999.99 + 0.02 =
    // 1000000000000.01 raises 990080, and .98 + .01 = 999999999999.99 passes. Going negative,
    // -99999999999.99 - 0.01 = -100000000000.00 also raises it.
    ConfereCasos(d, {
        {"soma acima do limite", {"UPDATE DIRIGENTES_SOCIOS_TITULAR SET Va_Lucro=999999999999.99, Va_Rendimentos=0.02"}, "990080", true},
        {"soma no limite", {"UPDATE DIRIGENTES_SOCIOS_TITULAR SET Va_Lucro=999999999999.98, Va_Rendimentos=0.01"}, "990080", false},
        {"soma abaixo do limite negativo", {"UPDATE DIRIGENTES_SOCIOS_TITULAR SET Va_Lucro=-99999999999.99, Va_Rendimentos=-0.01"}, "990080", true},
    });
}

TEST(RegrasFicha08, Compensacoes) {
    DeclaracaoTeste d;
    // Month "00" raises 001300 and a zero amount raises 001310. Type '0' raises 001320. Type '1'
    // always raises 001420; an empty number adds 001350, and a bad number adds 001360. Type '2'
    // with no number raises 001330 and not 001410. An April debit with a March DComp raises
    // 001410. A zeroed, short or wrong-check DComp raises 001340. Process numbers: 15 digits pass,
    // and so does 17 with a "00" prefix, but 16 with a "0" prefix raises 001360.
    ConfereCasos(d, {
        {"sem mês", {compensacao("00", "10", "2", kDComp)}, "001300", true},
        {"com mês", {compensacao("03", "10", "2", kDComp)}, "001300", false},
        {"valor zerado", {compensacao("03", "0", "2", kDComp)}, "001310", true},
        {"processo sem número", {compensacao("03", "10", "1", "")}, "001350", true},
        {"processo sem número sempre com 001420", {compensacao("03", "10", "1", "")}, "001420", true},
        {"processo inválido", {compensacao("03", "10", "1", "12345")}, "001360", true},
        {"processo de tipo 2 não é 001420", {compensacao("03", "10", "2", kDComp)}, "001420", false},
        {"sem tipo", {compensacao("03", "10", "0", "")}, "001320", true},
        {"tipo DComp", {compensacao("03", "10", "2", kDComp)}, "001320", false},
        {"DComp sem número", {compensacao("03", "10", "2", "")}, "001330", true},
        {"DComp sem número não é 001410", {compensacao("03", "10", "2", "")}, "001410", false},
        {"débito de abril, DComp de março", {compensacao("04", "10", "2", kDComp)}, "001410", true},
        {"débito de março, DComp de março", {compensacao("03", "10", "2", kDComp)}, "001410", false},
        {"DComp zerada", {compensacao("03", "10", "2", "000000000000000000000000")}, "001340", true},
        {"DComp curta", {compensacao("03", "10", "2", "12345")}, "001340", true},
        {"DComp válida", {compensacao("03", "10", "2", kDComp)}, "001340", false},
        {"DComp com dígito verificador errado", {compensacao("03", "10", "2", "123451234500030713004094")}, "001340", true},
        {"DComp com 17º caractere 2", {compensacao("03", "10", "2", kDCompCaractere17)}, "001430", true},
        {"DComp de outro CNPJ", {compensacao("03", "10", "2", kDCompOutroCNPJ)}, "001430", true},
        {"DComp válida não é 001430", {compensacao("03", "10", "2", kDComp)}, "001430", false},
        {"DComp com 18º caractere 5", {compensacao("03", "10", "2", kDCompCaractere18)}, "001440", true},
        {"DComp válida não é 001440", {compensacao("03", "10", "2", kDComp)}, "001440", false},
        {"processo válido", {compensacao("03", "10", "1", kProcesso15)}, "001360", false},
        {"processo de 17 com 00 e um válido de 15", {compensacao("03", "10", "1", "00" + kProcesso15)}, "001360", false},
        {"processo de 16 dígitos", {compensacao("03", "10", "1", "0" + kProcesso15)}, "001360", true},
        {"processo válido também com 001420", {compensacao("03", "10", "1", kProcesso15)}, "001420", true},
    });
    // a type "1" row always carries 001420, also with a number that passes
    d.restaura();
    d.sql({compensacao("03", "10", "1", "")});
    d.verifica();
    auto i = d.itens("001420");
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].linha, 3);
    EXPECT_EQ(i[0].classe, "4");
    EXPECT_EQ(d.itens("001350").size(), 1u);
}

TEST(RegrasFicha09, ExigibilidadeSuspensa) {
    DeclaracaoTeste d;
    // Fixes month "03", amount 10, motive '1' and deposit flag 0, so only the number, court,
    // municipality and UF vary.
    const auto judicial = [](const std::string& numero, const std::string& vara, const std::string& mun,
                             const std::string& uf) { return suspensao("03", "10", "1", "0", numero, vara, mun, uf); };
    // A month "" raises 001300, the same code as form 08. Motive 0 raises 001450 and asks for no
    // court. Motive 5 needs the deposit flag at 1 (0 or NULL raises 001520) and a number (001460),
    // whose check digits are tested by 001360. It does not ask for a court, and neither does
    // motive 2 ask for a number. Under motive 1: an empty number gives 001370, an empty court
    // 001390, an empty municipality 000281, and an empty UF 001400 but not 000270. "XY" raises
    // 000270 and "RJ" passes.
    ConfereCasos(d, {
        {"sem mês", {suspensao("", "10", "1", "0", "123", "1", "SAO PAULO", "SP")}, "001300", true},
        {"valor zerado", {suspensao("03", "0", "1", "0", "123", "1", "SAO PAULO", "SP")}, "001510", true},
        {"sem motivo", {suspensao("03", "10", "0", "0", "", "", "", "")}, "001450", true},
        {"sem motivo não pede vara", {suspensao("03", "10", "0", "0", "", "", "", "")}, "001390", false},
        {"depósito administrativo sem depósito", {suspensao("03", "10", "5", "0", "", "", "", "")}, "001520", true},
        {"depósito administrativo sem marca", {suspensao("03", "10", "5", "NULL", "", "", "", "")}, "001520", true},
        {"depósito administrativo com depósito", {suspensao("03", "10", "5", "1", "", "", "", "")}, "001520", false},
        {"depósito administrativo sem número", {suspensao("03", "10", "5", "1", "", "", "", "")}, "001460", true},
        {"depósito administrativo com número inválido", {suspensao("03", "10", "5", "1", "123456789012345", "", "", "")}, "001360", true},
        {"depósito administrativo com número válido", {suspensao("03", "10", "5", "1", kProcesso15, "", "", "")}, "001360", false},
        {"depósito administrativo sem vara", {suspensao("03", "10", "5", "1", "", "", "", "")}, "001390", false},
        {"medida judicial sem número", {judicial("", "1", "SAO PAULO", "SP")}, "001370", true},
        {"depósito judicial sem número", {suspensao("03", "10", "2", "1", "", "1", "SAO PAULO", "SP")}, "001370", false},
        {"medida judicial com número", {judicial("0001", "1", "SAO PAULO", "SP")}, "001370", false},
        {"sem vara", {judicial("0001", "", "SAO PAULO", "SP")}, "001390", true},
        {"sem município", {judicial("0001", "1", "", "SP")}, "000281", true},
        {"sem UF", {judicial("0001", "1", "SAO PAULO", "")}, "001400", true},
        {"sem UF não é UF inexistente", {judicial("0001", "1", "SAO PAULO", "")}, "000270", false},
        {"UF inexistente", {judicial("0001", "1", "SAO PAULO", "XY")}, "000270", true},
        {"UF existente", {judicial("0001", "1", "SAO PAULO", "RJ")}, "000270", false},
    });
}

TEST(RegrasFicha10, Refis) {
    DeclaracaoTeste d;
    // Inserts a form 10 row for the given month, with 5 in the named line column.
    auto refis = [](int mes, const std::string& linha) {
        return "INSERT INTO PJ_INFORMACOES_REFIS (In_Declaracao, In_Ficha, In_Mes, In_Coluna, " + linha +
               ") VALUES (1, '10', " + std::to_string(mes) + ", 1, 5)";
    };
    // January and March hold a 5, while February's row holds only 0. February therefore counts as
    // empty, which is why the expected months are 2 and 4 through 12.
    d.sql({decl("In_Refis='1'"), refis(1, "Linha_01"), refis(3, "Linha_24"),
           "INSERT INTO PJ_INFORMACOES_REFIS (In_Declaracao, In_Ficha, In_Mes, In_Coluna, Linha_01) VALUES (1, '10', 2, 1, 0)"});
    d.verifica();
    std::vector<int> meses;
    for (const auto& i : d.itens("001480")) {
        // value_or(0) turns a missing column into 0, so the comparison fails instead of throwing.
        meses.push_back(i.coluna.value_or(0));
        EXPECT_EQ(i.ficha, "10");
        EXPECT_EQ(i.sequencia, d.programa().nomeMes(i.coluna.value_or(0)));
    }
    EXPECT_EQ(meses, (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The declared months hold values, so the rule for an opted declaration with no months stays
    // silent.
    EXPECT_FALSE(d.tem("001470"));

    // The flag with no rows raises 001470, and no flag raises nothing. With the period set to
    // months 3 and 4 and both filled, no 001480 is raised even though the other months have no
    // rows.
    ConfereCasos(d, {
        {"optante sem meses", {decl("In_Refis='1'")}, "001470", true},
        {"não optante", {}, "001470", false},
        {"todos os meses", [&] {
             // The lambda is called at once so the case's statements can be built inline.
             std::vector<std::string> v{decl("In_Refis='1', Nu_PriMesPeriodo=3, Nu_UltMesPeriodo=4")};
             v.push_back(refis(3, "Linha_10"));
             v.push_back(refis(4, "Linha_11"));
             return v;
         }(), "001480", false},
    });
}

}  // namespace velt::teste
