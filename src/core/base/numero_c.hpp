#pragma once
// Decimal numbers with '.' as the point whatever the process locale: the
// windows run under the user's, where the C library's strtod reads ','.
namespace velt {

// strtod as the "C" locale reads it: blanks, sign, decimal or hexadecimal
// digits, exponent, inf and nan; `fim` receives where the number ends.
double StrtodC(const char* texto, char** fim);

}  // namespace velt
