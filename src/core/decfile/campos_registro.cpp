/*
 * Implements the character rules of record text and two number formats. Writing folds accents
 * through the two paired tables and upper-cases; reading only tests Windows-1252 codes, and
 * TestaBytesLeitura builds the reading rule for all 256 bytes once. FormataN and
 * Formata_Double_Rec turn values into field text.
 */
#include "decfile/campos_registro.hpp"

#include "base/cp1252.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"

#include <array>

namespace velt {

namespace {

// Folding table of mode 1; the comparison ignores case, so "Ÿ" folds like "ÿ".
const std::u32string kComAcento = U"ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäçèéêëìíîïñòóôõöùúûüýÿŸ";
// Same length and order as kComAcento (52 characters each): index k of one maps to index k of the
// other, and "ÿ" and "Ÿ" both fold to "y" before upper-casing.
const std::u32string kSemAcento = U"AAAAACEEEEIIIINOOOOOUUUUYaaaaaceeeeiiiinooooouuuuyyy";

bool aceitaGravacao(int b) {
    // The test runs after folding but before upper-casing, so lower-case letters (97 to 122) pass.
    return b == 32 || (b >= 38 && b <= 122 && b != 42 && b != 91 && b != 92 && b != 93);
}

bool aceitaLeitura(int b) {
    if (b < 32 || (b >= 33 && b <= 37) || b == 42 || (b >= 91 && b <= 93) || (b >= 123 && b <= 191)) return false;
    switch (b) {
        case 197: case 198: case 208: case 215: case 216: case 222: case 223:
        case 229: case 230: case 240: case 247: case 248: case 254:
            return false;
        default:
            return true;
    }
}

}  // namespace

bool TestaCaracterValido(std::string& texto, int modo) {
    if (modo == 1) {
        std::u32string t = decodificaUtf8(texto);
        bool valido = true;
        for (char32_t& c : t) {
            std::size_t k = kComAcento.find(c);
            if (k != std::u32string::npos) c = kSemAcento[k];
            // A rejected character does not stop the loop: every character is still folded and
            // upper-cased, and the text is rewritten.
            if (!aceitaGravacao(codigoCp1252(c))) valido = false;
            c = Maiuscula(c);
        }
        texto = codificaUtf8(t);
        return valido;
    }
    if (modo == 2) {
        for (char32_t c : decodificaUtf8(texto))
            if (!aceitaLeitura(codigoCp1252(c))) return false;
    }
    return true;
}

bool TestaBytesLeitura(std::string_view bytes) {
    static const std::array<bool, 256> aceitos = [] {
        std::array<bool, 256> a{};
        // Each byte is decoded and coded again before the test, so the table gives the same answer
        // as mode 2 on the decoded text.
        for (int b = 0; b < 256; ++b) a[static_cast<size_t>(b)] = aceitaLeitura(codigoCp1252(deCodigoCp1252(static_cast<unsigned char>(b))));
        return a;
    }();
    for (char b : bytes)
        if (!aceitos[static_cast<unsigned char>(b)]) return false;
    return true;
}

std::string FormataN(std::string_view texto) {
    if (Apara(texto).empty()) return "0";
    std::size_t usados = 0;
    Fator f = Fator::lePrefixo(texto, &usados);
    if (usados > 0 && f.mantissa < 0) {
        // Whole units of the absolute value, halves away from zero.
        auto mag = static_cast<unsigned long long>(-(f.mantissa + 1)) + 1;
        unsigned long long unidade = 1;
        for (int i = 0; i < f.escala; ++i) unidade *= 10;
        unsigned long long inteiro = mag / unidade;
        if ((mag % unidade) * 2 >= unidade) ++inteiro;
        return std::to_string(inteiro);
    }
    // Positive numbers and texts that do not start with a number come back unchanged, blanks
    // included.
    return std::string(texto);
}

std::string Formata_Double_Rec(Moeda valor) {
    if (valor.negativo()) return std::string(15, '0');
    std::string s = Formata(valor, "###########0.00");
    // Shorter text is padded with blanks on the right, and longer text is cut to 15.
    if (s.size() < 15) s.append(15 - s.size(), ' ');
    return s.substr(0, 15);
}

}  // namespace velt
