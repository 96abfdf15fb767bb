// Stored fields the writer could not write (rows of older versions, restored or
// imported) are reported with the message their entry gives.
#include "declaracao_teste.hpp"

#include <gtest/gtest.h>

namespace velt::teste {

TEST(RegrasCampos, GravadoForaDaRegraDoCampoEApontado) {
    DeclaracaoTeste d;
    const std::string a150(150, 'A');
    const auto decl = [](const std::string& s) { return "UPDATE DECLARACAO SET " + s; };
    const auto socio = [](const std::string& s) { return "UPDATE DIRIGENTES_SOCIOS_TITULAR SET " + s; };
    ConfereCasos(d, {
        {"nome de 151 caracteres", {decl("No_Nome_Empresarial='" + a150 + "B'")}, "170120", true},
        {"nome de 150 caracteres", {decl("No_Nome_Empresarial='" + a150 + "'")}, "170120", false},
        {"telefone com branco", {decl("Nu_Telefone='1234 567'")}, "170125", true},
        {"telefone de dígitos", {decl("Nu_Telefone='12345678'")}, "170125", false},
        {"quebra de linha no logradouro", {decl("No_Logradouro='RUA' || char(10) || 'A'")}, "170125", true},
        {"byte que não é UTF-8 no bairro", {decl("No_Bairro=CAST(X'41FF' AS TEXT)")}, "170125", true},
        {"sócio com asterisco", {socio("No_PF='ANA * SILVA'")}, "170125", true},
        {"sócio de nome comum", {socio("No_PF='ANA SILVA'")}, "170125", false},
        {"rendimento de 13 dígitos", {socio("Va_Lucro=1000000000000")}, "170105", true},
        {"rendimento com três decimais", {socio("Va_Lucro=1.999")}, "170105", true},
        {"rendimento de 12 dígitos", {socio("Va_Lucro=999999999999.99")}, "170105", false},
    });
    d.sql({socio("No_PF='ANA * SILVA'")});
    d.verifica();
    const auto itens = d.itens("170125");
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].ficha, "06");
    EXPECT_EQ(itens[0].linha, 1);
    EXPECT_EQ(itens[0].classe, "2");
}

// Grid amounts: a stored month beyond the 14 positions of its field, typed or
// computed from it, is an error of its own form; the widest amount passes.
TEST(RegrasCampos, ValorDeGradeForaDaLarguraDoCampo) {
    DeclaracaoTeste d;
    const auto mes = [](const std::string& s) { return "UPDATE APURACAO_SIMPLES_04A SET " + s + " WHERE In_Mes = 1"; };
    ConfereCasos(d, {
        {"receita de 13 dígitos", {mes("Linha_01=1000000000000, Linha_02=0")}, "990080", true},
        {"receita negativa além do campo", {mes("Linha_01=-100000000000, Linha_02=0")}, "990080", true},
        {"receita de 12 dígitos", {mes("Linha_01=999999999999.99, Linha_02=0")}, "990080", false},
    });
    d.sql({mes("Linha_01=1000000000000, Linha_02=0")});
    d.verifica();
    const auto itens = d.itens("990080");
    ASSERT_FALSE(itens.empty());
    for (const auto& i : itens) EXPECT_EQ(i.ficha, "04A") << i.texto;
}

}  // namespace velt::teste
