// The column encoding of a backup line, both ways.
#include "backup/campo_copia.hpp"
#include "backup/formato_copia.hpp"
#include "base/cp1252.hpp"

#include <gtest/gtest.h>

using namespace velt;

namespace {

// A column named "C" with the given type and size; the text tests need a size, the numeric ones
// use 0.
Coluna coluna(TipoCampo t, int tamanho = 0) { return Coluna{"C", t, tamanho, 0}; }

struct Caso {
    TipoCampo tipo;
    int tamanho;
    Valor valor;
    std::string texto;
};

// Numbers use fixed widths with four implied decimals and the sign in the first position: -1.5 is
// -15000 ten-thousandths, padded to 18 characters; 1234567.89 is 12345678900; Inteiro 12 is 120000
// in nine characters. Texts are padded or cut to their size and converted to CP1252, with CR and
// LF turned into spaces.
TEST(CampoCopia, CodificacaoPorTipo) {
    const Caso casos[] = {
        {TipoCampo::Duplo, 0, -1.5, "-" + std::string(12, '0') + "15000"},
        {TipoCampo::Duplo, 0, 1234567.89, "000000012345678900"},
        {TipoCampo::Duplo, 0, 0.00005, std::string(18, '0')},  // halves to even
        {TipoCampo::Duplo, 0, {}, std::string(18, '0')},
        {TipoCampo::Simples, 0, 2.25, "00000000022500"},
        {TipoCampo::Inteiro, 0, std::int64_t{12}, "000120000"},
        {TipoCampo::Inteiro, 0, std::int64_t{-3}, "-00030000"},
        {TipoCampo::Longo, 0, std::int64_t{42}, "0000000042"},
        {TipoCampo::Byte, 0, std::int64_t{7}, "007"},
        {TipoCampo::SimNao, 0, std::int64_t{1}, "1"},
        {TipoCampo::SimNao, 0, {}, "0"},
        {TipoCampo::Moeda, 0, 240000.1234, "000000002400001234"},
        {TipoCampo::Texto, 5, std::string("ABCDE"), "ABCDE"},
        {TipoCampo::Texto, 5, std::string("AB"), "AB   "},
        {TipoCampo::Texto, 5, {}, "     "},
        {TipoCampo::Texto, 3, std::string("ABCDEF"), "ABC"},
        {TipoCampo::Texto, 4, std::string("Ação"), utf8ParaCp1252("Ação")},
        {TipoCampo::Texto, 4, std::string("A\r\nB"), "A  B"},
    };
    for (const auto& c : casos) {
        // Failures are labelled with the value being encoded.
        SCOPED_TRACE(textoDe(c.valor));
        EXPECT_EQ(CodificaCampoCopia(coluna(c.tipo, c.tamanho), c.valor), c.texto);
    }
}

TEST(CampoCopia, LeituraDevolveOValor) {
    EXPECT_DOUBLE_EQ(realDe(ValorNumericoCopia(coluna(TipoCampo::Duplo), "-00000000000015000")), -1.5);
    EXPECT_EQ(inteiroDe(ValorNumericoCopia(coluna(TipoCampo::Inteiro), "000120000")), 12);
    EXPECT_EQ(inteiroDe(ValorNumericoCopia(coluna(TipoCampo::Longo), "0000000042")), 42);
    EXPECT_EQ(inteiroDe(ValorNumericoCopia(coluna(TipoCampo::SimNao), "1")), 1);
    // Currency comes back as the same amount, to the ten-thousandth.
    const Coluna moeda = coluna(TipoCampo::Moeda);
    // The last value has eleven integer digits and four decimals, the widest the 18-character
    // field holds.
    for (double v : {240000.1234, -0.0001, 99999999999.9999}) {
        EXPECT_EQ(CodificaCampoCopia(moeda, ValorNumericoCopia(moeda, CodificaCampoCopia(moeda, v))),
                  CodificaCampoCopia(moeda, v));
    }
    // One non-digit anywhere in the field makes the read throw.
    EXPECT_THROW(ValorNumericoCopia(coluna(TipoCampo::Duplo), "0000000000000001X0"), ErroCampoCopia);
}

// An amount read from a copy is stored as its count of ten-thousandths: every
// number the field's width holds copies back to the same digits.
TEST(CampoCopia, BordaDaLarguraCopiadaDeNovoIgual) {
    // 999999999999999999 ten-thousandths is above 2^53, beyond what a double holds exactly; a
    // count in a 64-bit integer keeps every digit, for Duplo as well as Moeda.
    for (const TipoCampo tipo : {TipoCampo::Moeda, TipoCampo::Duplo}) {
        const Coluna c = coluna(tipo);
        for (const char* campo : {"009999999999999900", "-09999999999999900", "000000000000000001",
                                  "999999999999999999", "-99999999999999999", "123456789012345678"})
            EXPECT_EQ(CodificaCampoCopia(c, ValorNumericoCopia(c, campo)), campo);
    }
}

TEST(CampoCopia, ValorQueNaoCabeOuTipoSemTratamento) {
    // Values the type cannot hold throw rather than being cut to the field width.
    EXPECT_THROW(CodificaCampoCopia(coluna(TipoCampo::Inteiro), std::int64_t{-40000}), ErroCampoCopia);
    EXPECT_THROW(CodificaCampoCopia(coluna(TipoCampo::Byte), std::int64_t{1000}), ErroCampoCopia);
    // Memo has no copy encoding; the message names the column and its type number.
    Coluna memo{"No_Mensagem", TipoCampo::Memo, 0, 0};
    try {
        CodificaCampoCopia(memo, std::string("x"));
        FAIL();
    } catch (const ErroCampoCopia& e) {
        EXPECT_STREQ(e.what(), " Campo: No_Mensagem  Tipo: 12  sem tratamento.");
    }
}

TEST(FormatoCopia, CabecalhoEValorDeControle) {
    // The header is "00", the program code, "COPSEG01", the version and an 11-character control
    // value, 40 characters in all.
    EXPECT_EQ(CabecalhoCopia("VELT2008100"), "00VELT2008COPSEG01VELT200810000000000000");
    EXPECT_EQ(CabecalhoCopia("VELT2008100").size(), kTamanhoCabecalhoCopia);
    // The control value is left-aligned and padded to 11 characters, so the widest 32-bit number
    // still leaves one space.
    EXPECT_EQ(TextoControle(-123), "-123       ");
    EXPECT_EQ(TextoControle(2147483647), "2147483647 ");
}

}  // namespace
