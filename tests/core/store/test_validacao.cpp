/*
 * Tests the validators for CNPJ and CPF check digits, DDMMYYYY and DDMM dates, content classes,
 * process, DComp and receipt numbers, and the modulo-11 digit check. Two styles sit side by side.
 * Boolean predicates such as CNPJValido, CPFValido and DataValida answer yes or no. The Valida
 * functions return an error message, empty when the input is accepted, with the exceptions of
 * ValidaCPF and ValidaDataExclusao, which are tested as booleans. The styles differ on edge cases,
 * so where both exist each row checks both, and each test pins down exactly which inputs each side
 * refuses.
 */
#include "base/validacao.hpp"

#include <gtest/gtest.h>

using namespace velt;

// A wrong check digit gives "CNPJ inválido.". Malformed input (wrong length, spaces, a letter, all
// zeros) gives the same text with a trailing space. Blank input gives "CNPJ ausente. ". Branch
// 0000 is refused by CNPJValido, yet ValidaCNPJ returns no message.
TEST(Validacao, CNPJ) {
    struct Caso { const char* cnpj; bool valido; const char* mensagem; };
    const Caso casos[] = {
        {"11222333000181", true, ""},
        {"11444777000161", true, ""},
        {"11222333000182", false, "CNPJ inválido."},   // second check digit
        {"11222333000191", false, "CNPJ inválido."},   // first check digit
        {"11222333000009", false, ""},                 // branch 0000: digits right, still refused
        {"00000000000000", false, "CNPJ inválido. "},
        {"1122233300018", false, "CNPJ inválido. "},
        {"112223330001811", false, "CNPJ inválido. "},
        {"11222333 00181", false, "CNPJ inválido. "},
        {"1122233300018A", false, "CNPJ inválido. "},
        {"", false, "CNPJ ausente. "},
        {"              ", false, "CNPJ ausente. "},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CNPJValido(c.cnpj), c.valido) << c.cnpj;
        EXPECT_EQ(ValidaCNPJ(c.cnpj), c.mensagem) << c.cnpj;
    }
    EXPECT_FALSE(CNPJValido(" 11222333000181"));  // callers that trim pass the text trimmed
}

// The number must be exactly 11 digits, with no spaces or letters. Changing either check digit
// fails, and all zeros fail. Repeated digits are not refused as such.
TEST(Validacao, CPF) {
    struct Caso { const char* cpf; bool valido; };
    const Caso casos[] = {
        {"52998224725", true},  {"11144477735", true}, {"12345678909", true},
        {"10000000108", true},   // remainder 1 with check digit 0
        {"52998224726", false}, {"52998224715", false}, {"00000000000", false},
        {"5299822472", false},  {"529982247250", false}, {"529 8224725", false},
        {"5299822472a", false}, {"", false},
        {"11111111111", true},   // repeated digits have right check digits and pass
    };
    for (const auto& c : casos) EXPECT_EQ(CPFValido(c.cpf), c.valido) << c.cpf;
    EXPECT_TRUE(ValidaCPF("00000000000"));  // only CPFValido refuses the zeros
}

// 29 February is refused with "Dia inválido." in 2007 but with "Data inválida." in 1900, so the
// two messages come from different checks. Year 0000, day or month 00, day 31 in 30-day months,
// wrong lengths and embedded blanks all give "Data inválida.". Text that is empty or only spaces
// gives "Data ausente.".
TEST(Validacao, Datas) {
    struct Caso { const char* data; const char* mensagem; };
    const Caso casos[] = {
        {"29022008", ""},
        {"29022007", "Dia inválido."},
        {"29021900", "Data inválida."},  // divisible by 4 but not a calendar date
        {"29022000", ""},
        {"31122007", ""},
        {"01012007", ""},
        {"31042007", "Data inválida."},
        {"31062007", "Data inválida."},
        {"30022008", "Data inválida."},
        {"00012007", "Data inválida."},
        {"32012007", "Data inválida."},
        {"01132007", "Data inválida."},
        {"01002007", "Data inválida."},
        {"0101207", "Data inválida."},
        {"010120077", "Data inválida."},
        {"01  2007", "Data inválida."},
        {"0101    ", "Data inválida."},
        {"01010000", "Data inválida."},
        {"", "Data ausente."},
        {"        ", "Data ausente."},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaData(c.data), c.mensagem) << c.data;

    struct CasoDiaMes { const char* ddmm; bool valido; };
    const CasoDiaMes diasMes[] = {
        {"0101", true}, {"3112", true}, {"2902", true}, {"3006", true}, {"3002", false}, {"3104", false},
        {"3109", false}, {"3111", false}, {"0001", false}, {"0113", false}, {"3201", false}, {"", false},
        {"01 1", false}, {"101", false},
    };
    // ValidaDiaMes takes DDMM with no year and accepts 2902. Its message starts with a space.
    for (const auto& c : diasMes) EXPECT_EQ(ValidaDiaMes(c.ddmm).empty(), c.valido) << c.ddmm;
    EXPECT_EQ(ValidaDiaMes("3104"), " Data inválida.");

    // The result is 0 for equal dates, 1 when the first is later and 2 when it is earlier. The
    // rows show the order is by year, then month, then day, not by the DDMMYYYY text.
    EXPECT_EQ(ComparaDatas("31122007", "31122007"), 0);
    EXPECT_EQ(ComparaDatas("01012008", "31122007"), 1);
    EXPECT_EQ(ComparaDatas("31122007", "01012008"), 2);
    EXPECT_EQ(ComparaDatas("01072008", "30062008"), 1);
    EXPECT_EQ(ComparaDatas("30062008", "01072008"), 2);
}

// Unlike ValidaData, this check lets 29021900 pass. ValidaDataExclusao pairs a DDMM, surrounding
// spaces allowed, with a separate year; 3006 is the latest date accepted in these rows.
TEST(Validacao, DatasDaImportacao) {
    EXPECT_TRUE(DataValida("29022008"));
    EXPECT_FALSE(DataValida("29022007"));
    EXPECT_TRUE(DataValida("29021900"));  // the import rule only asks for divisibility by 4
    EXPECT_FALSE(DataValida("00000000"));
    EXPECT_FALSE(DataValida("01010000"));
    EXPECT_FALSE(DataValida("31092007"));
    EXPECT_FALSE(DataValida("3112200"));
    EXPECT_TRUE(ValidaDataExclusao("3006", "2008"));
    EXPECT_TRUE(ValidaDataExclusao(" 2902 ", "2008"));
    EXPECT_FALSE(ValidaDataExclusao("2902", "2007"));
    EXPECT_FALSE(ValidaDataExclusao("0107", "2008"));  // month after June
    EXPECT_FALSE(ValidaDataExclusao("0000", "2008"));
}

// Classes seen here: 0 empty; 1 digits only; 2 letters with digits, digits with spaces, or a
// leading space; 3 unaccented letters and spaces; 4 anything else, including punctuation, accents,
// underscore and a minus not followed only by digits; 5 spaces only; 6 a minus then digits.
TEST(Validacao, TipoConteudo) {
    struct Caso { const char* texto; int classe; };
    const Caso casos[] = {
        {"", 0},      {"   ", 5},   {"0123", 1},   {"-12", 6},  {"-", 4},    {"1-2", 4},
        {"-1 2", 4},  {"-A", 4},    {"Abc De", 3}, {"abc", 3},  {"A1", 2},   {"12 34", 2},
        {" 1", 2},    {"1.5", 4},   {"1,5", 4},    {"ção", 4},  {"a_b", 4},
    };
    for (const auto& c : casos) EXPECT_EQ(TipoConteudo(c.texto), c.classe) << '"' << c.texto << '"';
}

// With 6 as the argument, texts of 6 and 8 digits pass while 5 and 9 fail. A space or a minus
// makes the text invalid. Empty text is not invalid.
TEST(Validacao, NumeroInvalido) {
    EXPECT_FALSE(NumeroInvalido("", 6));
    EXPECT_FALSE(NumeroInvalido("123456", 6));
    EXPECT_FALSE(NumeroInvalido("12345678", 6));
    EXPECT_TRUE(NumeroInvalido("12345", 6));
    EXPECT_TRUE(NumeroInvalido("123456789", 6));
    EXPECT_TRUE(NumeroInvalido("12 456", 2));
    EXPECT_TRUE(NumeroInvalido("1234-56", 2));
}

// 15 or 17 digits pass when both check digits hold, and surrounding spaces are allowed. Blank
// input is not reported invalid. Lengths 14 and 16 fail, as do inner spaces and letters.
TEST(Validacao, NumeroDeProcesso) {
    struct Caso { const char* numero; bool invalido; };
    const Caso casos[] = {
        {"123451234561214", false},
        {"107680012342082", false},
        {"000000000000019", false},
        {"12345123456123454", false},
        {"00107680012342082", false},
        {"  123451234561214  ", false},
        {"", false},
        {"   ", false},
        {"123451234561215", true},   // second check digit
        {"123451234561204", true},   // first check digit
        {"12345123456121", true},    // 14 digits
        {"1234512345612145", true},  // 16 digits
        {"12345 234561214", true},
        {"12345A234561214", true},
    };
    for (const auto& c : casos) EXPECT_EQ(NumeroProcessoInvalido(c.numero), c.invalido) << c.numero;

    // Kind "1": the 17-digit form beginning with "00" comes back with 15 digits.
    auto r = CriticaNumeroProcesso("00107680012342082", "1");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.numero, "107680012342082");
    r = CriticaNumeroProcesso("12345123456123454", "1");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.numero, "12345123456123454");
    EXPECT_EQ(CriticaNumeroProcesso("123451234561214", "1").codigo, 0);
    // The result code is 0 when the number is accepted and 1 when it is refused. Too-short texts
    // such as "0" and "1234" give 1.
    EXPECT_EQ(CriticaNumeroProcesso("123451234561215", "1").codigo, 1);
    EXPECT_EQ(CriticaNumeroProcesso("0", "1").codigo, 1);
    EXPECT_EQ(CriticaNumeroProcesso("1234", "1").codigo, 1);
}

// With kind "2", the 24-character DComp number is checked against the CNPJ passed in. Code 1 means
// wrong length, a non-digit, all zeros or a bad check digit. Code 3 means a refused character 17
// and code 4 a refused character 18. Code 2 means characters 21-22 do not match the CNPJ. Empty
// input returns 0.
TEST(Validacao, NumeroDeDComp) {
    const char* cnpj = "11222333000181";
    struct Caso { const char* numero; int codigo; };
    const Caso casos[] = {
        {"123451234503071213004098", 0},
        {"987654321004071217554629", 0},   // character 18 "7"
        {"000000000000000000000000", 1},   // all zeros
        {"12345123450307121300409", 1},    // 23 characters
        {"123451234503071213004099", 1},   // last check digit
        {"123451234503071213004088", 1},   // digit 23
        {"12345123450307121300409A", 1},
        {"123451234503071223004023", 3},   // character 17 "2" (check digits redone)
        {"123451234503071215004087", 4},   // character 18 "5"
        {"123451234503071213004179", 2},   // characters 21-22 do not match the CNPJ
        {"", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(CriticaNumeroProcesso(c.numero, "2", cnpj).codigo, c.codigo) << c.numero;
    // The same number under another company's CNPJ fails the CNPJ check.
    EXPECT_EQ(CriticaNumeroProcesso("123451234503071213004098", "2", "11444777000161").codigo, 2);
}

// NumeroReciboRetificacao appends two check digits to a 10-digit number. ValidaReciboRetificadora
// needs exactly 12 digits, allows spaces around them, refuses all zeros, and fails when either the
// 11th or the 12th digit is changed.
TEST(Validacao, NumeroDeRecibo) {
    EXPECT_EQ(NumeroReciboRetificacao("1234567890"), "123456789001");
    EXPECT_EQ(NumeroReciboRetificacao("4294967295"), "429496729504");
    struct Caso { const char* recibo; bool valido; };
    const Caso casos[] = {
        {"123456789001", true},  {" 123456789001 ", true}, {"000000000191", true},
        {"429496729504", true},  {"000000000000", false},  {"123456789002", false},
        {"123456789011", false}, {"12345678900", false},   {"1234567890012", false},
        {"12345678900A", false}, {"", false},              {"1234 6789001", false},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaReciboRetificadora(c.recibo), c.valido) << c.recibo;
}

TEST(Validacao, TesteModulo11) {
    // CNPJ check digits at positions 13 and 14 with top weight 9; CPF at 10 (10) and 11 (11).
    EXPECT_TRUE(TesteModulo11("11222333000181", 13, 9));
    EXPECT_TRUE(TesteModulo11("11222333000181", 14, 9));
    EXPECT_FALSE(TesteModulo11("11222333000182", 14, 9));
    EXPECT_TRUE(TesteModulo11("52998224725", 10, 10));
    EXPECT_TRUE(TesteModulo11("52998224725", 11, 11));
    EXPECT_TRUE(TesteModulo11("10000000108", 10, 10));  // sum modulo 11 is 1 and the digit 0
    // Positions outside the text, 0 or one past the end, return false rather than failing.
    EXPECT_FALSE(TesteModulo11("52998224725", 12, 11));
    EXPECT_FALSE(TesteModulo11("52998224725", 0, 11));
}
