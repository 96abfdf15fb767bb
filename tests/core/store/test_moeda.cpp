/*
 * Tests Moeda, a fixed-point amount held as a signed 64-bit count of ten-thousandths (bruto 125000
 * is 12.5), built from text, integers, doubles or raw counts. Sums and differences are exact.
 * Products round half away from zero. Quotients and default double conversion round half to even.
 * A result outside the int64 range throws overflow_error. Fator is a decimal multiplier parsed
 * from the start of a string.
 */
#include "base/moeda.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using velt::Arredondamento;
using velt::Fator;
using velt::Moeda;

namespace {

// Parses a dotted literal for test use. A bad literal fails the current test but returns a zero
// Moeda so the caller can go on.
Moeda M(const char* t) {
    auto m = Moeda::deTextoPonto(t);
    EXPECT_TRUE(m.has_value()) << t;
    return m.value_or(Moeda{});
}

}  // namespace

// Ten-thousandth units add without binary drift: 1000 additions of 0.01 give exactly 10.
TEST(Moeda, SomaESubtracaoExatas) {
    EXPECT_EQ(M("0.1") + M("0.2"), M("0.3"));
    EXPECT_EQ(M("1000000000.0001") - M("0.0002"), M("999999999.9999"));
    Moeda soma;
    for (int i = 0; i < 1000; ++i) soma += M("0.01");
    EXPECT_EQ(soma, Moeda::deInteiro(10));
    EXPECT_LT(M("-0.0001"), Moeda{});
    EXPECT_GT(M("2"), M("1.9999"));
}

// The tie case: 1.2345 × 1.5 = 1.85175 becomes 1.8518, and the negative operand gives the mirrored
// -1.8518. The product 0.00004999 is under half a unit and becomes 0.
TEST(Moeda, ProdutoArredondaMeioParaLongeDoZero) {
    struct Caso { const char* a; const char* b; const char* esperado; };
    const Caso casos[] = {
        {"1.2345", "1.5", "1.8518"},     // 1.85175
        {"-1.2345", "1.5", "-1.8518"},
        {"0.0001", "0.5", "0.0001"},     // 0.00005
        {"0.0001", "-0.5", "-0.0001"},
        {"0.0001", "0.4999", "0"},
        {"123456789.12", "100", "12345678912"},
        {"0", "-5", "0"},
    };
    for (const auto& c : casos) EXPECT_EQ(M(c.a) * M(c.b), M(c.esperado)) << c.a << " * " << c.b;
    EXPECT_EQ(M("1.5") * 3, M("4.5"));
    EXPECT_EQ(-2 * M("1.25"), M("-2.5"));
}

// lePrefixo reads the leading decimal and reports how many characters it used: 5 for "0.125xyz",
// and 0 when no digit is found, as with "abc" or a lone dot. A leading sign and a missing integer
// part are accepted.
TEST(Moeda, ProdutoPorFatorDecimal) {
    std::size_t usados = 0;
    Fator f = Fator::lePrefixo("0.125xyz", &usados);
    EXPECT_EQ(usados, 5u);
    EXPECT_EQ(M("100") * f, M("12.5"));
    EXPECT_EQ(M("0.0003") * Fator::lePrefixo("0.5"), M("0.0002"));  // 0.00015 away from zero
    EXPECT_EQ(M("7") * Fator::lePrefixo("10"), M("70"));
    EXPECT_EQ(M("7") * Fator::lePrefixo("-.5"), M("-3.5"));
    Fator::lePrefixo("abc", &usados);
    EXPECT_EQ(usados, 0u);
    Fator::lePrefixo(".", &usados);
    EXPECT_EQ(usados, 0u);
}

// Halves go to the even neighbour, so 0.00025 gives 0.0002 while 0.00035 gives 0.0004. Dividing by
// a zero Moeda throws domain_error.
TEST(Moeda, QuocientePorDoubleComMeioParaPar) {
    EXPECT_EQ(M("1") / M("3"), M("0.3333"));
    EXPECT_EQ(M("2") / M("3"), M("0.6667"));
    EXPECT_EQ(M("-2") / M("3"), M("-0.6667"));
    EXPECT_EQ(M("0.0001") / M("2"), M("0"));       // 0.00005 -> even 0
    EXPECT_EQ(M("0.0003") / M("2"), M("0.0002"));  // 1.5 ten-thousandths -> 2
    EXPECT_EQ(M("0.0005") / M("2"), M("0.0002"));  // 2.5 -> 2
    EXPECT_EQ(M("0.0007") / M("2"), M("0.0004"));  // 3.5 -> 4
    EXPECT_THROW(M("1") / Moeda{}, std::domain_error);
}

// deDouble rounds half to even unless MeioAfastado is passed. The NaN row shows that a value with
// no representation throws overflow_error, as an out-of-range value does.
TEST(Moeda, ConversaoDeDouble) {
    EXPECT_EQ(Moeda::deDouble(12.5), M("12.5"));
    // 1/32 is exact in binary: 312.5 ten-thousandths.
    EXPECT_EQ(Moeda::deDouble(0.03125), M("0.0312"));
    EXPECT_EQ(Moeda::deDouble(0.03125, Arredondamento::MeioAfastado), M("0.0313"));
    EXPECT_EQ(Moeda::deDouble(-0.03125, Arredondamento::MeioAfastado), M("-0.0313"));
    EXPECT_EQ(Moeda::deDouble(-0.03125), M("-0.0312"));
    EXPECT_EQ(Moeda::deDouble(1.23456), M("1.2346"));
    EXPECT_DOUBLE_EQ(M("-1234.5678").paraDouble(), -1234.5678);
    EXPECT_THROW(Moeda::deDouble(1e300), std::overflow_error);
    EXPECT_THROW(Moeda::deDouble(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
}

// Text may have spaces around it, a sign, and a dot at either end. A fifth decimal is rounded half
// away, so -1.23455 gives raw -12346. The int64 maximum is accepted exactly, while 922337203685478
// lies past it. Exponents, commas, a second dot and inner spaces are refused. Output drops
// trailing zeros and a bare dot.
TEST(Moeda, TextoComPonto) {
    struct Caso { const char* texto; std::int64_t bruto; };
    const Caso casos[] = {
        {"12.5", 125000}, {"-0.0001", -1}, {" 3 ", 30000}, {".5", 5000}, {"5.", 50000},
        {"+7", 70000},   {"1.23456", 12346}, {"1.23454", 12345}, {"-1.23455", -12346},
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : casos) {
        auto m = Moeda::deTextoPonto(c.texto);
        ASSERT_TRUE(m.has_value()) << c.texto;
        EXPECT_EQ(m->bruto(), c.bruto) << c.texto;
    }
    for (const char* ruim : {"", " ", "-", ".", "abc", "1e3", "1,5", "1.2.3", "12 3", "922337203685478"})
        EXPECT_FALSE(Moeda::deTextoPonto(ruim).has_value()) << ruim;

    EXPECT_EQ(M("-12.5").paraTextoPonto(), "-12.5");
    EXPECT_EQ(M("0").paraTextoPonto(), "0");
    EXPECT_EQ(M("1234.0001").paraTextoPonto(), "1234.0001");
    EXPECT_EQ(M("-0.05").paraTextoPonto(), "-0.05");
}

TEST(Moeda, ArredondamentoACasas) {
    EXPECT_EQ(M("1.005").arredonda(2), M("1.01"));
    EXPECT_EQ(M("-1.005").arredonda(2), M("-1.01"));
    EXPECT_EQ(M("1.0049").arredonda(2), M("1"));
    EXPECT_EQ(M("2.5").arredonda(0), M("3"));
    EXPECT_EQ(M("1.2345").arredonda(4), M("1.2345"));
    EXPECT_EQ(M("2.5").inteiroArredondado(), 3);
    EXPECT_EQ(M("-2.5").inteiroArredondado(), -3);
    EXPECT_EQ(M("-2.4999").inteiroArredondado(), -2);
    EXPECT_EQ(M("-2.9999").parteInteira(), -2);
}

// Every operation checks the int64 range. For 10^9 × 10^9 the raw count would be 10^22. Negating
// the minimum fails because int64 has no positive counterpart for it.
TEST(Moeda, EstouroLancaExcecao) {
    Moeda maximo = Moeda::deBruto(std::numeric_limits<std::int64_t>::max());
    Moeda minimo = Moeda::deBruto(std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(maximo + M("0.0001"), std::overflow_error);
    EXPECT_THROW(minimo - M("0.0001"), std::overflow_error);
    EXPECT_THROW(-minimo, std::overflow_error);
    EXPECT_THROW(maximo * 2, std::overflow_error);
    EXPECT_THROW(M("1000000000") * M("1000000000"), std::overflow_error);
    EXPECT_THROW(Moeda::deInteiro(std::numeric_limits<std::int64_t>::max()), std::overflow_error);
}
