/*
 * Applies the rule of a field class to each typed code point; the two helpers give the character
 * sets of classes 2 to 4.
 */
#include "base/tecla.hpp"

#include "base/cp1252.hpp"

namespace velt {

namespace {

bool letraOuDigitoOuBranco(char32_t c) {
    // Folding ASCII lower case to upper lets one range cover both cases; letters outside ASCII do
    // not count.
    if (c >= U'a' && c <= U'z') c -= 32;
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || c == U' ';
}

bool textoLivreAceita(char32_t c) {
    int b = codigoCp1252(c);
    if (b < 0) return false;
    // Class 2 judges the Windows-1252 byte: the ranges here and the single codes listed below are
    // refused, and every other byte passes.
    if (b < 32 || (b >= 33 && b <= 37) || b == 42 || (b >= 91 && b <= 96) || (b >= 123 && b <= 191)) return false;
    switch (b) {
        case 197: case 198: case 208: case 209: case 215: case 216: case 221: case 222: case 223:
        case 229: case 230: case 240: case 241: case 247: case 248: case 253: case 254: case 255:
            return false;
        default:
            return true;
    }
}

}  // namespace

char32_t FiltraTecla(char32_t c, std::string_view classe, bool decimais, bool sinal, bool tecladoNumerico) {
    // Tested before the class, so a field of any class can still delete.
    if (c == 8) return c;
    if (classe == "1") {
        if ((c >= U'0' && c <= U'9') || c == U' ') return c;
        if (decimais && c == U',') return c;
        if (decimais && c == U'.') return tecladoNumerico ? U',' : U'.';
        if (sinal && c == U'-') return c;
        return 0;
    }
    if (classe == "2") return textoLivreAceita(c) ? c : 0;
    if (classe == "3") return letraOuDigitoOuBranco(c) ? c : 0;
    if (classe == "4") {
        if (letraOuDigitoOuBranco(c) || c == U'-' || c == U'.' || c == U'_' || c == U'@') return c;
        return 0;
    }
    return c;
}

}  // namespace velt
