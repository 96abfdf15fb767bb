/*
 * Checks the character rules and number formatting of record fields. Mode 1 of TestaCaracterValido
 * upper-cases the text and folds accented letters to plain ones. It reports false for anything
 * outside the allowed set, but still returns the upper-cased text. Mode 2 only reports and leaves
 * the text as it was. FormataN and Formata_Double_Rec are checked on signs, blanks, rounding and
 * padding.
 */
#include "decfile/campos_registro.hpp"

#include <gtest/gtest.h>

using namespace velt;

TEST(CamposRegistro, CaracteresNaGravacao) {
    struct Caso { const char* texto; bool valido; const char* resultado; };
    const Caso casos[] = {
        {"Comércio de Ações Ltda", true, "COMERCIO DE ACOES LTDA"},
        {"ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ", true, "AAAAACEEEEIIIINOOOOOUUUUY"},
        {"àáâãäçèéêëìíîïñòóôõöùúûüýÿŸ", true, "AAAAACEEEEIIIINOOOOOUUUUYYY"},
        {"a&b'c(d)e+f,g-h.i/j:k;l<m=n>o?p@q_r`s", true, "A&B'C(D)E+F,G-H.I/J:K;L<M=N>O?P@Q_R`S"},
        {"0123456789", true, "0123456789"},
        {"", true, ""},
        {"100% certo", false, "100% CERTO"},
        {"a*b", false, "A*B"},
        {"a[b", false, "A[B"},
        {"a\\b", false, "A\\B"},
        {"a]b", false, "A]B"},
        {"nº 5", false, "Nº 5"},        // ordinal indicator (186) outside the folding table
        {"a{b", false, "A{B"},
        {"a\tb", false, "A\tB"},
        {"a!b", false, "A!B"},
        {"a世b", false, "A世B"},
    };
    for (const auto& c : casos) {
        std::string t = c.texto;
        EXPECT_EQ(TestaCaracterValido(t, 1), c.valido) << c.texto;
        EXPECT_EQ(t, c.resultado) << c.texto;
    }
}

TEST(CamposRegistro, CaracteresNaLeitura) {
    struct Caso { const char* texto; bool valido; };
    const Caso casos[] = {
        {"R01 ABC 123 &'()+,-./:;<=>?@", true}, {"ação ÇÃ é ñ", true}, {"abc`_^xyz", true},
        {"a!b", false}, {"a#b", false}, {"a%b", false}, {"a*b", false}, {"a[b", false}, {"a]b", false},
        {"a{b", false}, {"a~b", false}, {"nº", false}, {"Ð", false}, {"×", false}, {"ß", false},
        {"å", false},   {"÷", false},   {"þ", false},  {"ð", false}, {"ÿ", true}, {"ý", true},
        {"a\rb", false}, {"€", false},  {"\xC2\x81", false},  // undefined byte 0x81 read from a file
    };
    for (const auto& c : casos) {
        std::string t = c.texto;
        EXPECT_EQ(TestaCaracterValido(t, 2), c.valido) << c.texto;
        EXPECT_EQ(t, c.texto);  // mode 2 never changes the text
    }
}

TEST(CamposRegistro, FormataN) {
    struct Caso { const char* texto; const char* resultado; };
    const Caso casos[] = {
        {"-3", "3"},     {"-12345678000195", "12345678000195"}, {"-2.5", "3"}, {"-0", "-0"},
        {"5", "5"},      {"00000000", "00000000"}, {"31122007", "31122007"},
        {"", "0"},       {"   ", "0"},  {"abc", "abc"},
    };
    // FormataN drops a leading minus and rounds, so "-2.5" gives "3". "-0" is left as is, blank
    // text becomes "0", and non-numeric text passes through unchanged.
    for (const auto& c : casos) EXPECT_EQ(FormataN(c.texto), c.resultado) << '"' << c.texto << '"';
}

TEST(CamposRegistro, Formata_Double_Rec) {
    auto M = [](const char* t) { return Moeda::deTextoPonto(t).value(); };
    // Amounts are written with a decimal comma, left-aligned in 15 characters. 0.005 rounds to
    // 0,01, and any negative amount, even -0.0001, becomes fifteen zeros.
    EXPECT_EQ(Formata_Double_Rec(M("1234.5")), "1234,50        ");
    EXPECT_EQ(Formata_Double_Rec(M("0")), "0,00           ");
    EXPECT_EQ(Formata_Double_Rec(M("0.005")), "0,01           ");
    EXPECT_EQ(Formata_Double_Rec(M("999999999999.99")), "999999999999,99");
    EXPECT_EQ(Formata_Double_Rec(M("-0.01")), "000000000000000");
    EXPECT_EQ(Formata_Double_Rec(M("-0.0001")), "000000000000000");
}
