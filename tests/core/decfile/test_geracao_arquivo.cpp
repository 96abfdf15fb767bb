/*
 * Tests building the declaration file through AmbienteGravacao::gera, which returns an empty
 * optional on failure or a result whose bytes AmbienteGravacao::linhas splits into lines. Each
 * test fills the database of a fresh AmbienteGravacao, generates, and checks the record types,
 * their order, fixed widths and fields at given offsets. The tests also cover sequence numbers,
 * signed amounts, and the messages left on a.ui when a record has the wrong length, a format code
 * has no handling or a text has a rejected character.
 */
#include <gtest/gtest.h>

#include "apoio_declaracao.hpp"
#include "decfile/arquivo_declaracao.hpp"
#include "decfile/gravacao_registros.hpp"
#include "store/banco.hpp"

using namespace velt;
using namespace velt::teste;

namespace {

// Reduces each line to its record type: lines starting "TRELMORA" keep eight characters, all
// others keep three, so a two-letter type keeps its padding, as in "R9 ".
std::vector<std::string> tipos(const std::vector<std::string>& linhas) {
    std::vector<std::string> r;
    for (const auto& l : linhas) r.push_back(l.rfind("TRELMORA", 0) == 0 ? l.substr(0, 8) : l.substr(0, 3));
    return r;
}

}  // namespace

// With only fiche 01 the file holds twenty lines: header, R01, R88, T91, the REC line tagged
// TRELMORA (ls[4]), REC000 to REC012, RECREP and R9.
TEST(GeracaoArquivo, SoFicha01) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    a.insereRepresentante(d);
    auto g = a.gera(d, std::vector<FichaGravacao>{{"01", "DECLARACAO"}});
    ASSERT_TRUE(g);
    auto ls = AmbienteGravacao::linhas(g->bytes);
    const std::vector<std::string> esperado{"TRELMORA", "R01", "R88", "T91", "TRELMORA", "REC", "REC", "REC", "REC",
                                            "REC",      "REC", "REC", "REC", "REC",      "REC", "REC", "REC", "REC",
                                            "REC",      "R9 "};
    ASSERT_EQ(ls.size(), 20u);
    EXPECT_EQ(ls[0].size(), 374u);
    // The line code is the ten-digit text given by CodigoDezDigitos, so 72 characters of data make
    // 82.
    EXPECT_EQ(ls[1].size(), 82u);  // 72 + code
    // At offset 21 T91 carries 00004, the four lines from the header to T91 itself; the next test
    // has five such lines and gets 00005.
    EXPECT_EQ(ls[3].substr(21, 5), "00004");
    EXPECT_EQ(ls[3].substr(0, 16), "T911222333000181");
    // R88 is "R88", a five-digit number, the fourteen-digit CNPJ, then "00" and "0"; the list of
    // fiches starts at offset 24.
    EXPECT_EQ(ls[2].substr(0, 25), "R880000011222333000181" "00" "0");
    // Fiches are listed in four-character slots, ten slots in 40 characters; here only "01".
    EXPECT_EQ(ls[2].substr(24, 40), "01" + std::string(38, ' '));
    // The last eight characters are the period's start and end as day and month, matching the
    // header's 01012007 and 31122007.
    EXPECT_EQ(ls[1].substr(0, 49), "R0100000112223330001810" "0" "000000000000" "0" "0000" "0101" "3112");
    // receipt block and closing line
    EXPECT_EQ(ls[5].substr(0, 6), "REC000");
    EXPECT_EQ(ls[6].substr(0, 6), "REC001");
    EXPECT_EQ(ls[17].substr(0, 6), "REC012");
    EXPECT_EQ(ls[18].substr(0, 6), "RECREP");
    EXPECT_EQ(ls[18].size(), 321u);
    EXPECT_EQ(ls[18].substr(196, 19), "JOSE@EXEMPLO.COM.BR");  // every letter upper case in the file
    EXPECT_EQ(ls[19].size(), 177u);
    // 00015 matches the fifteen lines from ls[4] to ls[18]: the tagged REC line, REC000 to REC012,
    // and RECREP.
    EXPECT_EQ(ls[19].substr(152, 5), "00015");
    EXPECT_EQ(ls[4].size(), 597u);
    // header fields
    const std::string& h = ls[0];
    EXPECT_EQ(h.substr(0, 21), "TRELMORA200820071896" "0");
    EXPECT_EQ(h.substr(21, 14), "11222333000181");
    EXPECT_EQ(h.substr(35, 4), "2100");
    EXPECT_EQ(h.substr(114, 11), "12345678909");
    EXPECT_EQ(h.substr(125, 16), "0101200731122007");
    // Offset 161 holds "01", then the fourteen-digit total Simples due from 163, which is zero
    // here.
    EXPECT_EQ(h.substr(161, 16), "01" "00000000000000");
    EXPECT_EQ(h.substr(237, 1), "7");
    // valorCabecalho is the header's ten characters from offset 101.
    EXPECT_EQ(g->valorCabecalho, h.substr(101, 10));
    // The tagged REC line repeats header 161..176 at 557 and header 237..250 at 573.
    EXPECT_EQ(ls[4].substr(557, 16), h.substr(161, 16));  // REC copies the header's fields
    EXPECT_EQ(ls[4].substr(573, 14), h.substr(237, 14));
    // A successful write shows no message.
    EXPECT_TRUE(a.ui.exibidas().empty());
}

// Without a fiche list the default fiches are used; fiches with no rows are still named in R88 but
// write no lines.
TEST(GeracaoArquivo, FichasVaziasListadasSemLinhasEReescritaIdentica) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    auto g = a.gera(d);
    ASSERT_TRUE(g);
    auto ls = AmbienteGravacao::linhas(g->bytes);
    // 01 and 02 (the declaration row) have rows; 03 to 09 are empty and only listed
    const std::vector<std::string> inicio(ls.begin(), ls.begin() + 5);
    EXPECT_EQ(tipos(inicio), (std::vector<std::string>{"TRELMORA", "R01", "R02", "R88", "T91"}));
    // "04A " takes a whole four-character slot, and 05 is absent from the list.
    EXPECT_EQ(ls[3].substr(24, 40), "01  02  03  04A 06  07  08  09" + std::string(10, ' '));
    EXPECT_EQ(ls[4].substr(21, 5), "00005");
    // R02 is measured as 514 with the two characters of its line end.
    EXPECT_EQ(ls[2].size() + 2, 514u);
    // A second run over the same data gives the same bytes.
    auto outra = a.gera(d);
    ASSERT_TRUE(outra);
    EXPECT_EQ(outra->bytes, g->bytes);
}

// Partners go in with CPFs out of order and compensations with months out of order, to show the
// order of the output.
TEST(GeracaoArquivo, SequenciaAtravessaMeses) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    Banco& b = *a.p().banco;
    for (const char* cpf : {"33333333333", "11111111111", "22222222222"})
        b.executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, Nu_CPF, No_PF, Va_Percentual_Total, "
                  "Va_Lucro, Va_Rendimentos, Va_IR_Retido_Fonte) VALUES (?, ?, 'SOCIO', ?, ?, ?, 0)",
                  d, std::string(cpf), teste::Reais("33.33"), teste::Reais("10"), teste::Reais("20"));
    for (const char* mes : {"02", "01", "01"})
        b.executa("INSERT INTO COMPENSACOES (In_Declaracao, In_Mes, Va_Compensado_Debito, In_Tipo_Processo, "
                  "Nu_Processo) VALUES (?, ?, ?, '1', '12345')",
                  d, std::string(mes), teste::Reais("1.5"));
    auto g = a.gera(d);
    ASSERT_TRUE(g);
    std::vector<std::string> chaves06, chaves08;
    for (const auto& l : AmbienteGravacao::linhas(g->bytes)) {
        // The key is type plus five-digit sequence, then the CPF at offset 24, so sorting and
        // numbering are both checked.
        if (l.rfind("R06", 0) == 0) chaves06.push_back(l.substr(0, 8) + "/" + l.substr(24, 11));
        if (l.rfind("R08", 0) == 0) chaves08.push_back(l.substr(0, 8));
    }
    // R06 lines come out sorted by CPF and numbered 1 to 3, whatever the insertion order.
    EXPECT_EQ(chaves06, (std::vector<std::string>{"R0600001/11111111111", "R0600002/22222222222",
                                                  "R0600003/33333333333"}));
    // R08 is type, two-digit month, then a three-digit sequence that does not restart per month:
    // month 01 gets 001 and 002, month 02 gets 003.
    EXPECT_EQ(chaves08, (std::vector<std::string>{"R0801001", "R0801002", "R0802003"}));
}

TEST(GeracaoArquivo, ValorNegativoNosCodigos11E10) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    Banco& b = *a.p().banco;
    b.executa("INSERT INTO COMPENSACOES (In_Declaracao, In_Mes, Va_Compensado_Debito, In_Tipo_Processo, Nu_Processo) "
              "VALUES (?, '03', ?, '1', '12345')",
              d, teste::Reais("-12.34"));
    auto g = a.gera(d);
    ASSERT_TRUE(g);
    for (const auto& l : AmbienteGravacao::linhas(g->bytes))
        if (l.rfind("R08", 0) == 0) {
            // Under format code 11, -12.34 becomes a minus sign and thirteen digits in fourteen
            // characters.
            EXPECT_EQ(l.substr(24, 14), "-0000000001234");
        }

    // the same amount under code 10 makes the record one character too long
    b.executa("UPDATE DIC_LINHAS SET Co_FormatoCol1 = 10 WHERE Nu_Ficha = '08' AND In_Tipo_Apresentacao = 3 "
              "AND Nu_Ordem_Layout = '07'");
    // The dictionary is rebuilt and reloaded, so the write sees the changed code.
    a.programa->dicionario = std::make_unique<Dicionario>(*a.p().banco);
    a.p().dicionario->CarregaTudo();
    a.ui.limpa();
    EXPECT_FALSE(a.gera(d));
    ASSERT_EQ(a.ui.textos().size(), 1u);
    // The message gives the expected length, then the produced one: 73 against 74.
    EXPECT_EQ(a.ui.textos()[0], " Registro R08 com tamanho inválido.\n=> 73 x 74");
}

TEST(GeracaoArquivo, CodigoDeFormatoSemTratamento) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    a.p().banco->executa("INSERT INTO COMPENSACOES (In_Declaracao, In_Mes, Va_Compensado_Debito, In_Tipo_Processo, "
                         "Nu_Processo) VALUES (?, '03', ?, '1', '12345')",
                         d, teste::Reais("5"));
    a.p().banco->executa("UPDATE DIC_LINHAS SET Co_FormatoCol1 = 99 WHERE Nu_Ficha = '08' AND "
                         "In_Tipo_Apresentacao = 3 AND Nu_Ordem_Layout = '07'");
    a.programa->dicionario = std::make_unique<Dicionario>(*a.p().banco);
    a.p().dicionario->CarregaTudo();
    // the field is left out and writing goes on, until the length check stops it
    EXPECT_FALSE(a.gera(d));
    // The unhandled field is dropped, so R08 falls 14 characters short (73 - 59), the width of the
    // amount under code 11.
    EXPECT_EQ(a.ui.textos(), (std::vector<std::string>{" Campo: Va_Compensado_Debito  Tipo: 7  sem tratamento.",
                                                      " Registro R08 com tamanho inválido.\n=> 73 x 59"}));
}

TEST(GeracaoArquivo, RegraDeCaracteres) {
    struct Caso {
        std::string nome;
        bool grava;
    };
    // Accented letters are written unaccented and upper case; %, * and º reject the record of
    // fiche 02.
    for (const Caso& c : std::vector<Caso>{{"CONFECÇÕES ãé LTDA", true},
                                           {"LUCRO 100% LTDA", false},
                                           {"ESTRELA * LTDA", false},
                                           {"Nº 1 LTDA", false}}) {
        AmbienteGravacao a;
        DadosDeclaracao dd;
        dd.nome = c.nome;
        auto d = a.insereDeclaracao(dd);
        auto g = a.gera(d);
        EXPECT_EQ(g.has_value(), c.grava) << c.nome;
        if (g) {
            auto ls = AmbienteGravacao::linhas(g->bytes);
            // The company name is at offset 24 of R02 and offset 39 of the header, in the same
            // form.
            EXPECT_EQ(ls[2].substr(24, 18), "CONFECCOES AE LTDA");
            EXPECT_EQ(ls[0].substr(39, 18), "CONFECCOES AE LTDA");
        } else {
            ASSERT_EQ(a.ui.exibidas().size(), 1u) << c.nome;
            EXPECT_EQ(a.ui.textos()[0], "Registro referente a ficha < 02 > contem algum caracter inválido.");
            EXPECT_EQ(a.ui.exibidas()[0].titulo, "Gravar Declaração");
        }
    }
}

TEST(GeracaoArquivo, TotalSimplesDevidoNegativo) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    Banco& b = *a.p().banco;
    b.executa("INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, Linha_19) VALUES (?, 1, 1, ?)", d, teste::Reais("10.10"));
    b.executa("INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, Linha_19) VALUES (?, 2, 1, ?)", d, teste::Reais("0.2"));
    auto g = a.gera(d);
    ASSERT_TRUE(g);
    // Linha_19 summed over the months: 10.10 + 0.20 = 10.30, written as 00000000001030 at header
    // offset 163.
    EXPECT_EQ(AmbienteGravacao::linhas(g->bytes)[0].substr(163, 14), "00000000001030");
    b.executa("UPDATE APURACAO_SIMPLES_04A SET Linha_19 = ? WHERE In_Mes = 2", teste::Reais("-20"));
    g = a.gera(d);
    ASSERT_TRUE(g);
    auto ls = AmbienteGravacao::linhas(g->bytes);
    // After month 2 becomes -20 the total is 10.10 - 20 = -9.90, written with a leading minus.
    EXPECT_EQ(ls[0].substr(163, 14), "-0000000000990");
    // receipt lines: a month's amounts from its row (negative as zeros), a month without a row "0,00"
    EXPECT_EQ(ls[ls.size() - 14].substr(0, 6 + 30), "REC001" "0,00           " "10,10          ");
    // REC002's second amount, -20 in its row, is written as fifteen zeros.
    EXPECT_EQ(ls[ls.size() - 13].substr(21, 15), std::string(15, '0'));
    EXPECT_EQ(ls[ls.size() - 12].substr(0, 21), "REC003" "0,00           ");
}
