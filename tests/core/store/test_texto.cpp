/*
 * Tests text helpers: trailing-slash handling, removing or translating characters, searching by
 * character, case conversion, keystroke filtering by field class, CP1252 conversion, and making
 * control characters visible. The helpers that check their parameters take an interaction. On a
 * bad call they show one "Parâmetro Inválido" box and return no value or an empty string. Those
 * tests clear the scripted interaction before each case and count its boxes. Positions are counted
 * in characters, not UTF-8 bytes.
 */
#include "base/texto.hpp"

#include <gtest/gtest.h>

#include "apoio_testes.hpp"
#include "base/cp1252.hpp"
#include "base/tecla.hpp"

using namespace velt;

// IncluiBarra adds a slash only when one is missing and turns an empty path into the root.
// RetiraBarra removes a trailing slash and leaves an empty path empty.
TEST(Texto, Barras) {
    EXPECT_EQ(IncluiBarra("/home/ana/Declaracoes"), "/home/ana/Declaracoes/");
    EXPECT_EQ(IncluiBarra("/home/ana/"), "/home/ana/");
    EXPECT_EQ(IncluiBarra(""), "/");
    EXPECT_EQ(RetiraBarra("/home/ana/"), "/home/ana");
    EXPECT_EQ(RetiraBarra("/home/ana"), "/home/ana");
    EXPECT_EQ(RetiraBarra(""), "");
}

// The second argument is one character to drop everywhere, counted as one character even when
// multibyte. Two characters, or none, leave the text unchanged.
TEST(Texto, RetiraCaracter) {
    EXPECT_EQ(RetiraCaracter("12.345.678/0001-95", "."), "12345678/0001-95");
    EXPECT_EQ(RetiraCaracter("ação à vista", "à"), "ação  vista");
    EXPECT_EQ(RetiraCaracter("12.345", ".-"), "12.345");  // two characters: unchanged
    EXPECT_EQ(RetiraCaracter("12.345", ""), "12.345");
}

// The result is a one-based position, or 0 when the part is absent. The third argument picks which
// occurrence to find.
TEST(Texto, PosicaoTexto) {
    teste::InteracaoRoteirizada ui;
    EXPECT_EQ(PosicaoTexto("123 567", " ", 1, ui), 4);
    EXPECT_EQ(PosicaoTexto("1234567", " ", 1, ui), 0);
    EXPECT_EQ(PosicaoTexto("ação ação", "ção", 1, ui), 2);  // characters, not bytes
    EXPECT_EQ(PosicaoTexto("ação ação", "ção", 2, ui), 7);
    EXPECT_TRUE(ui.exibidas().empty());

    // Empty text, an empty part, a part longer than the text, and occurrence numbers 0 and 3 are
    // all rejected with one OkErro box.
    for (auto [texto, parte, direcao] : {std::tuple{"", " ", 1}, {"abc", "", 1}, {"ab", "abc", 1},
                                         {"abc", "b", 0}, {"abc", "b", 3}}) {
        ui.limpa();
        EXPECT_FALSE(PosicaoTexto(texto, parte, direcao, ui).has_value()) << texto << '/' << parte << '/' << direcao;
        ASSERT_EQ(ui.exibidas().size(), 1u);
        EXPECT_EQ(ui.exibidas()[0].texto, "Parâmetro Inválido");
        EXPECT_EQ(ui.exibidas()[0].botoes, Botoes::OkErro);
    }
    ui.limpa();
    // A text of 256 characters is also rejected.
    EXPECT_FALSE(PosicaoTexto(std::string(256, 'a'), "a", 1, ui).has_value());
    EXPECT_EQ(ui.exibidas().size(), 1u);
}

// Each source character maps to the character at the same index in the target. The last two
// numbers limit the change to one-based positions, here 3 to 5, so only the middle dash of a-b-c-d
// changes. 0, 0 covers the whole text.
TEST(Texto, TraduzCaracteres) {
    teste::InteracaoRoteirizada ui;
    EXPECT_EQ(TraduzCaracteres("ação é", "çãé", "cae", 0, 0, ui), "acao e");
    EXPECT_EQ(TraduzCaracteres("a-b-c-d", "-", "/", 3, 5, ui), "a-b/c-d");
    EXPECT_EQ(TraduzCaracteres("abc", "abc", "x", 0, 0, ui), "x");  // no target character: removed
    EXPECT_TRUE(ui.exibidas().empty());
    // Rejected cases: empty text or source, a start after the end, a zero start with a non-zero
    // end, an end past the text, and a negative start. Each returns an empty string and shows one
    // box.
    for (auto [texto, origem, primeira, ultima] : {std::tuple{"", "a", 0, 0}, {"abc", "", 0, 0}, {"abc", "a", 3, 2},
                                                   {"abc", "a", 0, 2}, {"abc", "a", 1, 4}, {"abc", "a", -1, 2}}) {
        ui.limpa();
        EXPECT_EQ(TraduzCaracteres(texto, origem, "x", primeira, ultima, ui), "");
        ASSERT_EQ(ui.exibidas().size(), 1u) << texto << '/' << origem << '/' << primeira << '/' << ultima;
        EXPECT_EQ(ui.exibidas()[0].texto, "Parâmetro Inválido");
    }
}

// Case conversion covers accented letters such as Ÿ and Œ but leaves ß as it is. Apara trims only
// the ends.
TEST(Texto, MaiusculasEMinusculas) {
    EXPECT_EQ(Maiusculas("ação çÿ ß x"), "AÇÃO ÇŸ ß X");
    EXPECT_EQ(Minusculas("AÇÃO Œ"), "ação œ");
    EXPECT_EQ(Apara("  a b  "), "a b");
}

// A result of 0 means the key is refused. In class "1", '.' and ',' give ',' only when decimals
// are allowed, and '-' needs the sign flag. Class "2" lets through only some accented letters and
// symbols. Class "3" takes unaccented letters and space. Class "4" takes '-', '_', '@' and '.' but
// not '/'. Class "0" and an empty class pass any key, and backspace passes in classes "1" to "3".
TEST(Tecla, FiltraTecla) {
    struct Caso { char32_t tecla; const char* classe; bool decimais; bool sinal; char32_t esperado; };
    const Caso casos[] = {
        {8, "1", false, false, 8},       {8, "2", false, false, 8},      {8, "3", false, false, 8},
        {U'.', "1", true, false, U','},  {U'.', "1", false, false, 0},   {U',', "1", true, false, U','},
        {U',', "1", false, false, 0},    {U'-', "1", false, true, U'-'}, {U'-', "1", true, false, 0},
        {U'7', "1", false, false, U'7'}, {U' ', "1", false, false, U' '}, {U'a', "1", true, true, 0},
        {U'*', "2", false, false, 0},    {U'[', "2", false, false, 0},   {U'ç', "2", false, false, U'ç'},
        {U'ã', "2", false, false, U'ã'}, {U'Ð', "2", false, false, 0},   {U'%', "2", false, false, 0},
        {U'&', "2", false, false, U'&'}, {U'@', "2", false, false, U'@'}, {U'{', "2", false, false, 0},
        {U'€', "2", false, false, 0},    {U'Ç', "2", false, false, U'Ç'}, {U'ñ', "2", false, false, 0},
        {U'世', "2", false, false, 0},   {13, "2", false, false, 0},     {U'!', "2", false, false, 0},
        {U'a', "3", false, false, U'a'}, {U'Z', "3", false, false, U'Z'}, {U' ', "3", false, false, U' '},
        {U'ç', "3", false, false, 0},    {U'-', "3", false, false, 0},   {U'-', "4", false, false, U'-'},
        {U'_', "4", false, false, U'_'}, {U'@', "4", false, false, U'@'}, {U'.', "4", false, false, U'.'},
        {U'/', "4", false, false, 0},    {U'*', "0", false, false, U'*'}, {U'世', "", false, false, U'世'},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FiltraTecla(c.tecla, c.classe, c.decimais, c.sinal), c.esperado)
            << "tecla " << static_cast<unsigned>(c.tecla) << " classe " << c.classe;
}

// Characters with no CP1252 code, and invalid UTF-8 bytes, become '?'. The round trip over all 256
// bytes shows each byte maps to a character that converts back to the same byte. codigoCp1252
// gives -1 outside the code page.
TEST(Cp1252, ConversaoNosDoisSentidos) {
    EXPECT_EQ(utf8ParaCp1252("ação €"), std::string("a\xE7\xE3o \x80"));
    EXPECT_EQ(cp1252ParaUtf8("a\xE7\xE3o \x80"), "ação €");
    EXPECT_EQ(utf8ParaCp1252("a世b"), "a?b");
    EXPECT_EQ(utf8ParaCp1252("a\xFF" "b"), "a?b");  // invalid UTF-8
    // Every byte survives reading and writing back, including the undefined ones.
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    EXPECT_EQ(utf8ParaCp1252(cp1252ParaUtf8(todos)), todos);
    EXPECT_EQ(contaCaracteres("ação"), 4u);
    EXPECT_EQ(codigoCp1252(U'Ÿ'), 159);
    EXPECT_EQ(codigoCp1252(U'世'), -1);
}

// Control characters turn into caret notation: ESC becomes ^[, BEL ^G and DEL ^?. A C1 control
// becomes ^ followed by its decimal code. Passing true keeps line feed, tab and carriage return as
// they are.
TEST(Texto, TextoVisivel) {
    struct Caso {
        const char *de, *para, *comQuebras;
    };
    const Caso casos[] = {
        {"EMPRESA ÁGUA LTDA", "EMPRESA ÁGUA LTDA", "EMPRESA ÁGUA LTDA"},
        {"a\x1b]0;título\x07" "b", "a^[]0;título^Gb", "a^[]0;título^Gb"},
        {"x\ny\tz\r", "x^Jy^Iz^M", "x\ny\tz\r"},
        {"del\x7f", "del^?", "del^?"},
        {"csi\xc2\x9b" "31m", "csi^155" "31m", "csi^155" "31m"},  // C1 CSI as UTF-8
        {"", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.de);
        EXPECT_EQ(TextoVisivel(c.de), c.para);
        EXPECT_EQ(TextoVisivel(c.de, true), c.comQuebras);
    }
}
