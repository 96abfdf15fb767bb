#pragma once
// Character rule and number fields of the declaration file records.
#include <string>
#include <string_view>

#include "base/moeda.hpp"

namespace velt {

// Mode 1 (writing): folds accented letters to their plain forms, accepts the text
// only when every character is the blank or a code from 38 to 122 other than "*",
// "[", "\" and "]", and puts the text in upper case (also when it is rejected).
// Mode 2 (reading): only tests, rejecting the codes below 32, 33 to 37, 42, 91 to
// 93, 123 to 191, 197, 198, 208, 215, 216, 222, 223, 229, 230, 240, 247, 248 and
// 254. Codes are Windows-1252; a character without such a code is rejected.
// Any other mode accepts the text unchanged.
bool TestaCaracterValido(std::string& texto, int modo);
// Mode 2 of TestaCaracterValido on the text that the Windows-1252 `bytes` encode.
bool TestaBytesLeitura(std::string_view bytes);

// A text that reads as a negative number becomes its absolute value as a whole
// number ("-3" → "3"); an empty or blank text becomes "0"; any other text is kept.
std::string FormataN(std::string_view texto);

// A 15-character amount field: fifteen "0" for a negative amount, otherwise the
// amount with two decimals and "," and no thousands separator, left-justified and
// space-filled.
std::string Formata_Double_Rec(Moeda valor);

}  // namespace velt
