/*
 * Implements the fixed-point amount and the decimal factor. Each exact operation widens the 64-bit
 * count to __int128, works there, and comes back through cabe, which throws std::overflow_error
 * when the result leaves the int64 range. Exact quotients are rounded by divideArredondando, while
 * conversions from double and the division go through arredondaBruto, which rounds a double count
 * of ten-thousandths. Text is parsed digit by digit, so no locale or floating point touches
 * deTextoPonto or Fator::lePrefixo.
 */
#include "base/moeda.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace velt {

namespace {

using i128 = __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

[[noreturn]] void estouro() { throw std::overflow_error("Estouro de capacidade (Moeda)"); }

// Narrows a wide intermediate back to int64; the one place where arithmetic overflow becomes an
// exception.
std::int64_t cabe(i128 v) {
    if (v > kMax || v < kMin) estouro();
    return static_cast<std::int64_t>(v);
}

// 10^n in 128 bits by repeated multiplication; n <= 0 gives 1.
i128 potencia10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// n / d rounded to an integer by `modo` (d > 0).
i128 divideArredondando(i128 n, i128 d, Arredondamento modo) {
    // C++ division truncates towards zero, so q is already rounded towards zero and r carries the
    // sign of n; comparing twice |r| with d tells below, above or exactly half. Example: n = -25,
    // d = 10 gives q = -2, r = -5, r2 = 10 == d; MeioAfastado returns -3, MeioPar keeps -2 because
    // it is even.
    i128 q = n / d;
    i128 r = n % d;
    if (r == 0) return q;
    i128 r2 = (r < 0 ? -r : r) * 2;
    int sinal = n < 0 ? -1 : 1;
    if (r2 > d) return q + sinal;
    if (r2 < d) return q;
    if (modo == Arredondamento::MeioAfastado) return q + sinal;
    // An odd q moves one step away from zero onto its even neighbour: 35 / 10 gives q = 3, an
    // exact half, so 4.
    return (q % 2 == 0) ? q : q + sinal;
}

bool ehDigito(char c) { return c >= '0' && c <= '9'; }
bool ehBranco(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Digits accumulate into mantissa and escala counts those after the point, so "1.5" gives mantissa
// 15, escala 1.
Fator Fator::lePrefixo(std::string_view t, std::size_t* usados) {
    std::size_t i = 0;
    while (i < t.size() && ehBranco(t[i])) ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        neg = t[i] == '-';
        ++i;
    }
    Fator f;
    bool algum = false;
    bool limite = false;  // further digits no longer fit: integer digits saturate, decimals drop
    auto acumula = [&](char c, bool decimal) {
        algum = true;
        if (limite) {
            if (!decimal) f.mantissa = kMax;
            return;
        }
        // Once the next digit could overflow or 18 decimals are held, limite is set: an integer
        // digit then pins mantissa at kMax, and later decimals are read and discarded so the text
        // is still consumed.
        if (f.mantissa > (kMax - 9) / 10 || (decimal && f.escala >= 18)) {
            limite = true;
            if (!decimal) f.mantissa = kMax;
            return;
        }
        f.mantissa = f.mantissa * 10 + (c - '0');
        if (decimal) ++f.escala;
    };
    while (i < t.size() && ehDigito(t[i])) acumula(t[i++], false);
    if (i < t.size() && t[i] == '.') {
        std::size_t j = i + 1;
        bool decimais = false;
        while (j < t.size() && ehDigito(t[j])) {
            acumula(t[j++], true);
            decimais = true;
        }
        // A lone "." with no digit on either side is not consumed; "5." consumes the point and
        // ".5" is accepted.
        if (algum || decimais) i = j;
    }
    if (!algum) {
        if (usados) *usados = 0;
        return Fator{};
    }
    // mantissa lies in 0..kMax here, so negating it cannot overflow.
    if (neg) f.mantissa = -f.mantissa;
    if (usados) *usados = i;
    return f;
}

double Fator::paraDouble() const {
    return static_cast<double>(mantissa) / std::pow(10.0, escala);
}

// Multiplied in 128 bits, so a reais value beyond about ±9.2e14 throws instead of wrapping.
Moeda Moeda::deInteiro(std::int64_t reais) { return deBruto(cabe(static_cast<i128>(reais) * Escala)); }

namespace {

// A double count of ten-thousandths rounded to a whole count.
Moeda arredondaBruto(double r, Arredondamento modo) {
    // 9.2e18 is below 2^63 (about 9.22e18), so the cast to int64 at the end stays in range.
    if (!std::isfinite(r) || !(std::fabs(r) < 9.2e18)) estouro();
    // floor rather than truncation keeps frac in [0, 1) for negatives too: r = -2.5 gives base -3,
    // frac 0.5; MeioAfastado keeps -3, and MeioPar sees -3 as odd (fmod gives -1) and takes -2.
    double base = std::floor(r);
    double frac = r - base;
    double res;
    if (frac > 0.5) {
        res = base + 1;
    } else if (frac < 0.5) {
        res = base;
    } else if (modo == Arredondamento::MeioAfastado) {
        res = r < 0 ? base : base + 1;
    } else {
        res = std::fmod(base, 2.0) == 0 ? base : base + 1;
    }
    return Moeda::deBruto(static_cast<std::int64_t>(res));
}

}  // namespace

Moeda Moeda::deDouble(double valor, Arredondamento modo) {
    // The value is scaled to ten-thousandths before rounding: 1.23456 becomes about 12345.6 and
    // rounds to 12346.
    return arredondaBruto(valor * static_cast<double>(Escala), modo);
}

// Unlike lePrefixo, the whole trimmed text must be the number; anything left after the digits
// gives nullopt.
std::optional<Moeda> Moeda::deTextoPonto(std::string_view t) {
    std::size_t i = 0, f = t.size();
    while (i < f && ehBranco(t[i])) ++i;
    while (f > i && ehBranco(t[f - 1])) --f;
    bool neg = false;
    if (i < f && (t[i] == '-' || t[i] == '+')) {
        neg = t[i] == '-';
        ++i;
    }
    i128 inteiro = 0;
    bool algum = false;
    while (i < f && ehDigito(t[i])) {
        inteiro = inteiro * 10 + (t[i++] - '0');
        algum = true;
        // Checked after each digit, so inteiro stays far inside 128 bits; the range check at the
        // end still rejects values whose scaled form leaves int64.
        if (inteiro > kMax) return std::nullopt;
    }
    i128 dec = 0;
    int casas = 0;
    bool arredondaCima = false;
    if (i < f && t[i] == '.') {
        ++i;
        while (i < f && ehDigito(t[i])) {
            algum = true;
            // Only four decimals are kept; the fifth decides whether to add one and later ones are
            // ignored. Because the sign is applied afterwards, "0.00005" gives raw 1 and
            // "-0.00005" gives -1.
            if (casas < 4) {
                dec = dec * 10 + (t[i] - '0');
                ++casas;
            } else if (casas == 4) {
                arredondaCima = t[i] >= '5';
                ++casas;
            }
            ++i;
        }
    }
    // Text with no digits ("", "-", ".") and text with characters after the number are rejected
    // here.
    if (!algum || i != f) return std::nullopt;
    // Pads to four places: "1.5" has dec 5 with casas 1 and ends as 5000.
    while (casas < 4) {
        dec *= 10;
        ++casas;
    }
    i128 v = inteiro * Escala + dec + (arredondaCima ? 1 : 0);
    if (neg) v = -v;
    if (v > kMax || v < kMin) return std::nullopt;
    return deBruto(static_cast<std::int64_t>(v));
}

double Moeda::paraDouble() const { return static_cast<double>(v_) / static_cast<double>(Escala); }

std::string Moeda::paraTextoPonto() const {
    // Works on the magnitude in 128 bits, so even the most negative count can be negated.
    i128 v = v_;
    bool neg = v < 0;
    if (neg) v = -v;
    auto inteiro = static_cast<unsigned long long>(v / Escala);
    auto dec = static_cast<int>(v % Escala);
    std::string s = neg ? "-" : "";
    s += std::to_string(inteiro);
    if (dec != 0) {
        std::string d = std::to_string(dec);
        // Left-pads to four digits before trimming: raw 12 gives "12", then "0012", so the text is
        // "0.0012".
        d.insert(0, 4 - d.size(), '0');
        while (!d.empty() && d.back() == '0') d.pop_back();
        s += '.';
        s += d;
    }
    return s;
}

Moeda Moeda::arredonda(int casas) const {
    if (casas >= 4) return *this;
    if (casas < 0) casas = 0;
    // Rounds the raw count to a multiple of 10^(4 - casas): casas 2 with raw 12345 divides by 100,
    // 123.45 goes to 123, and the result is 12300.
    i128 unidade = potencia10(4 - casas);
    i128 q = divideArredondando(v_, unidade, Arredondamento::MeioAfastado);
    return deBruto(cabe(q * unidade));
}

std::int64_t Moeda::inteiroArredondado() const {
    return static_cast<std::int64_t>(divideArredondando(v_, Escala, Arredondamento::MeioAfastado));
}

Moeda Moeda::abs() const { return v_ < 0 ? -*this : *this; }

Moeda Moeda::operator-() const {
    // The most negative count has no int64 negation.
    if (v_ == kMin) estouro();
    return deBruto(-v_);
}

Moeda& Moeda::operator+=(Moeda o) {
    v_ = cabe(static_cast<i128>(v_) + o.v_);
    return *this;
}

Moeda& Moeda::operator-=(Moeda o) {
    v_ = cabe(static_cast<i128>(v_) - o.v_);
    return *this;
}

Moeda& Moeda::operator*=(Moeda o) {
    // The product carries the scale twice; dividing once by Escala brings it back to four places:
    // 1.5 × 2 is 15000 × 20000 / 10000 = 30000.
    i128 p = static_cast<i128>(v_) * o.v_;
    v_ = cabe(divideArredondando(p, Escala, Arredondamento::MeioAfastado));
    return *this;
}

Moeda& Moeda::operator*=(std::int64_t n) {
    v_ = cabe(static_cast<i128>(v_) * n);
    return *this;
}

Moeda Moeda::vezes(const Fator& f, Arredondamento modo) const {
    i128 p = static_cast<i128>(v_) * f.mantissa;
    // The factor's own scale is divided out and rounded by modo, with a negative escala taken as
    // 0: 10 × "0.15" is 100000 × 15 / 100 = 150000, that is 15.
    int escala = f.escala < 0 ? 0 : f.escala;
    return deBruto(cabe(divideArredondando(p, potencia10(escala), modo)));
}

Moeda Moeda::divide(Moeda divisor, Arredondamento modo) const {
    // Tested before dividing, so a zero divisor raises domain_error rather than the overflow_error
    // that arredondaBruto raises for a non-finite quotient.
    if (divisor.v_ == 0) throw std::domain_error("Divisão por zero (Moeda)");
    // One double division of the raw counts: a quotient that is exactly a half
    // of a ten-thousandth is seen as such and goes to the even digit.
    double q = static_cast<double>(v_) * static_cast<double>(Escala) / static_cast<double>(divisor.v_);
    return arredondaBruto(q, modo);
}

}  // namespace velt
