/*
 * Text helpers that decode UTF-8 into UTF-32 when they must count or compare characters, then
 * encode back, so positions are per character. PosicaoTexto and TraduzCaracteres report bad
 * arguments through Interacao::mostra with the given title and return an empty result. Case
 * mapping is a fixed table over ASCII, the Latin-1 letters and a few listed code points.
 */
#include "base/texto.hpp"

#include <algorithm>

#include "base/cp1252.hpp"
#include "base/interacao.hpp"

namespace velt {

namespace {

constexpr const char* kParametroInvalido = "Parâmetro Inválido";

}  // namespace

std::string IncluiBarra(std::string_view caminho) {
    std::string r(caminho);
    // An empty path becomes "/".
    if (r.empty() || r.back() != '/') r += '/';
    return r;
}

std::string RetiraBarra(std::string_view caminho) {
    std::string r(caminho);
    // Removes one slash only: "a//" gives "a/".
    if (!r.empty() && r.back() == '/') r.pop_back();
    return r;
}

std::string RetiraCaracter(std::string_view texto, std::string_view caractere) {
    std::u32string c = decodificaUtf8(caractere);
    // An empty or multi-character `caractere` leaves the text as is rather than removing a
    // substring.
    if (c.size() != 1) return std::string(texto);
    std::u32string t = decodificaUtf8(texto);
    std::u32string r;
    r.reserve(t.size());
    for (char32_t x : t)
        if (x != c[0]) r += x;
    return codificaUtf8(r);
}

std::optional<int> PosicaoTexto(std::string_view texto, std::string_view parte, int direcao, Interacao& ui,
                                const std::string& titulo) {
    std::u32string t = decodificaUtf8(texto);
    std::u32string p = decodificaUtf8(parte);
    // Limits are counted in characters after decoding, so 255 accented letters still pass.
    if (t.empty() || p.empty() || p.size() > t.size() || t.size() > 255 || direcao < 1 || direcao > 2) {
        ui.mostra(kParametroInvalido, Botoes::OkErro, titulo);
        return std::nullopt;
    }
    std::size_t pos = direcao == 1 ? t.find(p) : t.rfind(p);
    // find gives a 0-based index; adding one leaves 0 free for "not found": "bc" in "abcabc" gives
    // 2 forward and 5 backward.
    return pos == std::u32string::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string TraduzCaracteres(std::string_view texto, std::string_view origem, std::string_view destino,
                             int primeira, int ultima, Interacao& ui, const std::string& titulo) {
    std::u32string t = decodificaUtf8(texto);
    std::u32string o = decodificaUtf8(origem);
    std::u32string d = decodificaUtf8(destino);
    // Both bounds 0 are expanded only for non-empty text, so empty text still fails the check
    // below.
    if (primeira == 0 && ultima == 0 && !t.empty()) {
        primeira = 1;
        ultima = static_cast<int>(t.size());
    }
    if (t.empty() || o.empty() || ultima < primeira || primeira <= 0 || ultima <= 0 ||
        static_cast<std::size_t>(ultima) > t.size()) {
        ui.mostra(kParametroInvalido, Botoes::OkErro, titulo);
        return {};
    }
    std::u32string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        auto pos = static_cast<int>(i) + 1;
        // Only the first match in origem counts; a match past the end of destino drops the
        // character, so origem "ab" with destino "x" turns "abc" into "xc".
        std::size_t k = (pos >= primeira && pos <= ultima) ? o.find(t[i]) : std::u32string::npos;
        if (k == std::u32string::npos)
            r += t[i];
        else if (k < d.size())
            r += d[k];
    }
    return codificaUtf8(r);
}

char32_t Maiuscula(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // The Latin-1 letter block shifts by 32 as ASCII does, except 0xF7; the few letters outside it
    // are listed one by one.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    switch (c) {
        case 0xFF: return 0x178;  // ÿ
        case 0x161: return 0x160;  // š
        case 0x153: return 0x152;  // œ
        case 0x17E: return 0x17D;  // ž
        default: return c;
    }
}

char32_t Minuscula(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    switch (c) {
        case 0x178: return 0xFF;
        case 0x160: return 0x161;
        case 0x152: return 0x153;
        case 0x17D: return 0x17E;
        default: return c;
    }
}

namespace {

// Each character of `texto` through `troca`; plain ASCII text is changed byte by byte.
std::string trocaCaracteres(std::string_view texto, char32_t (*troca)(char32_t)) {
    // The mappings send ASCII to ASCII, so pure ASCII text is changed in place without decoding;
    // any byte of 0x80 or above sends the whole text through UTF-32.
    if (std::all_of(texto.begin(), texto.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; })) {
        std::string r(texto);
        for (char& b : r) b = static_cast<char>(troca(static_cast<unsigned char>(b)));
        return r;
    }
    std::u32string t = decodificaUtf8(texto);
    for (char32_t& c : t) c = troca(c);
    return codificaUtf8(t);
}

}  // namespace

std::string Maiusculas(std::string_view texto) { return trocaCaracteres(texto, Maiuscula); }

std::string Minusculas(std::string_view texto) { return trocaCaracteres(texto, Minuscula); }

// Only spaces are trimmed, not tabs; the result is a view into the storage of `t`.
std::string_view Apara(std::string_view t) {
    std::size_t i = 0, f = t.size();
    while (i < f && t[i] == ' ') ++i;
    while (f > i && t[f - 1] == ' ') --f;
    return t.substr(i, f - i);
}

std::string TextoVisivel(std::string_view t, bool mantemQuebras) {
    std::string r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        // A C0 code c becomes "^" followed by c + 0x40: ESC (0x1B) gives "^[".
        if (c < 0x20) {
            if (mantemQuebras && (c == '\n' || c == '\r' || c == '\t')) r += static_cast<char>(c);
            else (r += '^') += static_cast<char>(c + 0x40);
        } else if (c == 0x7F) {
            r += "^?";
        } else if (c == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(t[i + 1]) <= 0x9F) {
            r += "^" + std::to_string(static_cast<unsigned char>(t[++i]));  // C1 control, as its code
        } else {
            // Every other byte, including the other bytes of a multibyte character, is copied
            // unchanged.
            r += static_cast<char>(c);
        }
    }
    return r;
}

bool SoDigitos(std::string_view texto) {
    // Empty text gives false.
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace velt
