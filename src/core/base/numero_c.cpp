/*
 * Builds one "C" numeric locale on first use and reuses it for every strtod_l call.
 */
#include "base/numero_c.hpp"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace velt {

double StrtodC(const char* texto, char** fim) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(texto, fim, c);
}

}  // namespace velt
