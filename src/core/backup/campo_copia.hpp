#pragma once
// One column of a backup line: its width by kind and its text, both ways.
// Numbers fill the width with leading zeros, a negative one is "-" followed by
// width - 1 digits; 16-bit integers, single and double precision are scaled by
// 10000. Currency columns are written like double precision, as their exact
// count of ten-thousandths, and read back to the same amount.
#include "store/banco.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace velt {

// A column whose kind the copy does not handle, or a value that does not fit.
struct ErroCampoCopia : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Width in the line; 0 for a kind the copy does not handle.
int LarguraCampoCopia(const Coluna& c);

// " Campo: " + name + "  Tipo: " + type number + "  sem tratamento."
std::string TextoCampoSemTratamento(const Coluna& c);

// The column's text in Windows-1252, exactly LarguraCampoCopia(c) bytes.
// Throws ErroCampoCopia when the number does not fit the width.
std::string CodificaCampoCopia(const Coluna& c, const Valor& v);
// The same text appended to `destino`.
void AcrescentaCampoCopia(std::string& destino, const Coluna& c, const Valor& v);

// The stored number of a numeric field (sign and digits, blanks around allowed).
// Throws ErroCampoCopia when the field is not a number.
std::int64_t NumeroCampoCopia(std::string_view campo);

// A numeric field as the column's value: yes/no 1 or 0, byte and long as read,
// 16-bit rounded after the scale; currency, single and double (amounts) exact, as
// the count of ten-thousandths that the field holds.
Valor ValorNumericoCopia(const Coluna& c, std::string_view campo);

}  // namespace velt
