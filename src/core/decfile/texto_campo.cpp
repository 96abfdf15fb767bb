/*
 * Pads and cuts UTF-8 texts to a width counted in characters, and reads a yes/no value. Every
 * padder goes through preenche; CampoFixo adds a cut made on decoded characters, and CampoZeros
 * trims and zero-fills digit texts before handing the result to CampoFixo.
 */
#include "decfile/texto_campo.hpp"

#include "base/cp1252.hpp"
#include "base/texto.hpp"

#include <algorithm>

namespace velt {

namespace {

// Characters of a UTF-8 text, with a fast path for plain ASCII.
std::size_t caracteres(std::string_view t) {
    // Any byte of 0x80 or above sends the text to the full UTF-8 count; otherwise bytes and
    // characters are the same.
    for (unsigned char c : t)
        if (c >= 0x80) return contaCaracteres(t);
    return t.size();
}

std::string preenche(std::string_view texto, int largura, char com, bool aEsquerda) {
    const std::size_t n = caracteres(texto);
    // A negative width behaves as zero, so the text comes back unchanged.
    const auto l = static_cast<std::size_t>(std::max(largura, 0));
    // Example: "ab" with width 5 and '0' on the left gives "000ab"; a text already at or over the
    // width is returned whole.
    if (n >= l) return std::string(texto);
    std::string r;
    r.reserve(texto.size() + (l - n));
    if (aEsquerda) r.append(l - n, com);
    r.append(texto);
    if (!aEsquerda) r.append(l - n, com);
    return r;
}


}  // namespace

std::string AlinhaEsquerda(std::string_view texto, int largura) { return preenche(texto, largura, ' ', false); }
std::string AlinhaDireita(std::string_view texto, int largura) { return preenche(texto, largura, ' ', true); }
std::string ZerosEsquerda(std::string_view texto, int largura) { return preenche(texto, largura, '0', true); }

std::string CampoFixo(std::string_view texto, int largura) {
    const auto l = static_cast<std::size_t>(std::max(largura, 0));
    if (caracteres(texto) <= l) return preenche(texto, largura, ' ', false);
    // The cut is made on decoded characters, so a multi-byte character is never split.
    std::u32string u = decodificaUtf8(texto);
    u.resize(l);
    return codificaUtf8(u);
}

std::string CampoZeros(std::string_view texto, int largura) {
    std::string_view t = Apara(texto);
    // Example: " 7 " with width 2 is trimmed to "7" and gives "07"; "A1" is not all digits and is
    // only fitted by CampoFixo.
    return CampoFixo(SoDigitos(t) ? ZerosEsquerda(t, largura) : std::string(t), largura);
}

bool ValorVerdadeiro(const Valor& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return *i != 0;
    if (const auto* d = std::get_if<double>(&v)) return *d != 0.0;
    if (const auto* m = std::get_if<Moeda>(&v)) return !m->zero();
    if (const auto* s = std::get_if<std::string>(&v)) {
        // Trimmed and upper-cased first, so " true " counts as true.
        const std::string t = Maiusculas(Apara(*s));
        return t == "-1" || t == "1" || t == "TRUE" || t == "VERDADEIRO";
    }
    return false;
}

}  // namespace velt
