/*
 * Checks FormataCampoKVB, the writer's field formatter, code by code: text alignment and padding,
 * zero-filled numbers with implied decimals, signs and dates. It also covers the codes that
 * produce no text and the R88 list of forms. A round-trip test writes each code both sides know
 * and reads it back through ConverteCampo. The last test pins the codes that only one side handles
 * or that neither does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "decfile/formato_campo.hpp"
#include "decfile/geracao_arquivo.hpp"

using namespace velt;

namespace {

struct Caso {
    int codigo;
    Valor valor;
    int largura;
    std::string esperado;
};

}  // namespace

TEST(FormatoCampo, CodigosDaTabela) {
    // Amounts use implied decimals: code 10 writes 12.34 at width 6 as "001234", and code 11
    // rounds 1234.565 to "00000000123457". Code 16 keeps four decimals, writing 0.0525 as
    // "00000525". Code 39 reorders "31122007" to "20071231". Too-long text is kept whole, and a
    // signed number can exceed the width.
    const std::vector<Caso> casos{
        {1, std::string("x"), 3, "   "},
        {2, std::string("  abc "), 5, "abc  "},
        {2, Valor{}, 3, "   "},
        {2, std::string("longo demais"), 4, "longo demais"},  // dictionary fields are not cut
        {3, std::string(" 12 "), 5, "   12"},
        {4, std::string("7"), 3, "007"},
        {4, Valor{}, 2, "00"},
        {4, std::string("   "), 2, "00"},
        {5, int64_t{3}, 2, "03"},
        {6, std::string("123"), 14, "123           "},
        {10, 12.34, 6, "001234"},
        {10, Valor{}, 4, "0000"},
        {10, -1.5, 6, "-000150"},           // one character too long
        {11, 1234.565, 14, "00000000123457"},
        {11, -12.34, 14, "-0000000001234"},  // "-" and 13 digits
        {11, std::string("   "), 5, "00000"},
        {16, 0.0525, 8, "00000525"},
        {16, -0.05, 8, "-0000500"},
        {20, std::string("123"), 7, "0000000"},
        {21, std::string("000"), 5, "00000"},
        {21, std::string("12"), 5, "   12"},
        {21, Valor{}, 3, "000"},
        {22, int64_t{-1}, 1, "1"},
        {22, int64_t{0}, 1, "0"},
        {23, std::string(" as is "), 2, " as is "},
        {34, 1.2345, 6, "001235"},
        {38, std::string("1,234,5"), 8, "00012345"},
        {39, std::string("31122007"), 8, "20071231"},
        {39, Valor{}, 8, "00000000"},
    };
    for (const auto& c : casos) {
        CampoFormatado f = FormataCampoKVB(c.codigo, c.valor, c.largura);
        EXPECT_TRUE(f.tratado) << c.codigo;
        EXPECT_EQ(f.texto, c.esperado) << "código " << c.codigo << " valor " << textoDe(c.valor);
    }
}

TEST(FormatoCampo, CodigosSemSaidaEExcecaoLogica) {
    // Code 0 takes no column. Codes 9 and 30 take a column but write nothing, and code 99 is not
    // handled and gives empty text.
    EXPECT_FALSE(FormataCampoKVB(0, std::string("x"), 3).consomeColuna);
    for (int c : {9, 30}) {
        auto f = FormataCampoKVB(c, std::string("x"), 3);
        EXPECT_TRUE(f.consomeColuna);
        EXPECT_EQ(f.texto, "");
    }
    auto semRegra = FormataCampoKVB(99, std::string("x"), 3);
    EXPECT_FALSE(semRegra.tratado);
    EXPECT_EQ(semRegra.texto, "");
    // form 09's yes/no column: "1" or "0" whatever the width
    EXPECT_EQ(FormataCampoKVB(4, int64_t{1}, 1, true).texto, "1");
    EXPECT_EQ(FormataCampoKVB(4, Valor{}, 1, true).texto, "0");
}

TEST(FormatoCampo, ListaDoR88CortadaEmDezFichas) {
    std::vector<std::string> onze{"01", "02", "03", "04A", "05", "06", "07", "08", "09", "10", "11"};
    // Each code is padded to four characters and only the first ten are kept. Both results are
    // therefore 40 characters, with two codes followed by 33 spaces.
    EXPECT_EQ(ListaFichasR88(onze), "01  02  03  04A 05  06  07  08  09  10  ");
    EXPECT_EQ(ListaFichasR88({"01", "04B"}), "01  04B" + std::string(33, ' '));
}

namespace {

struct IdaEVolta {
    int codigo;
    Valor gravado;
    int largura;
    Valor lido;  // what the import makes of the written field
};

// An amount read back (Moeda) against the amount written.
bool iguais(const Valor& a, const Valor& b) {
    // A Moeda read back is compared with the written double after conversion through
    // Moeda::deDouble. Every other pair is compared directly.
    if (const auto* ma = std::get_if<Moeda>(&a); ma && std::holds_alternative<double>(b))
        return *ma == Moeda::deDouble(std::get<double>(b));
    return a == b;
}

}  // namespace

// Every code the writer and the import both know: written, then read back.
TEST(FormatoCampo, GravadoELidoDeVolta) {
    const std::vector<IdaEVolta> casos{
        {1, Valor{}, 3, std::string("   ")},
        {2, std::string("Razao Ltda"), 12, std::string("RAZAO LTDA")},
        {3, std::string("1234"), 6, std::string("1234")},
        {4, std::string("0101"), 4, std::string("0101")},
        {4, std::string("7"), 3, std::string("007")},
        {5, std::string("12"), 4, std::string("0012")},
        {5, Valor{}, 4, Valor{}},
        {6, std::string("11222333000181"), 14, std::string("11222333000181")},
        {6, std::string("52998224725"), 14, std::string("52998224725")},
        {7, std::string("12"), 4, std::string("12")},
        {8, std::string("3"), 1, std::string("3")},
        {10, 1234.56, 14, 1234.56},
        {11, -1234.56, 14, -1234.56},
        {11, 0.0, 14, 0.0},
        {14, std::string("5"), 2, std::string("05")},
        {15, 12.5, 5, 12.5},
        {16, 1.2345, 8, 1.2345},
        {16, 100.0, 8, 100.0},
        {17, 99999999999.99, 14, 99999999999.99},
        {20, Valor{}, 7, std::string("0000000")},
        {21, std::string("1234"), 4, std::string("1234")},
        {22, int64_t{1}, 1, int64_t{1}},
        {22, int64_t{0}, 1, int64_t{0}},
        {23, std::string("0042"), 4, std::string("0042")},
        {32, 0.01, 14, 0.01},
        {34, 1.234, 8, 1.234},
        {35, std::string("123"), 3, std::string("123")},
        {36, std::string("ABC"), 5, std::string("ABC")},
        {38, std::string("12,5"), 4, std::string("0125")},
        {39, Valor{}, 8, Valor{}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("código " + std::to_string(c.codigo));
        const CampoFormatado escrito = FormataCampoKVB(c.codigo, c.gravado, c.largura);
        ASSERT_TRUE(escrito.tratado);
        // In every case, the written text must be exactly the field width before it is read back.
        ASSERT_EQ(static_cast<int>(escrito.texto.size()), c.largura) << escrito.texto;
        const CampoImportado lido = ConverteCampo(c.codigo, escrito.texto, false);
        ASSERT_TRUE(lido.tratado);
        // A failed reading prints the written field together with the import's error text.
        ASSERT_TRUE(lido.valido) << escrito.texto << " " << lido.erro;
        EXPECT_TRUE(iguais(lido.valor, c.lido)) << escrito.texto << " -> " << textoDe(lido.valor);
    }
}

// Codes known to one side only, and codes known to neither.
TEST(FormatoCampo, CodigosDeUmLadoSo) {
    EXPECT_FALSE(FormataCampoKVB(31, 1.0, 4).tratado);  // computed again after an import: never written
    EXPECT_TRUE(ConverteCampo(31, "0001", false).tratado);
    // Each listed code, including -1, is refused by both the writer and the import.
    for (int codigo : {18, 19, 24, 33, 37, 40, -1}) {
        EXPECT_FALSE(FormataCampoKVB(codigo, std::string("1"), 1).tratado) << codigo;
        EXPECT_FALSE(ConverteCampo(codigo, "1", false).tratado) << codigo;
    }
}
