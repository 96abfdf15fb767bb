#pragma once
// Key filter of the data-entry fields.
#include <string_view>

namespace velt {

// Filters one typed character (a Unicode code point) for a field of the given
// class ("1" numbers, "2" free text, "3" letters and digits, "4" as "3" plus
// "-", ".", "_" and "@"; any other class lets everything through). Returns the
// character to insert, possibly changed, or 0 when the key is dropped.
// Backspace (8) always passes. Class "2" judges a character by its Windows-1252
// code; a character without one is dropped.
// In numbers with decimals a "." typed on the numeric keypad is the decimal
// comma and becomes ","; from the main keyboard it is the thousands separator
// of "30.000,00" and passes unchanged (the whole text is checked when confirmed).
char32_t FiltraTecla(char32_t codigo, std::string_view classe, bool decimais, bool sinal,
                     bool tecladoNumerico = true);

}  // namespace velt
