#include "print/pagina.hpp"

namespace velt {

int ContaCaracteres(const std::string& texto) {
    int n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// A column is 6 points; a character of the fixed-pitch font is 0.6 of its size.
double LarguraTexto(const std::string& texto, int tamanho) { return ContaCaracteres(texto) * tamanho * 0.1; }

// Ascent and descent of the fixed-pitch font together are 1.1328 em; a unit is 12 points.
double AlturaLinha(int tamanho) { return tamanho * 1.1328 / 12.0; }

}  // namespace velt
