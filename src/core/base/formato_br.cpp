/*
 * Turns Moeda and integer values into text through numeric patterns or text masks, and reads
 * Brazilian-style numbers and dates back. For numbers, analisa turns the pattern into a
 * PadraoNumerico, and formataNumero scales a 128-bit magnitude given with a decimal scale (4 for a
 * Moeda's raw value, 0 for an integer). It then rounds, pads, groups and assembles prefix, sign
 * and suffix. Text masks go through FormataTexto, which works on decoded code points so that each
 * placeholder takes one character. LeNumeroBR rewrites typed text as a dot-decimal string for
 * Moeda::deTextoPonto, and LeValorDigitado also checks the thousands grouping first.
 */
#include "base/formato_br.hpp"

#include <algorithm>
#include <vector>

#include "base/cp1252.hpp"
#include "base/texto.hpp"

namespace velt {

namespace {

using u128 = unsigned __int128;

// minInteiros counts the '0's in the integer part, casas counts the decimal placeholders, and
// casasObrigatorias is the position of the last '0' among them, so any '#' before that '0' is
// required too.
struct PadraoNumerico {
    std::string prefixo;
    std::string sufixo;
    int minInteiros = 0;
    bool agrupa = false;
    int casas = 0;
    int casasObrigatorias = 0;
    bool percentual = false;
};

PadraoNumerico analisa(std::string_view p) {
    PadraoNumerico r;
    // A literal before any digit goes to the prefix; the first literal after a digit moves to
    // Depois, and from then on digits and '.' are literal suffix text.
    enum { Antes, Inteiros, Decimais, Depois } estado = Antes;
    auto literal = [&](char c) {
        if (estado == Antes) {
            r.prefixo += c;
        } else {
            estado = Depois;
            r.sufixo += c;
        }
    };
    for (std::size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        switch (c) {
            case '\\':
                if (i + 1 < p.size()) literal(p[++i]);
                break;
            // '%' only sets the flag; it is not copied into prefix or suffix.
            case '%':
                r.percentual = true;
                break;
            case '#':
            case '0':
                if (estado == Antes || estado == Inteiros) {
                    estado = Inteiros;
                    if (c == '0') ++r.minInteiros;
                } else if (estado == Decimais) {
                    ++r.casas;
                    if (c == '0') r.casasObrigatorias = r.casas;
                } else {
                    literal(c);
                }
                break;
            // ',' marks grouping only in the integer part and is ignored elsewhere.
            case ',':
                if (estado == Antes || estado == Inteiros) {
                    estado = Inteiros;
                    r.agrupa = true;
                }
                break;
            case '.':
                if (estado == Antes || estado == Inteiros)
                    estado = Decimais;
                else
                    literal(c);
                break;
            default:
                literal(c);
                break;
        }
    }
    // For example, "0.00%" leaves an empty suffix, which becomes " %".
    if (r.percentual) {
        std::string_view s = Apara(r.sufixo);
        r.sufixo = std::string(s) + " %";
    }
    return r;
}

// casas is capped at 20 and escala is 0 or 4, so the largest power needed is 10^20, well within
// 128 bits.
u128 potencia10(int n) {
    u128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Digits come out least significant first and are inserted at the front.
std::string paraTexto(u128 v) {
    if (v == 0) return "0";
    std::string s;
    while (v > 0) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return s;
}

// |valor| = magnitude × 10^-escala.
std::string formataNumero(u128 magnitude, int escala, bool negativo, std::string_view padrao) {
    PadraoNumerico p = analisa(padrao);
    // Decimals past the twentieth are zeros of any amount: they are written, not
    // computed (10^casas would overflow).
    const int casas = std::min(p.casas, 20);
    u128 digitos;
    // Example with raw 12345 (1.2345), escala 4 and "0.00": d = 100, digitos = 123, and the
    // remainder 45 gives 90 < 100, so the result is "1,23". With raw 12350, 50 × 2 = 100 rounds up
    // to 124. The magnitude has no sign, so halves round away from zero.
    if (casas >= escala) {
        digitos = magnitude * potencia10(casas - escala);
    } else {
        u128 d = potencia10(escala - casas);
        digitos = magnitude / d;
        if ((magnitude % d) * 2 >= d) ++digitos;
    }
    // A value that rounds to zero, such as -0.001 with two decimals, shows no minus sign.
    if (digitos == 0) negativo = false;
    u128 unidade = potencia10(casas);
    u128 inteiro = digitos / unidade;
    u128 fracao = digitos % unidade;

    // A zero integer part is empty unless the pattern has '0's: 0.5 with "#.00" gives ",50".
    std::string sInt = inteiro == 0 ? std::string() : paraTexto(inteiro);
    if (static_cast<int>(sInt.size()) < p.minInteiros) sInt.insert(0, p.minInteiros - sInt.size(), '0');
    // A dot goes before each position whose remaining count is a multiple of three: 1234567 gives
    // "1.234.567".
    if (p.agrupa && sInt.size() > 3) {
        std::string g;
        std::size_t n = sInt.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) g += '.';
            g += sInt[i];
        }
        sInt = g;
    }
    std::string sFrac;
    // The fraction is left-padded to casas digits, then padded with zeros for decimals past the
    // twentieth. Trailing zeros beyond the required ones are trimmed: 1.5 with "0.0#" gives "50",
    // then "5", so the result is "1,5".
    if (p.casas > 0) {
        sFrac = paraTexto(fracao);
        sFrac.insert(0, casas - sFrac.size(), '0');
        sFrac.append(p.casas - casas, '0');
        while (static_cast<int>(sFrac.size()) > p.casasObrigatorias && sFrac.back() == '0') sFrac.pop_back();
    }
    std::string r;
    // The minus sign goes before the prefix.
    if (negativo) r += '-';
    r += p.prefixo;
    r += sInt;
    if (!sFrac.empty()) {
        r += ',';
        r += sFrac;
    }
    r += p.sufixo;
    return r;
}

// One mask position: a placeholder ('@' or '&') or a literal character.
struct Marca {
    enum Tipo { Arroba, EComercial, Literal } tipo;
    char32_t c = 0;
};

}  // namespace

std::string Formata(Moeda valor, std::string_view padrao) {
    // With a text mask the number is first written as text with ',' replacing '.', and then
    // masked.
    if (MascaraTexto(padrao)) {  // the number as plain text ("12,5"), then the mask
        std::string t = valor.paraTextoPonto();
        for (char& c : t)
            if (c == '.') c = ',';
        return FormataTexto(t, padrao);
    }
    std::int64_t b = valor.bruto();
    // Negation is done in 128 bits so that the magnitude of the most negative int64 still fits.
    u128 mag = b < 0 ? static_cast<u128>(-(static_cast<__int128>(b))) : static_cast<u128>(b);
    return formataNumero(mag, 4, b < 0, padrao);
}

std::string Formata(std::int64_t valor, std::string_view padrao) {
    if (MascaraTexto(padrao)) return FormataTexto(std::to_string(valor), padrao);
    u128 mag = valor < 0 ? static_cast<u128>(-(static_cast<__int128>(valor))) : static_cast<u128>(valor);
    return formataNumero(mag, 0, valor < 0, padrao);
}

std::string FormataTexto(std::string_view texto, std::string_view mascara) {
    std::u32string m = decodificaUtf8(mascara);
    std::u32string t = decodificaUtf8(texto);
    std::vector<Marca> marcas;
    bool daEsquerda = false;
    int caixa = 0;  // -1 lower, 1 upper
    for (std::size_t i = 0; i < m.size(); ++i) {
        char32_t c = m[i];
        if (c == U'\\') {
            if (i + 1 < m.size()) marcas.push_back({Marca::Literal, m[++i]});
        } else if (c == U'@') {
            marcas.push_back({Marca::Arroba, 0});
        } else if (c == U'&') {
            marcas.push_back({Marca::EComercial, 0});
        } else if (c == U'!') {
            daEsquerda = true;
        } else if (c == U'<') {
            caixa = -1;
        } else if (c == U'>') {
            caixa = 1;
        } else {
            marcas.push_back({Marca::Literal, c});
        }
    }
    // Case changes apply to the whole text before placement; literal characters of the mask keep
    // their own case.
    for (char32_t& c : t) c = caixa > 0 ? Maiuscula(c) : caixa < 0 ? Minuscula(c) : c;

    std::u32string r;
    // Left fill gives placeholders the text in order. An '@' left without text shows a blank and a
    // '&' shows nothing, and text beyond the placeholders goes at the end.
    if (daEsquerda) {
        std::size_t k = 0;
        for (const Marca& mk : marcas) {
            if (mk.tipo == Marca::Literal) {
                r += mk.c;
            } else if (k < t.size()) {
                r += t[k++];
            } else if (mk.tipo == Marca::Arroba) {
                r += U' ';
            }
        }
        r.append(t, k, std::u32string::npos);
    } else {
        // Right fill walks the marks backwards, so the last character lands on the last
        // placeholder, and text left over goes in front. For example, "123" gives "  123" with
        // "@@@@@", and "123" with "&&&&&".
        std::size_t resta = t.size();
        for (auto it = marcas.rbegin(); it != marcas.rend(); ++it) {
            if (it->tipo == Marca::Literal) {
                r.insert(r.begin(), it->c);
            } else if (resta > 0) {
                r.insert(r.begin(), t[--resta]);
            } else if (it->tipo == Marca::Arroba) {
                r.insert(r.begin(), U' ');
            }
        }
        r.insert(0, t, 0, resta);
    }
    return codificaUtf8(r);
}

std::string FormataMascara(std::string_view valor, std::string_view mascara) {
    // An empty mask returns the text, a text mask formats it as text, and any other mask is read
    // as a number.
    if (mascara.empty()) return std::string(valor);
    if (MascaraTexto(mascara)) return FormataTexto(valor, mascara);
    std::optional<Moeda> v = LeNumeroBR(valor);
    if (!v) return std::string(valor);
    return Formata(*v, mascara);
}

std::optional<Moeda> LeNumeroBR(std::string_view texto) {
    std::string_view t = Apara(texto);
    if (!t.empty() && t.back() == '%') t = Apara(t.substr(0, t.size() - 1));
    std::size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        neg = t[i] == '-';
        ++i;
    }
    // Builds a dot-decimal text, for example "-1.234,5" becomes "-1234.5". A '.' in the integer
    // part is skipped wherever it stands, so "3.5" reads as 35; the grouping is checked only by
    // LeValorDigitado.
    std::string ponto = neg ? "-" : "";
    bool algum = false;
    for (; i < t.size() && t[i] != ','; ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            ponto += c;
            algum = true;
        } else if (c != '.') {
            return std::nullopt;
        }
    }
    if (i < t.size()) {  // ','
        ponto += '.';
        for (++i; i < t.size(); ++i) {
            char c = t[i];
            if (c < '0' || c > '9') return std::nullopt;
            ponto += c;
            algum = true;
        }
    }
    // Text with no digit at all, such as "", "-" or ",", is not a number; ",5" is accepted with an
    // empty integer part.
    if (!algum) return std::nullopt;
    return Moeda::deTextoPonto(ponto);
}

bool ParteInteiraBR(std::string_view s) {
    const auto digitos = [](std::string_view d) {
        return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // For "1.234.567" the first dot is at 1, and the loop checks ".234" at 1 and ".567" at 5, then
    // stops at 9. For "30.00", p + 4 = 6 passes the end, so it fails.
    const size_t primeiro = s.find('.');
    if (primeiro == std::string_view::npos) return digitos(s);
    if (primeiro == 0 || primeiro > 3 || !digitos(s.substr(0, primeiro))) return false;
    for (size_t p = primeiro; p < s.size(); p += 4)
        if (s[p] != '.' || p + 4 > s.size() || !digitos(s.substr(p + 1, 3))) return false;
    return true;
}

std::optional<Moeda> LeValorDigitado(std::string_view texto) {
    std::string_view t = Apara(texto);
    if (!t.empty() && t.back() == '%') t = Apara(t.substr(0, t.size() - 1));
    // The sign is dropped only for the grouping check; LeNumeroBR still receives the full text.
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    if (!ParteInteiraBR(t.substr(0, t.find(',')))) return std::nullopt;
    return LeNumeroBR(texto);
}

std::string_view SemZerosAEsquerda(std::string_view digitos) {
    // Both an empty text and one made only of zeros give an empty view.
    const size_t i = digitos.find_first_not_of('0');
    return i == std::string_view::npos ? std::string_view() : digitos.substr(i);
}

bool MascaraData(std::string_view m) { return m == "@@/@@/@@@@" || m.starts_with("@@/@@/"); }
bool MascaraPercentual(std::string_view m) { return m.find('%') != std::string_view::npos; }
bool MascaraTexto(std::string_view m) { return !m.empty() && m.front() == '@'; }

std::string DataParaTela(std::string_view ddmmaaaa) {
    // A blank date stays empty rather than showing the mask's slashes with blanks.
    if (Apara(ddmmaaaa).empty()) return {};
    return FormataTexto(ddmmaaaa, "@@/@@/@@@@");
}

std::optional<std::string> DataDeTela(std::string_view texto) {
    std::string r;
    // Slashes are dropped wherever they stand; any other non-digit rejects the text.
    for (char c : Apara(texto)) {
        if (c == '/') continue;
        if (c < '0' || c > '9') return std::nullopt;
        r += c;
    }
    if (r.size() != 8) return std::nullopt;
    return r;
}

int NumeroMes(std::string_view mm) {
    const std::string_view a = Apara(mm);
    if (a.empty() || a.size() > 2 || !std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return a.size() == 1 ? a[0] - '0' : (a[0] - '0') * 10 + (a[1] - '0');
}

int MesDeDiaMes(std::string_view ddmm) {
    if (ddmm.size() < 4) return 0;
    const std::string_view mm = ddmm.substr(2, 2);
    // The two characters must contain no blanks, so "31 1" gives 0 even though NumeroMes would
    // accept " 1".
    return mm == Apara(mm) ? NumeroMes(mm) : 0;
}

std::string TextoSimNao(std::string_view indicador) { return Apara(indicador) == "1" ? "SIM" : "NÃO"; }

}  // namespace velt
