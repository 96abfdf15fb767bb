/*
 * Tests the data dictionary over a database file created in a temporary folder. It covers the
 * edit-format builder that strips separators from masks, form lookup and positioning, and the
 * per-form line loads under given profile rules. The fixture builds folder, database and
 * dictionary in that order and loads everything before each test, so every test sees the whole
 * dictionary. A line load returns the lines plus lists of indices into them, where -1 stands as an
 * entry naming no line. The tests check blanked lines, captions carrying the limit text, list
 * order, item lookup and the cached layout fields.
 */
#include "apoio_testes.hpp"

#include "store/banco.hpp"
#include "store/dicionario.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

TEST(MontaFormatoEdicao, Mascaras) {
    struct Caso {
        const char* mascara;
        const char* formato;
        int tamanho, decimais;
    };
    // Each case pairs a display mask with the format left once its separators, percent sign and
    // spaces are dropped. tamanho is that format's length and decimais the digits after the point;
    // for example "###,##0.00%" gives "#####0.00", 9 characters and 2 decimals.
    const Caso casos[] = {
        {"###,###,###,##0.00", "###########0.00", 15, 2},
        {"###,##0.00%", "#####0.00", 9, 2},
        {"###,##0.00 %", "#####0.00", 9, 2},
        {"@@@@@@@@@@", "@@@@@@@@@@", 10, 0},
        {"@@/@@/@@@@", "@@@@@@@@", 8, 0},
        {"@@.@@@.@@@/@@@@-@@", "@@@@@@@@@@@@@@", 14, 0},
        {"##0", "##0", 3, 0},
    };
    for (const auto& c : casos) {
        // SCOPED_TRACE labels every failure inside the loop with the mask under test.
        SCOPED_TRACE(c.mascara);
        auto f = MontaFormatoEdicao(c.mascara);
        EXPECT_EQ(f.formato, c.formato);
        EXPECT_EQ(f.tamanho, c.tamanho);
        EXPECT_EQ(f.decimais, c.decimais);
    }
}

namespace {
// Members are built in declaration order: the folder exists before the database file is opened in
// it, and the database exists before the dictionary is built over it.
struct DicionarioTeste : ::testing::Test {
    PastaTemporaria pasta;
    Banco banco{pasta.arquivo("VELT2008.mdb")};
    Dicionario dic{banco};
    // Every test starts from a fully loaded dictionary, because SetUp runs before each test body.
    void SetUp() override { dic.CarregaTudo(); }

    // Builds profile rules from the three codes given, plus a fixed "1" and the limit text
    // "720.000,00" that the caption tests expect inside the 04A and 04B captions.
    static RegrasPerfilLinhas perfil(const char* enquadramento, const char* estado, const char* municipio) {
        return {enquadramento, estado, municipio, "1", "720.000,00"};
    }
};
}  // namespace

TEST_F(DicionarioTeste, FichasEAtributos) {
    // At least 11 forms must be loaded, so front() below has an entry to read.
    ASSERT_GE(dic.aFichas().size(), 11u);
    EXPECT_EQ(textoDe(dic.BuscaAtributoFicha("04A", AF_No_Tabela)), "APURACAO_SIMPLES_04A");
    EXPECT_EQ(textoDe(dic.BuscaAtributoFicha("04A", AF_In_Mensal_Trimestral_Anual)), "M");
    // unknown form: the first entry's attribute
    EXPECT_EQ(textoDe(dic.BuscaAtributoFicha("XX", AF_Nu_Ficha)), dic.aFichas().front().numeroFicha());
    // Positioning makes form 07 the current one, and FichaAtual then reports its table.
    dic.PosicionaFicha("07");
    EXPECT_EQ(dic.FichaAtual().tabela(), "DADOS_SIMPLES");
}

TEST_F(DicionarioTeste, LinhasDe04BSemConvenioEEpp) {
    // The profile "2", "0", "0" is expected to blank items 5 to 20 of 04B.
    auto lf = dic.CarregaLinhasFicha(1, "04B", perfil("2", "0", "0"));
    ASSERT_FALSE(lf.aLinhas.empty());
    for (const auto& l : lf.aLinhas) {
        // Only the lines with items 5 to 20 are checked: they must be not-applicable, carry a
        // blank symbol and have no formula.
        if (l.nuItem >= 5 && l.nuItem <= 20) {
            SCOPED_TRACE(l.nuItem);
            EXPECT_EQ(l.tipo, TL_NaoSeAplica);
            EXPECT_EQ(l.simbolo, " ");
            EXPECT_TRUE(l.formula.empty());
        }
    }
    // blanked lines never take the focus: none of them is typed or changeable
    auto apagada = [&](int i) {
        // A -1 entry names no line, so it counts as not blanked. Any other entry is an index into
        // aLinhas.
        if (i < 0) return false;
        const int item = lf.aLinhas[static_cast<size_t>(i)].nuItem;
        return item >= 5 && item <= 20;
    };
    EXPECT_TRUE(std::none_of(lf.aLinhasCaptadas.begin(), lf.aLinhasCaptadas.end(), apagada));
    EXPECT_TRUE(std::none_of(lf.aLinhasAlteraveis.begin(), lf.aLinhasAlteraveis.end(), apagada));
}

TEST_F(DicionarioTeste, LegendasComOLimiteDoConvenio) {
    // The same profile loads both Simples forms, so their captions receive the same limit text.
    auto a = dic.CarregaLinhasFicha(1, "04A", perfil("1", "1", "0"));
    auto b = dic.CarregaLinhasFicha(1, "04B", perfil("1", "1", "0"));
    // Finds a caption by running number, or returns "(ausente)" so that a missing line fails with
    // a readable value instead of an empty one.
    auto legenda = [](const LinhasFicha& lf, int corrida) {
        for (const auto& l : lf.aLinhas)
            if (l.nuLinhaCorrida == corrida) return l.descricao;
        return std::string("(ausente)");
    };
    // The limit from the profile replaces the amount inside these captions, as seen at running
    // numbers 22 and 25 of 04A and 26 and 33 of 04B.
    EXPECT_EQ(legenda(a, 22), "RECEITA BRUTA ACUMULADA ATÉ R$ 720.000,00");
    EXPECT_EQ(legenda(a, 25), "12.Simples Devido Até o Valor de Receita Bruta de R$ 720.000,00");
    EXPECT_EQ(legenda(b, 26), "13.RECEITA BRUTA NO MÊS - EPP ( até R$ 720.000,00 )");
    EXPECT_EQ(legenda(b, 33), "20.TOTAL DO SIMPLES DEVIDO COMO EPP ( até R$ 720.000,00 )");
}

TEST_F(DicionarioTeste, ListasDeTiposAscendentesEItens) {
    auto lf = dic.CarregaLinhasFicha(1, "04A", perfil("1", "1", "1"));
    // Each of the six index lists must be non-empty and ascending. For transports the list holds
    // the lone -1, which is why the emptiness check still passes there.
    for (const auto* lista : {&lf.aLinhasCaptadas, &lf.aLinhasSemCaptacao, &lf.aLinhasAlteraveis,
                              &lf.aLinhasCalculadas, &lf.aLinhasTransportadas, &lf.aLinhasComFormula}) {
        ASSERT_FALSE(lista->empty());
        EXPECT_TRUE(std::is_sorted(lista->begin(), lista->end()));
    }
    EXPECT_EQ(lf.aLinhasTransportadas, std::vector<int>{-1});  // 04A brings nothing from other forms
    for (int item = 1; item <= 22; ++item) {
        SCOPED_TRACE(item);
        // Each of items 1 to 22 must map to a non-negative index whose line carries that same
        // item.
        const int i = lf.indiceDoItem(item);
        ASSERT_GE(i, 0);
        EXPECT_EQ(lf.aLinhas[static_cast<size_t>(i)].nuItem, item);
    }
}

TEST_F(DicionarioTeste, LayoutEmOrdemDeRegistro) {
    // Returns a reference to the record-layout fields of form 02.
    const auto& campos = dic.SQLDicFichasDicLinhas("02");
    ASSERT_FALSE(campos.empty());
    int esperado = 1;
    // Layout order numbers must run 1, 2, 3 and on, with no gap or repeat.
    for (const auto& c : campos) EXPECT_EQ(c.nuOrdemLayout, esperado++);
    // The second call returning the same address shows that the vector is kept and reused, not
    // rebuilt.
    EXPECT_EQ(&dic.SQLDicFichasDicLinhas("02"), &campos);  // cached
}
