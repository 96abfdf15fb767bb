// Forms 01, 02 and 03: for each rule a change that raises it and the nearest
// one that does not.
#include "declaracao_teste.hpp"

#include <gtest/gtest.h>

namespace velt::teste {

namespace {
// Builds an UPDATE with no WHERE, so it changes every row of DECLARACAO; the setup holds only
// declaration 1. The assignments are pasted in verbatim and must be valid SQL.
std::string decl(const std::string& atribuicoes) { return "UPDATE DECLARACAO SET " + atribuicoes; }
// Same for the form 03 row in REPRESENTANTE_RESPONSAVEL.
std::string rep(const std::string& atribuicoes) { return "UPDATE REPRESENTANTE_RESPONSAVEL SET " + atribuicoes; }
}  // namespace

// Form 01 cases come in pairs: a change that raises a code and the closest change that does not,
// where empty SQL means the clean declaration. Several cases set the end date together with the
// event date, so only the rule under test differs.
TEST(RegrasFicha01, Perfil) {
    // One declaration serves the whole table; ConfereCasos restores it before each case.
    DeclaracaoTeste d;
    // Period and exclusion dates are DDMM text and the event date is DDMMYYYY, so '31022008' is a
    // day that does not exist. Some rows check precedence: an invalid start such as 3202 must not
    // raise 000060, and a special situation starting in July raises 020600 but not 020500.
    ConfereCasos(d, {
        {"CNPJ com dígito errado", {decl("Nu_CNPJ='11222333000182'")}, "000010", true},
        {"CNPJ válido", {}, "000010", false},
        {"evento em data inexistente", {decl("Da_Evento='31022008'")}, "000020", true},
        {"evento em data válida", {decl("Da_Evento='30062008', Da_PeriodoFinal='3006'")}, "000020", false},
        {"início depois do evento", {decl("Da_Evento='15032008', Da_PeriodoInicial='0104', Da_PeriodoFinal='1503'")}, "000030", true},
        {"início no dia do evento", {decl("Da_Evento='15032008', Da_PeriodoInicial='1503', Da_PeriodoFinal='1503'")}, "000030", false},
        {"início vazio", {decl("Da_PeriodoInicial=''")}, "000040", true},
        {"início 3102", {decl("Da_PeriodoInicial='3102'")}, "000040", true},
        {"término 3104", {decl("Da_PeriodoFinal='3104'")}, "000040", true},
        {"período 0101 a 3112", {}, "000040", false},
        {"início 0203", {decl("Da_PeriodoInicial='0203'")}, "000060", true},
        {"início 0101", {}, "000060", false},
        {"início inválido não é 000060", {decl("Da_PeriodoInicial='3202'")}, "000060", false},
        {"término antes do início", {decl("Da_PeriodoInicial='0106', Da_PeriodoFinal='3105'")}, "000050", true},
        {"0101 a 3112", {}, "000050", false},
        {"evento antes do término", {decl("Da_Evento='10052007'")}, "000070", true},
        {"evento no término", {decl("Da_Evento='31122007'")}, "000070", false},
        {"sem evento", {}, "000070", false},
        {"exclusão em agosto, situação especial", {decl("In_ExclusaoSimples='1', In_SituacaoDeclaracao='1', Da_ExclusaoSimples='0108'")}, "020300", true},
        {"exclusão em julho, situação especial", {decl("In_ExclusaoSimples='1', In_SituacaoDeclaracao='1', Da_ExclusaoSimples='0107'")}, "020300", false},
        {"exclusão em agosto, situação normal", {decl("In_ExclusaoSimples='1', Da_ExclusaoSimples='0108'")}, "020300", false},
        {"especial com início em 0107/2008", {decl("In_SituacaoDeclaracao='1', Da_PeriodoInicial='0107', Da_PeriodoFinal='3112'")}, "020600", true},
        {"especial com início em 3006/2008", {decl("In_SituacaoDeclaracao='1', Da_PeriodoInicial='3006', Da_PeriodoFinal='3006'")}, "020600", false},
        {"especial com término em 3112/2008", {decl("In_SituacaoDeclaracao='1', Da_PeriodoFinal='3112'")}, "020500", true},
        {"especial com término em 3006/2008", {decl("In_SituacaoDeclaracao='1', Da_PeriodoFinal='3006'")}, "020500", false},
        {"início tardio dá só 020600", {decl("In_SituacaoDeclaracao='1', Da_PeriodoInicial='0107', Da_PeriodoFinal='3112'")}, "020500", false},
    });
}

// Form 02 covers the name, legal nature, address, state, municipality, postal code, phones, fax,
// post box and e-mail.
TEST(RegrasFicha02, DadosCadastrais) {
    // A fresh declaration for this table, so changes from other tests do not carry over.
    DeclaracaoTeste d;
    // Boundary pairs pin the limits: two letters in the name raise 000170 and three do not, and a
    // five-digit phone raises 000320 and six do not. An empty or NULL field raises its own code
    // but not the length or format code. An unknown legal nature is not also reported as not
    // admitted, lowercase 'sp' is not an unknown state, and an empty e-mail raises no 000430.
    ConfereCasos(d, {
        {"nome vazio", {decl("No_Nome_Empresarial='   '")}, "000160", true},
        {"nome curto", {decl("No_Nome_Empresarial='AB'")}, "000170", true},
        {"nome de três letras", {decl("No_Nome_Empresarial='ABC'")}, "000170", false},
        {"nome vazio não é curto", {decl("No_Nome_Empresarial=NULL")}, "000170", false},
        {"nome numérico", {decl("No_Nome_Empresarial='123 456'")}, "000180", true},
        {"nome com letras e números", {decl("No_Nome_Empresarial='123 LTDA'")}, "000180", false},
        {"natureza vazia", {decl("Co_Natureza_Juridica=''")}, "000190", true},
        {"natureza 0000", {decl("Co_Natureza_Juridica='0000'")}, "000200", true},
        {"natureza inexistente", {decl("Co_Natureza_Juridica='9999'")}, "000200", true},
        {"natureza existente", {}, "000200", false},
        {"natureza não admitida", {decl("Co_Natureza_Juridica='1015'")}, "000210", true},
        {"natureza 2135", {decl("Co_Natureza_Juridica='2135'")}, "000210", false},
        {"natureza inexistente não é 000210", {decl("Co_Natureza_Juridica='9999'")}, "000210", false},
        {"tipo de logradouro 00", {decl("Co_Tipo_Logradouro='00'")}, "000245", true},
        {"logradouro vazio", {decl("No_Logradouro=NULL")}, "000250", true},
        {"UF vazia", {decl("Co_UF_Logradouro=''")}, "000260", true},
        {"UF inexistente", {decl("Co_UF_Logradouro='XX'")}, "000270", true},
        {"UF em minúsculas", {decl("Co_UF_Logradouro='sp'")}, "000270", false},
        {"UF da caixa postal inexistente", {decl("Nu_Caixa_Postal='123', Co_UF_Caixa_Postal='ZZ', Nu_CEP_Caixa_Postal='01001000'")}, "000270", true},
        {"município vazio", {decl("Co_Municipio=''")}, "000280", true},
        {"município de outra UF", {decl("Co_UF_Logradouro='RJ'")}, "000280", true},
        {"CEP vazio", {decl("Nu_CEP_UF_Logradouro=''")}, "000300", true},
        {"CEP curto", {decl("Nu_CEP_UF_Logradouro='0100100'")}, "000290", true},
        {"CEP com letra", {decl("Nu_CEP_UF_Logradouro='0100100A'")}, "000290", true},
        {"CEP vazio não é 000290", {decl("Nu_CEP_UF_Logradouro=''")}, "000290", false},
        {"telefone sem DDD", {decl("Nu_DDD_Logradouro=''")}, "000310", true},
        {"telefone curto", {decl("Nu_Telefone='32223'")}, "000320", true},
        {"telefone de seis", {decl("Nu_Telefone='322233'")}, "000320", false},
        {"DDD curto", {decl("Nu_DDD_Logradouro='1'")}, "000330", true},
        {"DDD sem telefone", {decl("Nu_Telefone=''")}, "000340", true},
        {"fax sem DDD", {decl("Nu_Fax='32226666'")}, "000350", true},
        {"fax com DDD", {decl("Nu_Fax='32226666', Nu_DDD_Fax='11'")}, "000350", false},
        {"fax curto", {decl("Nu_Fax='3222', Nu_DDD_Fax='11'")}, "000360", true},
        {"DDD do fax curto", {decl("Nu_Fax='32226666', Nu_DDD_Fax='1'")}, "000370", true},
        {"DDD do fax sem fax", {decl("Nu_DDD_Fax='11'")}, "000380", true},
        {"caixa postal sem número", {decl("Co_UF_Caixa_Postal='SP'")}, "000390", true},
        {"caixa postal sem UF", {decl("Nu_Caixa_Postal='123', Nu_CEP_Caixa_Postal='01001000'")}, "000400", true},
        {"caixa postal sem CEP", {decl("Nu_Caixa_Postal='123', Co_UF_Caixa_Postal='SP'")}, "000410", true},
        {"caixa postal completa", {decl("Nu_Caixa_Postal='123', Co_UF_Caixa_Postal='SP', Nu_CEP_Caixa_Postal='01001000'")}, "000410", false},
        {"CEP da caixa curto", {decl("Nu_Caixa_Postal='123', Co_UF_Caixa_Postal='SP', Nu_CEP_Caixa_Postal='0100'")}, "000420", true},
        {"e-mail sem ponto", {decl("No_Email='contato@empresa'")}, "000430", true},
        {"e-mail sem arroba", {decl("No_Email='contato.empresa.com'")}, "000430", true},
        {"e-mail vazio", {decl("No_Email=''")}, "000430", false},
    });
}

// Form 03 rules apply to both the representative and the person responsible. The phone, fax,
// e-mail and state checks share codes with form 02: 000320 to 000380, 000430 and 000270.
TEST(RegrasFicha03, RepresentanteEResponsavel) {
    DeclaracaoTeste d;
    // 000490 is raised for a CPF with a wrong check digit, all zeros, ten digits or a letter. An
    // empty CPF raises 000480 and not 000490. For the representative's fax, a DDD with a letter or
    // with nine digits falls under 000360, and a one-digit DDD under 000370. The last case deletes
    // the form 03 row, which must still raise 000480.
    ConfereCasos(d, {
        {"nome do representante vazio", {rep("No_Representante=''")}, "000440", true},
        {"nome do responsável vazio", {rep("No_Responsavel=NULL")}, "000440", true},
        {"nome de duas letras", {rep("No_Responsavel='AB'")}, "000450", true},
        {"nome de três letras", {rep("No_Responsavel='ABC'")}, "000450", false},
        {"nome numérico", {rep("No_Representante='12 34'")}, "000460", true},
        {"CPF do responsável vazio", {rep("Nu_CPF_Responsavel=''")}, "000480", true},
        {"CPF vazio não é inválido", {rep("Nu_CPF_Responsavel=''")}, "000490", false},
        {"CPF do representante com dígito errado", {rep("Nu_CPF_Representante='11144477736'")}, "000490", true},
        {"CPF do representante zerado", {rep("Nu_CPF_Representante='00000000000'")}, "000490", true},
        {"CPF do responsável com 10 dígitos", {rep("Nu_CPF_Responsavel='5299822472'")}, "000490", true},
        {"CPF do responsável com letra", {rep("Nu_CPF_Responsavel='5299822472X'")}, "000490", true},
        {"telefone sem DDD", {rep("Nu_DDD_Telefone_Responsavel=''")}, "000500", true},
        {"DDD curto", {rep("Nu_DDD_Telefone_Representante='1'")}, "000330", true},
        {"DDD sem telefone", {rep("Nu_Telefone_Representante=''")}, "000340", true},
        {"telefone curto", {rep("Nu_Telefone_Responsavel='3222'")}, "000320", true},
        {"telefone com letra", {rep("Nu_Telefone_Responsavel='3222A333'")}, "000320", true},
        {"DDD do fax sem fax", {rep("Nu_DDD_Fax_Representante='11'")}, "000380", true},
        {"fax sem DDD", {rep("Nu_Fax_Responsavel='32221111'")}, "000350", true},
        {"fax curto", {rep("Nu_Fax_Responsavel='3222', Nu_DDD_Fax_Responsavel='11'")}, "000360", true},
        {"fax completo", {rep("Nu_Fax_Responsavel='322211', Nu_DDD_Fax_Responsavel='11'")}, "000360", false},
        {"DDD do fax do representante com letra", {rep("Nu_Fax_Representante='32221111', Nu_DDD_Fax_Representante='1A'")}, "000360", true},
        {"DDD do fax do representante de 9", {rep("Nu_Fax_Representante='32221111', Nu_DDD_Fax_Representante='123456789'")}, "000360", true},
        {"DDD do fax do representante de 1", {rep("Nu_Fax_Representante='32221111', Nu_DDD_Fax_Representante='1'")}, "000370", true},
        {"DDD do fax do responsável com letra", {rep("Nu_Fax_Responsavel='32221111', Nu_DDD_Fax_Responsavel='1A'")}, "000370", true},
        {"DDD do fax do responsável correto", {rep("Nu_Fax_Responsavel='32221111', Nu_DDD_Fax_Responsavel='11'")}, "000370", false},
        {"e-mail sem arroba", {rep("No_Email_Responsavel='maria.contabil.com'")}, "000430", true},
        {"CRC sem UF", {rep("Nu_CRC_Responsavel='123456'")}, "000510", true},
        {"CRC com UF", {rep("Nu_CRC_Responsavel='123456', Co_UF_CRC_Responsavel='SP'")}, "000510", false},
        {"UF do CRC sem CRC", {rep("Co_UF_CRC_Responsavel='SP'")}, "000520", true},
        {"UF do CRC inexistente", {rep("Nu_CRC_Responsavel='123456', Co_UF_CRC_Responsavel='QQ'")}, "000270", true},
        {"sem linha da ficha 03", {"DELETE FROM REPRESENTANTE_RESPONSAVEL"}, "000480", true},
    });
}

// A rule over two people in one row records one item per person.
TEST(RegrasFicha03, ARegraValeParaCadaPessoa) {
    DeclaracaoTeste d;
    // Empties both names in one statement, so both fall under 000440 in a single run.
    d.sql({rep("No_Representante='', No_Responsavel=''")});
    d.verifica();
    // ASSERT stops here when the count is wrong, before the [0] and [1] indexing below.
    ASSERT_EQ(d.itens("000440").size(), 2u);
    for (const auto& i : d.itens("000440")) {
        // Form 03 items carry no line and no sequence text.
        EXPECT_EQ(i.ficha, "03");
        EXPECT_EQ(i.linha, 0);
        EXPECT_EQ(i.sequencia, "");
    }
    // each item names its person
    EXPECT_EQ(d.itens("000440")[0].texto, "Nome do representante da pessoa jurídica não informado. Informe o nome.");
    // itens orders by rowid, so the representative's item, recorded first, sits at index 0 and the
    // responsible person's at index 1.
    EXPECT_EQ(d.itens("000440")[1].texto,
              "Nome do responsável pelo preenchimento da declaração não informado. Informe o nome.");
}

}  // namespace velt::teste
