#pragma once
// Fixed-point amount: a signed 64-bit count of ten-thousandths (four decimals).
// Addition, subtraction and multiplication are exact (the product rounded to
// four places, halves away from zero); division goes through double and comes
// back rounded to four places with halves to even, as the currency type did.
// Overflow throws std::overflow_error; division by zero throws std::domain_error.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velt {

enum class Arredondamento {
    MeioAfastado,  // halves away from zero (formatting with a mask, products)
    MeioPar,       // halves to the even digit (conversion from double)
};

// A decimal factor read from text with "." (rates of formulas, for instance):
// mantissa × 10^-escala, exact.
struct Fator {
    std::int64_t mantissa = 0;
    int escala = 0;  // 0..18

    // Reads the longest prefix of `texto` that forms a decimal number with "."
    // (optional sign, digits, optional "." and digits; leading blanks skipped).
    // `usados` receives the characters consumed (0 when there is no number,
    // and the factor is then 0).
    static Fator lePrefixo(std::string_view texto, std::size_t* usados = nullptr);
    double paraDouble() const;
};

class Moeda {
public:
    static constexpr std::int64_t Escala = 10000;

    constexpr Moeda() = default;
    // From a whole number of reais.
    static Moeda deInteiro(std::int64_t reais);
    // From a raw count of ten-thousandths.
    static constexpr Moeda deBruto(std::int64_t decimosDeMilesimo) {
        Moeda m;
        m.v_ = decimosDeMilesimo;
        return m;
    }
    // From a double, rounded to four places (halves to even by default, as the
    // conversion of the currency type). Throws std::overflow_error when out of range
    // or not finite.
    static Moeda deDouble(double valor, Arredondamento modo = Arredondamento::MeioPar);
    // From decimal text with "." as separator (data files, formula constants):
    // optional blanks, optional sign, digits with an optional "." part. More than
    // four decimals are rounded halves away from zero. No thousands separators,
    // no exponent. nullopt when the text is not such a number or is out of range.
    static std::optional<Moeda> deTextoPonto(std::string_view texto);

    constexpr std::int64_t bruto() const { return v_; }
    double paraDouble() const;
    // Plain decimal text with "." and the four decimals trimmed of trailing zeros
    // ("-12.5", "0", "1234.0001"); for data files, never for the user.
    std::string paraTextoPonto() const;

    // Rounded to `casas` decimals (0..4), halves away from zero.
    Moeda arredonda(int casas) const;
    // Whole units after rounding halves away from zero.
    std::int64_t inteiroArredondado() const;
    // Whole units truncated towards zero.
    std::int64_t parteInteira() const { return v_ / Escala; }

    Moeda abs() const;
    bool negativo() const { return v_ < 0; }
    bool zero() const { return v_ == 0; }

    Moeda operator-() const;
    Moeda& operator+=(Moeda o);
    Moeda& operator-=(Moeda o);
    Moeda& operator*=(Moeda o);
    Moeda& operator*=(std::int64_t n);

    friend Moeda operator+(Moeda a, Moeda b) { return a += b; }
    friend Moeda operator-(Moeda a, Moeda b) { return a -= b; }
    // Exact product rounded to four places, halves away from zero.
    friend Moeda operator*(Moeda a, Moeda b) { return a *= b; }
    friend Moeda operator*(Moeda a, std::int64_t n) { return a *= n; }
    friend Moeda operator*(std::int64_t n, Moeda a) { return a *= n; }
    // Exact product by a decimal factor, rounded to four places, halves away from zero.
    friend Moeda operator*(Moeda a, const Fator& f) { return a.vezes(f); }
    // Quotient through double, back to four places with halves to even.
    friend Moeda operator/(Moeda a, Moeda b) { return a.divide(b); }

    friend constexpr bool operator==(Moeda a, Moeda b) = default;
    friend constexpr std::strong_ordering operator<=>(Moeda a, Moeda b) = default;

    Moeda vezes(const Fator& f, Arredondamento modo = Arredondamento::MeioAfastado) const;
    Moeda divide(Moeda divisor, Arredondamento modo = Arredondamento::MeioPar) const;

private:
    std::int64_t v_ = 0;
};

}  // namespace velt
