/*
 * Converts text between UTF-8 and the Windows-1252 code page. Codes below 0x80 and from 0xA0 to
 * 0xFF stand for the code point of the same number; the 32 codes between use the kFaixa80 table,
 * in both directions. decodificaUtf8 turns UTF-8 into code points, with U+FFFD for each malformed
 * byte, and acrescentaUtf8 encodes one code point.
 */
#include "base/cp1252.hpp"

#include <array>

namespace velt {

namespace {

// Characters of the codes 0x80..0x9F; the undefined ones map to the control
// character of the same number.
constexpr std::array<char32_t, 32> kFaixa80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// A character outside the two ranges is looked up in the 32 table entries; -1 means the code page
// has no byte for it.
int codigoCp1252(char32_t c) {
    // 'é' (U+00E9) gives byte 0xE9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kFaixa80.size(); ++i)
        if (kFaixa80[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

char32_t deCodigoCp1252(unsigned char b) {
    // Only 0x80..0x9F go through the table; every other byte is its own code point.
    if (b >= 0x80 && b < 0xA0) return kFaixa80[b - 0x80];
    return b;
}

std::string utf8ParaCp1252(std::string_view utf8, char substituto) {
    std::string r;
    r.reserve(utf8.size());
    for (char32_t c : decodificaUtf8(utf8)) {
        int b = codigoCp1252(c);
        // A character the code page lacks becomes one `substituto` byte, so the output has one
        // byte per character.
        r += b < 0 ? substituto : static_cast<char>(static_cast<unsigned char>(b));
    }
    return r;
}

std::string cp1252ParaUtf8(std::string_view bytes) {
    std::string r;
    // Extra room for bytes that take more than one UTF-8 byte.
    r.reserve(bytes.size() + bytes.size() / 4);
    for (char b : bytes) acrescentaUtf8(r, deCodigoCp1252(static_cast<unsigned char>(b)));
    return r;
}

std::u32string decodificaUtf8(std::string_view s) {
    std::u32string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            r += b0;
            ++i;
            continue;
        }
        int n;
        char32_t c;
        char32_t minimo;
        // The lead byte gives the count of continuation bytes and the smallest value that count
        // may encode, which rejects overlong forms.
        if ((b0 & 0xE0) == 0xC0) {
            n = 1, c = b0 & 0x1F, minimo = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            n = 2, c = b0 & 0x0F, minimo = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            n = 3, c = b0 & 0x07, minimo = 0x10000;
        } else {
            // A stray continuation byte or a lead byte from 0xF8 up gives U+FFFD and consumes one
            // byte.
            r += 0xFFFD;
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            std::size_t j = i + static_cast<std::size_t>(k);
            if (j >= s.size()) {
                ok = false;
                break;
            }
            auto b = static_cast<unsigned char>(s[j]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // "C3 A9": c starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
            c = (c << 6) | (b & 0x3F);
        }
        // Overlong forms, values beyond U+10FFFF and surrogates give U+FFFD; only the lead byte is
        // consumed, so the bytes after it are read again.
        if (!ok || c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            r += 0xFFFD;
            ++i;
            continue;
        }
        r += c;
        i += static_cast<std::size_t>(n) + 1;
    }
    return r;
}

// 0xE9 encodes as 0xC3 0xA9, and U+20AC as 0xE2 0x82 0xAC.
void acrescentaUtf8(std::string& d, char32_t c) {
    if (c < 0x80) {
        d += static_cast<char>(c);
    } else if (c < 0x800) {
        d += static_cast<char>(0xC0 | (c >> 6));
        d += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        d += static_cast<char>(0xE0 | (c >> 12));
        d += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        d += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        d += static_cast<char>(0xF0 | (c >> 18));
        d += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        d += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        d += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // A value beyond U+10FFFF is written as U+FFFD.
        acrescentaUtf8(d, 0xFFFD);
    }
}

std::string codificaUtf8(std::u32string_view t) {
    std::string r;
    r.reserve(t.size());
    for (char32_t c : t) acrescentaUtf8(r, c);
    return r;
}

// Counts code points; each malformed byte counts as one character.
std::size_t contaCaracteres(std::string_view utf8) { return decodificaUtf8(utf8).size(); }

}  // namespace velt
