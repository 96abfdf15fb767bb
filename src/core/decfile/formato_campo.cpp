/*
 * Converts single field values to and from the fixed-width text of the declaration records, driven
 * by a numeric format code. The kRegras table pairs each code with one writer and one reader.
 * FormataCampoKVB and ConverteCampo look the code up there and mark a code with no rule as not
 * handled. Writers pad, align or zero-fill the value, scale amounts to whole units rounding halves
 * away from zero, and put a minus before negatives. Readers classify the text with TipoConteudo,
 * reject content the code does not allow, and turn the text back into amounts or UTF-8 text, most
 * of them marking the result for a domain check.
 */
#include "decfile/formato_campo.hpp"

#include "base/cp1252.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"
#include "decfile/texto_campo.hpp"
#include "store/codigos_mensagem.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace velt {

namespace {

// ---- writing ----------------------------------------------------------------

std::string aparado(const Valor& v) {
    // Only text is trimmed; numbers and null go through textoDe as they are.
    if (const auto* s = std::get_if<std::string>(&v)) return std::string(Apara(*s));
    return textoDe(v);
}

bool vazio(const Valor& v) {
    if (ehNulo(v)) return true;
    if (const auto* s = std::get_if<std::string>(&v)) return Apara(*s).empty();
    return false;  // a number is never empty
}

std::optional<Moeda> montante(const Valor& v) {
    // Numbers go straight to MontanteDe. Text and null are tried first as a dot-decimal amount and
    // then through LeNumeroBR.
    if (!std::holds_alternative<std::string>(v) && !ehNulo(v)) return MontanteDe(v);
    const std::string t = aparado(v);
    if (auto m = Moeda::deTextoPonto(t)) return m;
    return LeNumeroBR(t);
}

// value × fator rounded to whole units (halves away from zero), in 128 bits so the
// widest amounts of the tables never overflow.
long long inteiroVezes(const Valor& v, std::int64_t fator) {
    auto m = montante(v);
    // A value that parses under neither form is written as 0.
    return m ? static_cast<long long>(UnidadesVezes(*m, fator)) : 0;
}

// This gives the magnitude only; the two callers below add the sign.
std::string digitos(long long n) { return std::to_string(n < 0 ? -n : n); }

// Negative: "-" and the absolute value zero-filled to the whole width (one character more).
std::string zerosComSinalExcedente(long long n, int largura) {
    // Example: n = -123 with width 5 gives "-00123", which is six characters.
    std::string r = ZerosEsquerda(digitos(n), largura);
    return n < 0 ? "-" + r : r;
}

// Negative: "-" and the absolute value zero-filled to width − 1.
std::string zerosComSinalInterno(long long n, int largura) {
    // Example: n = -123 with width 5 gives "-0123", which stays five characters.
    return n < 0 ? "-" + ZerosEsquerda(digitos(n), largura - 1) : ZerosEsquerda(digitos(n), largura);
}

bool soZeros(std::string_view t) { return t.find_first_not_of('0') == std::string_view::npos; }

struct Escrita {
    const Valor& valor;
    int largura;
    bool excecaoLogica;
    // A negative width gives an empty string.
    std::string zeros() const { return std::string(static_cast<size_t>(std::max(largura, 0)), '0'); }
};

using Grava = std::string (*)(const Escrita&);

std::string gNada(const Escrita&) { return {}; }
std::string gBrancos(const Escrita& e) { return std::string(static_cast<size_t>(std::max(e.largura, 0)), ' '); }
std::string gEsquerda(const Escrita& e) { return AlinhaEsquerda(aparado(e.valor), e.largura); }
std::string gDireita(const Escrita& e) { return AlinhaDireita(aparado(e.valor), e.largura); }
std::string gZeros(const Escrita& e) {
    return vazio(e.valor) ? e.zeros() : ZerosEsquerda(aparado(e.valor), e.largura);
}
std::string gZerosOuLogico(const Escrita& e) {
    // When the caller flags the logical exception, code 4 writes a single "1" or "0" and ignores
    // the width.
    if (e.excecaoLogica) return ValorVerdadeiro(e.valor) ? "1" : "0";
    return gZeros(e);
}
std::string gCentavosExcedente(const Escrita& e) {
    // Example: 12.345 scaled by 100 rounds to 1235, and width 8 gives "00001235". A value of
    // -12.34 gives "-00001234".
    return vazio(e.valor) ? e.zeros() : zerosComSinalExcedente(inteiroVezes(e.valor, 100), e.largura);
}
std::string gCentavos(const Escrita& e) {
    return vazio(e.valor) ? e.zeros() : zerosComSinalInterno(inteiroVezes(e.valor, 100), e.largura);
}
std::string gDezMilesimos(const Escrita& e) {
    return vazio(e.valor) ? e.zeros() : zerosComSinalInterno(inteiroVezes(e.valor, 10000), e.largura);
}
std::string gMilesimos(const Escrita& e) {
    return vazio(e.valor) ? e.zeros() : zerosComSinalExcedente(inteiroVezes(e.valor, 1000), e.largura);
}
std::string gSoZeros(const Escrita& e) { return e.zeros(); }
std::string gDireitaOuZeros(const Escrita& e) {
    const std::string t = aparado(e.valor);
    // Text made only of zeros, such as "000", is written as zeros of the full width rather than
    // right-aligned.
    return (t.empty() || soZeros(t)) ? e.zeros() : AlinhaDireita(t, e.largura);
}
std::string gLogico(const Escrita& e) { return ValorVerdadeiro(e.valor) ? "1" : "0"; }
std::string gBruto(const Escrita& e) { return textoDe(e.valor); }
std::string gSemVirgula(const Escrita& e) {
    std::string t = aparado(e.valor);
    // Commas are removed before the zero fill, e.g. "1,5" with width 4 gives "0015".
    std::erase(t, ',');
    return t.empty() ? e.zeros() : ZerosEsquerda(t, e.largura);
}
// ddmmyyyy stored, yyyymmdd written.
std::string gData(const Escrita& e) {
    const std::string t = aparado(e.valor);
    if (t.empty()) return e.zeros();
    auto parte = [&](size_t pos, size_t n) { return pos < t.size() ? t.substr(pos, n) : std::string(); };
    // A short text gives only the parts it has. For example, "123" becomes "3" + "12" = "312"
    // before the zero fill.
    return ZerosEsquerda(parte(4, 4) + parte(2, 2) + parte(0, 2), e.largura);
}

// ---- reading ----------------------------------------------------------------

constexpr int kDigitos = 1, kBranco = 5, kNegativo = 6;

// Unlike soZeros, this treats empty text as not zeros.
bool zeros(std::string_view t) { return !t.empty() && soZeros(t); }

// The digits (with a leading minus) as a whole number; nullopt when too long.
std::optional<std::int64_t> numero(std::string_view t) {
    if (t.empty()) return std::nullopt;
    std::int64_t n = 0;
    const char* ini = t.data();
    if (t.front() == '-') ++ini;
    // A lone minus, spaces or a plus sign fail. A magnitude beyond int64 fails as out of range.
    auto [fim, ec] = std::from_chars(ini, t.data() + t.size(), n);
    if (ec != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return t.front() == '-' ? -n : n;
}

// number / divisor as an amount, exact; nullopt when out of range.
std::optional<Valor> quociente(std::string_view t, std::int64_t divisor) {
    const auto n = numero(t);
    // The range checks keep n × fator inside int64 before the multiplication. Example: "-1234"
    // with divisor 100 becomes exactly -12.34.
    const std::int64_t fator = Moeda::Escala / divisor;
    if (!n || *n > std::numeric_limits<std::int64_t>::max() / fator ||
        *n < std::numeric_limits<std::int64_t>::min() / fator)
        return std::nullopt;
    return Valor{Moeda::deBruto(*n * fator)};
}

// The single-precision division of the old percentage fields, as an amount.
std::optional<Valor> quocienteSimples(std::string_view t, float divisor) {
    const auto n = numero(t);
    if (!n) return std::nullopt;
    // The division is done in float, so larger values keep only single-precision digits. Results
    // that are not finite or whose magnitude is above 9.0e14 are rejected.
    const double d = static_cast<double>(static_cast<float>(*n) / divisor);
    if (!std::isfinite(d) || std::fabs(d) > 9.0e14) return std::nullopt;
    return Valor{Moeda::deDouble(d)};
}

// Record texts are Windows-1252; values are stored as UTF-8.
std::string utf8(std::string_view t) { return cp1252ParaUtf8(t); }

Valor vazioOuTexto(std::string_view t, bool aparar) {
    // Text of zeros only is read as an empty Valor rather than as the digits; empty text stays an
    // empty string.
    if (zeros(t)) return Valor{};
    return Valor{utf8(aparar ? Apara(t) : t)};
}

struct Leitura {
    int codigo;
    std::string_view texto;
    bool aposUltimo;
    const std::string& ficha;
    // classe is computed from texto during construction, which works because texto is declared
    // before it; reordering these members would break that.
    int classe = TipoConteudo(texto);
    bool digitos() const { return classe == kDigitos; }
    bool branco() const { return classe == kBranco; }
    bool negativo() const { return classe == kNegativo; }
};

CampoImportado falha(const char* erro = msg::CampoInvalido) {
    CampoImportado c;
    c.valido = false;
    c.erro = erro;
    return c;
}

CampoImportado comDominio(std::string_view texto, Valor valor) {
    CampoImportado c;
    // The raw text is kept for the domain check. erroDominio keeps its default unless the reader
    // sets it or clears it.
    c.verificaDominio = true;
    c.textoDominio = std::string(texto);
    c.valor = std::move(valor);
    return c;
}

CampoImportado quantia(std::string_view texto, std::optional<Valor> v) {
    if (!v) return falha();
    return comDominio(texto, std::move(*v));
}

using Le = CampoImportado (*)(const Leitura&);

CampoImportado lNada(const Leitura&) { return {}; }
CampoImportado lParado(const Leitura&) {
    CampoImportado c;
    // Only avanca differs from a default result.
    c.avanca = false;
    return c;
}
// Blanks; after the last field anything is accepted and ignored.
CampoImportado lBrancos(const Leitura& l) {
    if (!l.branco()) {
        if (!l.aposUltimo) return falha();
        CampoImportado c;
        // The text is accepted but not stored.
        c.guarda = false;
        return c;
    }
    return comDominio(l.texto, utf8(l.texto));
}
CampoImportado lTextoMaiusculo(const Leitura& l) { return comDominio(l.texto, Maiusculas(utf8(Apara(l.texto)))); }
CampoImportado lCodigo(const Leitura& l) {
    const std::string_view a = Apara(l.texto);
    if (!(l.branco() || TipoConteudo(a) == kDigitos)) return falha();
    CampoImportado c = comDominio(a, utf8(a));
    // For code 6 in a form whose name starts with "06", a domain failure reports
    // msg::CpfSocioInvalido.
    if (l.codigo == 6 && l.ficha.substr(0, 2) == "06") c.erroDominio = msg::CpfSocioInvalido;
    return c;
}
CampoImportado lDigitosMaiusculos(const Leitura& l) {
    if (!l.digitos()) return falha();
    return comDominio(l.texto, Maiusculas(utf8(Apara(l.texto))));
}
CampoImportado lZeros(const Leitura& l) {
    // Codes 5 and 14 accept blanks, but code 21 rejects them.
    if (!(l.digitos() || (l.branco() && l.codigo != 21))) return falha();
    return comDominio(l.texto, vazioOuTexto(l.texto, false));
}
CampoImportado lCentavosPositivos(const Leitura& l) {
    // Negatives get their own message before the general digit check runs.
    if (l.negativo()) return falha(msg::NegativoNaoPermitido);
    if (!l.digitos()) return falha();
    return quantia(l.texto, quociente(l.texto, 100));
}
CampoImportado lCentavosComSinal(const Leitura& l) {
    if (!(l.digitos() || l.negativo())) return falha();
    return quantia(l.texto, quociente(l.texto, 100));
}
CampoImportado lCentavos(const Leitura& l) {
    if (!l.digitos()) return falha();
    return quantia(l.texto, quociente(l.texto, 100));
}
// Computed again after the import: only the digits are checked.
CampoImportado lCalculado(const Leitura& l) {
    if (!l.digitos()) return falha();
    CampoImportado c;
    c.valor = Moeda{};
    return c;
}
CampoImportado lCalculadoComSinal(const Leitura& l) {
    if (!(l.digitos() || l.negativo())) return falha();
    CampoImportado c;
    c.valor = Moeda{};
    return c;
}
CampoImportado lPercentual(const Leitura& l) {
    if (!l.digitos()) return falha();
    // Code 15 divides by 100 and code 16 by 10000, matching the cents and ten-thousandths writers
    // for those codes.
    return quantia(l.texto, quocienteSimples(l.texto, l.codigo == 15 ? 100.0f : 10000.0f));
}
CampoImportado lSoZeros(const Leitura& l) {
    if (!zeros(l.texto)) return falha(msg::CampoDeveSerZero);
    return comDominio(l.texto, utf8(l.texto));
}
CampoImportado lLogico(const Leitura& l) {
    if (!l.digitos()) return falha();
    const auto n = numero(l.texto);
    if (!n) return falha();
    // Any non-zero number is read as 1.
    return comDominio(l.texto, static_cast<std::int64_t>(*n != 0 ? 1 : 0));
}
CampoImportado lDigitos(const Leitura& l) {
    if (!l.digitos()) return falha();
    return comDominio(l.texto, utf8(l.texto));
}
CampoImportado lMilesimos(const Leitura& l) {
    if (!l.digitos()) return falha();
    return quantia(l.texto, quociente(l.texto, 1000));
}
CampoImportado lDigitosOuBrancos(const Leitura& l) {
    if (!(l.digitos() || l.branco())) return falha();
    CampoImportado c;
    c.valor = vazioOuTexto(l.texto, true);
    return c;
}
CampoImportado lTextoSemSinal(const Leitura& l) {
    if (l.negativo()) return falha();
    CampoImportado c;
    c.valor = vazioOuTexto(l.texto, true);
    return c;
}
// A count: the number as typed, without the layout's zero fill; zero is empty.
CampoImportado lQuantidade(const Leitura& l) {
    if (!l.digitos()) return falha();
    CampoImportado c;
    // Example: "00042" is stored as "42".
    c.valor = std::string(SemZerosAEsquerda(l.texto));
    return c;
}
CampoImportado lData(const Leitura& l) {
    if (!(l.digitos() || l.branco())) return falha();
    CampoImportado c = comDominio(l.texto, vazioOuTexto(l.texto, true));
    // Dates keep the domain check but have their default domain message cleared.
    c.erroDominio.clear();
    return c;
}

// ---- the table ----------------------------------------------------------------

struct RegraFormato {
    int codigo;
    Grava grava;  // nullptr: never written (no rule)
    Le le;        // nullptr: never read (no rule)
};

// Codes not listed, such as 18, have no rule. Code 31 can be read but never written, and codes 0,
// 9 and 30 write nothing.
constexpr RegraFormato kRegras[] = {
    {0, gNada, lNada},
    {1, gBrancos, lBrancos},
    {2, gEsquerda, lTextoMaiusculo},
    {3, gDireita, lCodigo},
    {4, gZerosOuLogico, lDigitosMaiusculos},
    {5, gZeros, lZeros},
    {6, gEsquerda, lCodigo},
    {7, gEsquerda, lCodigo},
    {8, gEsquerda, lCodigo},
    {9, gNada, lParado},
    {10, gCentavosExcedente, lCentavosPositivos},
    {11, gCentavos, lCentavosComSinal},
    {12, gCentavos, lCalculado},
    {13, gCentavos, lCalculadoComSinal},
    {14, gZeros, lZeros},
    {15, gCentavos, lPercentual},
    {16, gDezMilesimos, lPercentual},
    {17, gCentavos, lCentavos},
    {20, gSoZeros, lSoZeros},
    {21, gDireitaOuZeros, lZeros},
    {22, gLogico, lLogico},
    {23, gBruto, lDigitos},
    {30, gNada, lNada},
    {31, nullptr, lCalculado},
    {32, gCentavos, lCentavos},
    {34, gMilesimos, lMilesimos},
    {35, gEsquerda, lDigitosOuBrancos},
    {36, gEsquerda, lTextoSemSinal},
    {38, gSemVirgula, lDigitosOuBrancos},
    {39, gData, lData},
    {41, gZeros, lQuantidade},
};

const RegraFormato* regra(int codigo) {
    for (const auto& r : kRegras)
        if (r.codigo == codigo) return &r;
    return nullptr;
}

}  // namespace

__int128 UnidadesVezes(Moeda m, std::int64_t fator) {
    // Working in 128 bits keeps raw × fator from overflowing.
    const __int128 bruto = static_cast<__int128>(m.bruto()) * fator;
    const __int128 mag = bruto < 0 ? -bruto : bruto;
    __int128 q = mag / Moeda::Escala;
    // Rounding is applied to the magnitude, so halves go away from zero for both signs. Example:
    // 1.235 × 100 gives 124, and -1.235 gives -124.
    if ((mag % Moeda::Escala) * 2 >= Moeda::Escala) ++q;
    return bruto < 0 ? -q : q;
}

int CodigoFormato(const std::string& texto) {
    std::string_view t = Apara(texto);
    if (t.empty()) return -1;
    char* fim = nullptr;
    const std::string s(t);
    long c = std::strtol(s.c_str(), &fim, 10);
    // Trailing non-digits such as "12a" give -1, and so does blank text.
    return (fim && *fim == '\0') ? static_cast<int>(c) : -1;
}

CampoFormatado FormataCampoKVB(int codigo, const Valor& valor, int largura, bool excecaoLogica) {
    CampoFormatado r;
    const RegraFormato* f = regra(codigo);
    if (!f || !f->grava) {
        r.tratado = false;
        return r;
    }
    // Code 0 writes nothing and consumes no value column; every other handled code consumes one.
    r.consomeColuna = codigo != 0;
    r.texto = f->grava(Escrita{valor, largura, excecaoLogica});
    return r;
}

CampoImportado ConverteCampo(int codigo, std::string_view texto, bool aposUltimo, const std::string& ficha) {
    const RegraFormato* f = regra(codigo);
    if (!f || !f->le) {
        CampoImportado c;
        c.tratado = false;
        c.valido = false;
        return c;
    }
    // Leitura holds a view of texto and a reference to ficha, so it is valid only for the length
    // of this call.
    return f->le(Leitura{codigo, texto, aposUltimo, ficha});
}

}  // namespace velt
