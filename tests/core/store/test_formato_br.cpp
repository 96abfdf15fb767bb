/*
 * Tests the Brazilian-style formatting helpers. It covers numeric patterns applied to Moeda values
 * and to int64 integers, '@' text masks, applying a row mask to a cell's text, parsing typed
 * numbers, converting dates between stored and screen form, and reading months from text. Each
 * table-driven test streams the input and pattern into the failure message so a failing row can be
 * identified.
 */
#include "base/formato_br.hpp"

#include <gtest/gtest.h>

using namespace velt;

namespace {

// Builds a Moeda from dot-decimal text and unwraps it with value(), so every literal in the tables
// must be valid dot-decimal text.
Moeda M(const char* t) { return Moeda::deTextoPonto(t).value(); }

}  // namespace

TEST(FormatoBR, PadroesNumericosComMoeda) {
    struct Caso { const char* valor; const char* padrao; const char* esperado; };
    const Caso casos[] = {
        {"0", "###,###,###,##0.00", "0,00"},
        {"1234.56", "###,###,###,##0.00", "1.234,56"},
        {"-1234.567", "###,###,###,##0.00", "-1.234,57"},
        {"1234567890123.45", "###,###,###,##0.00", "1.234.567.890.123,45"},
        {"999.995", "###,###,###,##0.00", "1.000,00"},
        {"0.005", "###,###,###,##0.00", "0,01"},
        {"-0.005", "###,###,###,##0.00", "-0,01"},
        {"-0.0049", "###,###,###,##0.00", "0,00"},  // no sign on a zero
        {"12.5", "###,##0.00", "12,50"},
        {"1000000", "###,##0.00", "1.000.000,00"},
        {"200", "#,###,###,###,##0.00", "200,00"},
        {"12345678.9", "#,###,###,###,##0.00", "12.345.678,90"},
        {"1.5", "###,###,###,##0.#0", "1,50"},
        {"0", "###,###,###,##0.#0", "0,00"},
        {"1234.567", "###,###,###,##0.#0", "1.234,57"},
        {"-10", "###,###,###,##0.#0", "-10,00"},
        {"1", "0.#0", "1,00"},
        {"1.5", "0.0#", "1,5"},
        {"1.25", "0.0#", "1,25"},
        {"1234.5", "###########0.00", "1234,50"},
        {"-98765432109.87", "###########0.00", "-98765432109,87"},
        {"2.5", "0", "3"},
        {"-2.5", "0", "-3"},
        {"0.5", "#.00", ",50"},
        {"12.5", "###,##0.00%", "12,50 %"},
        {"12.5", "##0.00 %", "12,50 %"},
        {"-3", "##0.00%", "-3,00 %"},
        {"12.5", "###0.00", "12,50"},
    };
    for (const auto& c : casos) EXPECT_EQ(Formata(M(c.valor), c.padrao), c.esperado) << c.valor << " / " << c.padrao;
}

// With 60 decimal places, 2.5 prints as 2,5 followed by 59 zeros, so every forced place is
// written.
TEST(FormatoBR, PadraoComMaisDeVinteCasasEscreveOsZeros) {
    // found by the fuzz target: 10^casas overflowed and the rounding divided by zero
    const std::string padrao = "0." + std::string(60, '0');
    EXPECT_EQ(Formata(M("2.5"), padrao), "2," + std::string("5") + std::string(59, '0'));
    EXPECT_EQ(Formata(M("-0.0001"), "#,##0." + std::string(40, '0')), "-0,0001" + std::string(36, '0'));
    // '#' decimal places are optional, so the integer 7 prints with no comma at all.
    EXPECT_EQ(Formata(std::int64_t{7}, "0." + std::string(30, '#')), "7");
}

// '0' forces a digit and '#' does not, so 0 with "#" yields an empty string. The pattern width is
// a minimum: 1234 with "000" keeps all four digits. The minus sign goes before the zero padding.
TEST(FormatoBR, PadroesNumericosComInteiro) {
    struct Caso { std::int64_t valor; const char* padrao; const char* esperado; };
    const Caso casos[] = {
        {12345678000195, "00000000000000", "12345678000195"},
        {123, "00000000000000", "00000000000123"},
        {123, "#0000000000000", "0000000000123"},
        {-123, "#0000000000000", "-0000000000123"},
        {4, "00000", "00004"},
        {5, "000", "005"},
        {1234, "000", "1234"},
        {2, "##0", "2"},
        {0, "##0", "0"},
        {0, "#0", "0"},
        {15, "#0", "15"},
        {0, "#", ""},
        {1234567, "#,##0", "1.234.567"},
        {-1234567, "#,##0", "-1.234.567"},
    };
    for (const auto& c : casos) EXPECT_EQ(Formata(c.valor, c.padrao), c.esperado) << c.valor << " / " << c.padrao;
}

// '@' slots are filled from the right. Missing characters become leading spaces, and surplus
// characters are kept on the left. '!' fills from the left and pads on the right. '&' pads
// nothing, '>' uppercases including Ç, and a backslash makes the next character literal. "ção"
// fills four slots with one space, so a multibyte ç counts as one character.
TEST(FormatoBR, MascarasDeTexto) {
    struct Caso { const char* texto; const char* mascara; const char* esperado; };
    const Caso casos[] = {
        {"12345678000195", "@@.@@@.@@@/@@@@-@@", "12.345.678/0001-95"},
        {"12345678909", "@@@.@@@.@@@-@@", "123.456.789-09"},
        {"123451234561234", "@@@@@\\.@@@@@@\\/@@\\-@@", "12345.123456/12-34"},
        {"12345123456123456", "@@@@@\\.@@@@@@\\/@@@@\\-@@", "12345.123456/1234-56"},
        {"123451234512345612121234", "@@@@@\\.@@@@@\\.@@@@@@\\.@\\.@\\.@@\\-@@@@", "12345.12345.123456.1.2.12-1234"},
        {"1234567890", "@@.@@.@@.@@.@@", "12.34.56.78.90"},
        {"123456789012", "@@@@@@@@@@-@@", "1234567890-12"},
        {"31122007", "@@/@@/@@@@", "31/12/2007"},
        {"123", "@@-@@", " 1-23"},       // fills from the right
        {"123456", "@@-@@", "1234-56"},  // extra characters stay on the left
        {"123", "!@@-@@", "12-3 "},
        {"123", "&&-&&", "1-23"},
        {"abc", "@@@@@@@@@@", "       abc"},
        {"abç", ">@@@", "ABÇ"},
        {"ção", "@@@@", " ção"},
        {"", "@@", "  "},
    };
    for (const auto& c : casos) EXPECT_EQ(FormataTexto(c.texto, c.mascara), c.esperado) << c.texto << " / " << c.mascara;
}

// Numbers are first rendered as text and then masked. 1012007 gets a leading space in the day, and
// Moeda -12.5 becomes -12,5 right-aligned in six slots.
TEST(FormatoBR, NumeroComMascaraDeTexto) {
    EXPECT_EQ(Formata(std::int64_t{31122007}, "@@/@@/@@@@"), "31/12/2007");
    EXPECT_EQ(Formata(std::int64_t{1012007}, "@@/@@/@@@@"), " 1/01/2007");
    EXPECT_EQ(Formata(M("-12.5"), "@@@@@@"), " -12,5");
}

// FormataMascara parses the cell as a Brazilian number and reformats it. Non-numeric text and an
// empty mask leave the cell unchanged. MascaraData also accepts the prefix "@@/@@/".
TEST(FormatoBR, CelulaComMascaraDaLinha) {
    EXPECT_EQ(FormataMascara("1.234,5", "###,##0.00"), "1.234,50");
    EXPECT_EQ(FormataMascara("-0,5", "###,###,###,##0.00"), "-0,50");
    EXPECT_EQ(FormataMascara("12,5 %", "##0.00%"), "12,50 %");
    EXPECT_EQ(FormataMascara("abc", "###,##0.00"), "abc");
    EXPECT_EQ(FormataMascara("31122007", "@@/@@/@@@@"), "31/12/2007");
    EXPECT_EQ(FormataMascara("12,3", ""), "12,3");
    EXPECT_TRUE(MascaraData("@@/@@/@@@@"));
    EXPECT_TRUE(MascaraData("@@/@@/"));
    EXPECT_FALSE(MascaraData("@@@@@@@@@@"));
    EXPECT_TRUE(MascaraPercentual("###,##0.00%"));
    EXPECT_TRUE(MascaraTexto("@@@@@@@@@@"));
    EXPECT_FALSE(MascaraTexto("###,##0.00"));
}

// Dot thousands, a comma decimal, a trailing percent, surrounding spaces, a leading plus and a
// trailing comma are all accepted. "1,23456" equals 1.2346, so the fifth decimal is rounded off.
// Mixed separators, a repeated comma, space grouping and a bare sign are rejected.
TEST(FormatoBR, LeituraDeNumeroDigitado) {
    struct Caso { const char* texto; const char* valor; };
    const Caso casos[] = {
        {"1.234,56", "1234.56"}, {"-12,5", "-12.5"}, {"12,5 %", "12.5"}, {"12,5%", "12.5"},
        {" 7 ", "7"},           {",5", "0.5"},     {"1.234.567", "1234567"}, {"1,23456", "1.2346"},
        {"+3,", "3"},           {"0,0001", "0.0001"},
    };
    for (const auto& c : casos) {
        auto m = LeNumeroBR(c.texto);
        ASSERT_TRUE(m.has_value()) << c.texto;
        EXPECT_EQ(*m, M(c.valor)) << c.texto;
    }
    for (const char* ruim : {"", " ", "-", ",", "abc", "1,2,3", "1,2.3", "12a", "%", "1 000"})
        EXPECT_FALSE(LeNumeroBR(ruim).has_value()) << ruim;
}

// DataParaTela inserts slashes into DDMMAAAA and passes empty text through. DataDeTela accepts
// both slashed and plain forms but rejects two-digit years, letters and empty text.
TEST(FormatoBR, Datas) {
    EXPECT_EQ(DataParaTela("31122007"), "31/12/2007");
    EXPECT_EQ(DataParaTela(""), "");
    EXPECT_EQ(DataDeTela("31/12/2007"), "31122007");
    EXPECT_EQ(DataDeTela("01012008"), "01012008");
    EXPECT_FALSE(DataDeTela("31/12/07").has_value());
    EXPECT_FALSE(DataDeTela("aa/bb/cccc").has_value());
    EXPECT_FALSE(DataDeTela("").has_value());
}

// NumeroMes trims spaces and takes one or two bare digits, returning 0 for empty text, signs,
// stray characters or three digits. MesDeDiaMes reads the two characters after the day and returns
// 0 when they are not digits or the text is too short.
TEST(FormatoBR, MesesGuardadosComoTexto) {
    const std::pair<const char*, int> meses[] = {{"01", 1}, {"1", 1}, {" 12 ", 12}, {"", 0}, {"  ", 0},
                                                 {"3x", 0}, {"123", 0}, {"-1", 0}, {"+1", 0}};
    for (const auto& [texto, mes] : meses) EXPECT_EQ(NumeroMes(texto), mes) << '"' << texto << '"';
    const std::pair<const char*, int> diasMeses[] = {{"0103", 3}, {"31122007", 12}, {"01 3", 0}, {"01a3", 0}, {"011", 0}};
    for (const auto& [texto, mes] : diasMeses) EXPECT_EQ(MesDeDiaMes(texto), mes) << '"' << texto << '"';
}
