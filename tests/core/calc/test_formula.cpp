#include "calc/formula.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>

using namespace velt;

namespace {

Moeda m(const char* t) { return *Moeda::deTextoPonto(t); }

// Lines 5, 6, 7 of a column; line 8 holds a cell that is not a number.
struct Coluna {
    std::map<int, std::string> celulas{{5, "100,00"}, {6, "30,00"}, {7, "2,00"}, {8, "abc"}, {9, "0,00"},
                                       {10, ""}, {11, "12,5 %"}, {12, "1.000.000,00"}};
    LeitorLinha leitor() const {
        return [this](int item) {
            auto it = celulas.find(item);
            if (it == celulas.end()) throw ErroFormula("Subscrito fora do intervalo");
            return LeCelula(it->second);
        };
    }
};

}  // namespace

TEST(Formula, ExpressoesSimples) {
    Coluna c;
    struct Caso {
        const char* formula;
        const char* esperado;
    } casos[] = {
        {"05", "100"},
        {"05 +06", "100"},          // the space ends the formula
        {"05+06*07", "260"},        // left to right: (5 + 6) * 7
        {"05-06-07", "68"},
        {"05/10", "0"},             // empty divisor: 0
        {"05/09+07", "2"},          // divisor 0: running value 0, then + line 7
        {"05/06", "3.3333"},        // quotient to four places
        {"05+06%0.1", "13"},        // one tenth of line 5 + line 6
        {"05%10", "1000"},
        {"05%0.5abc", "50"},        // the constant ends where a number cannot go on
        {"05x06+07", "2"},          // unknown operator: running value 0, operand skipped
        {"11", "12.5"},             // percentage cell
        {"12*07", "2000000"},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(AvaliaExpressao(k.formula, c.leitor()).paraTextoPonto(), m(k.esperado).paraTextoPonto()) << k.formula;
    }
    // An operand that names no line, and a cell that is not a number, are run-time errors.
    EXPECT_THROW(AvaliaExpressao("05+", c.leitor()), ErroFormula);
    EXPECT_THROW(AvaliaExpressao("05+08", c.leitor()), ErroFormula);
    EXPECT_THROW(AvaliaExpressao("12*12*12", c.leitor()), ErroFormula);  // overflow
}

TEST(Formula, Agrupadas) {
    Coluna c;
    struct Caso {
        const char* formula;
        const char* esperado;
    } casos[] = {
        {"(05+06)-(07)", "128"},
        {"-(05)", "-100"},
        {"(05+06)%0.5", "65"},
        {"(05+06)-07", "130"},      // text after ")" that opens no group is ignored
        {"(05)+(06)+(07)", "132"},
        {"(05+06", "130"},          // no closing parenthesis: the rest is the last group
        {"05+(06)", "130"},         // a plain head before the first group
        {"(05)*(2.5)", "250"},        // "*" multiplies by the number written at the group's start
        {"(05)-(06)%0.1", "7"},
    };
    for (const auto& k : casos) {
        bool erro = false;
        EXPECT_EQ(AvaliaAgrupada(k.formula, c.leitor(), [&] { erro = true; }).paraTextoPonto(), m(k.esperado).paraTextoPonto()) << k.formula;
        EXPECT_FALSE(erro) << k.formula;
    }
    // "(" with nothing after it: reported, and the formula is worth 0.
    bool erro = false;
    EXPECT_EQ(AvaliaAgrupada("05+(", c.leitor(), [&] { erro = true; }), Moeda{});
    EXPECT_TRUE(erro);
}

TEST(Formula, CelulasEFormas) {
    EXPECT_EQ(LeCelula(""), Moeda{});
    EXPECT_EQ(LeCelula("12,5 %"), m("12.5"));
    EXPECT_EQ(LeCelula(" 1.234,56 "), m("1234.56"));
    EXPECT_EQ(LeCelula("-0,01"), m("-0.01"));
    EXPECT_THROW(LeCelula("x"), ErroFormula);

    EXPECT_EQ(ClassificaFormula(""), FormaFormula::Vazia);
    EXPECT_EQ(ClassificaFormula("#F04A   05"), FormaFormula::Embutida);
    EXPECT_EQ(ClassificaFormula("(05)+(06)"), FormaFormula::Agrupada);
    EXPECT_EQ(ClassificaFormula("05+06"), FormaFormula::Simples);
    auto e = LeFormulaEmbutida("#F04B   40");
    EXPECT_EQ(e.grupo, "F04B");
    EXPECT_EQ(e.codigo, 40);
    EXPECT_EQ(LeFormulaEmbutida("#F07").grupo, "F07");
}

TEST(Formula, ValInteiroComDigitosDemaisNaoEstoura) {
    // found by the fuzz target: 25 digits overflowed the accumulator
    EXPECT_EQ(ValInteiro("0111222333011222333000181."), std::numeric_limits<long long>::max());
    EXPECT_EQ(ValInteiro("-99999999999999999999"), -std::numeric_limits<long long>::max());
    EXPECT_EQ(ValInteiro("9223372036854775807"), std::numeric_limits<long long>::max());
    EXPECT_EQ(ValInteiro(" -12ab"), -12);
}
