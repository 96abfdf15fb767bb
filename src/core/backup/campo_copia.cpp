/*
 * Encodes and decodes the fixed-width fields of a copy file, one field per column.
 * LarguraCampoCopia gives each column type its width. Text is converted to CP-1252 and padded with
 * blanks. Numbers are zero-padded decimals with a leading minus, and a null number is all zeros.
 * Amounts in currency, single and double columns are written as their count of ten-thousandths.
 * NumeroCampoCopia and ValorNumericoCopia read a numeric field back into a Valor for its column,
 * and every failure throws ErroCampoCopia.
 */
#include "backup/campo_copia.hpp"

#include "base/cp1252.hpp"
#include "base/moeda.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velt {

namespace {

constexpr double kEscala = 10000.0;

void numero(std::string& destino, std::int64_t n, int largura) {
    const bool negativo = n < 0;
    // Negating in unsigned arithmetic keeps INT64_MIN representable, where -n would overflow.
    const unsigned long long magnitude =
        negativo ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char d[24];
    const auto fim = std::to_chars(d, d + sizeof d, magnitude).ptr;
    const int tamanho = static_cast<int>(fim - d);
    // The minus sign takes one position: -42 in a width of 5 gives "-0042", while 123456 in a
    // width of 5 throws.
    const int digitos = negativo ? largura - 1 : largura;
    if (tamanho > digitos) throw ErroCampoCopia("valor fora da largura do campo");
    if (negativo) destino += '-';
    destino.append(static_cast<size_t>(digitos - tamanho), '0');
    destino.append(d, fim);
}

// Rounded to a whole number with halves to even, as the old conversion did.
std::int64_t inteiroEscalado(double v) {
    // nearbyint uses the current rounding mode, by default halves to even, so a scaled 2.5 becomes
    // 2 and 3.5 becomes 4.
    const double r = std::nearbyint(v * kEscala);
    // The bound stays below 2^63 (about 9.22e18), so the cast cannot overflow. NaN and infinities
    // are refused as well.
    if (!std::isfinite(r) || std::fabs(r) > 9.2e18) throw ErroCampoCopia("valor fora da largura do campo");
    return static_cast<std::int64_t>(r);
}

void texto(std::string& destino, const Coluna& c, const Valor& v) {
    const size_t inicio = destino.size();
    if (const auto* t = std::get_if<std::string>(&v)) {
        // ASCII bytes are the same in CP-1252, so pure ASCII text is copied without conversion.
        const bool ascii = std::all_of(t->begin(), t->end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
        destino += ascii ? *t : utf8ParaCp1252(*t);
    } else if (!ehNulo(v)) {
        destino += utf8ParaCp1252(textoDe(v));
    }
    for (size_t i = inicio; i < destino.size(); ++i)
        if (destino[i] == '\r' || destino[i] == '\n' || destino[i] == '\x1a') destino[i] = ' ';  // one row per line
    // Pads with blanks, or cuts by bytes after conversion, to the column's size. The size is
    // positive here, because a text column of size 0 has width 0 and was refused.
    destino.resize(inicio + static_cast<size_t>(c.tamanho), ' ');
}

}  // namespace

int LarguraCampoCopia(const Coluna& c) {
    switch (c.tipo) {
        case TipoCampo::SimNao: return 1;
        case TipoCampo::Byte: return 3;
        case TipoCampo::Inteiro: return 9;
        case TipoCampo::Longo: return 10;
        case TipoCampo::Simples: return 14;
        case TipoCampo::Duplo:
        case TipoCampo::Moeda: return 18;
        // A text column with no size gets width 0, which AcrescentaCampoCopia refuses as
        // untreated.
        case TipoCampo::Texto: return c.tamanho > 0 ? c.tamanho : 0;
        default: return 0;
    }
}

std::string TextoCampoSemTratamento(const Coluna& c) {
    return " Campo: " + c.nome + "  Tipo: " + std::to_string(static_cast<int>(c.tipo)) + "  sem tratamento.";
}

void AcrescentaCampoCopia(std::string& destino, const Coluna& c, const Valor& v) {
    const int largura = LarguraCampoCopia(c);
    if (largura == 0) throw ErroCampoCopia(TextoCampoSemTratamento(c));
    // Text is handled before the null check, so a null text becomes all blanks rather than zeros.
    if (c.tipo == TipoCampo::Texto) return texto(destino, c, v);
    if (ehNulo(v)) {
        destino.append(static_cast<size_t>(largura), '0');
        return;
    }
    switch (c.tipo) {
        // Any nonzero value, such as -1 or 0.5, is written as 1.
        case TipoCampo::SimNao: destino += realDe(v) != 0 ? '1' : '0'; return;
        case TipoCampo::Byte:
        case TipoCampo::Longo: {
            const auto* i = std::get_if<std::int64_t>(&v);
            // A value held as an integer is written as it is; any other value is rounded to a
            // whole number.
            return numero(destino, i ? *i : static_cast<std::int64_t>(std::nearbyint(realDe(v))), largura);
        }
        case TipoCampo::Moeda:
            try {
                // bruto is the count of ten-thousandths: 12.34 is 123400, written in 18 places as
                // 000000000000123400.
                return numero(destino, MontanteDe(v).bruto(), largura);
            } catch (const std::overflow_error&) {
                throw ErroCampoCopia("valor fora da largura do campo");
            }
        default:
            // single and double hold amounts: their count of ten-thousandths as it is
            if (const auto* m = std::get_if<Moeda>(&v)) return numero(destino, m->bruto(), largura);
            // Inteiro columns also reach this branch. For example, 7 becomes 70000 in their 9
            // places, so they hold at most 99999.9999.
            return numero(destino, inteiroEscalado(realDe(v)), largura);
    }
}

std::string CodificaCampoCopia(const Coluna& c, const Valor& v) {
    std::string s;
    AcrescentaCampoCopia(s, c, v);
    return s;
}

std::int64_t NumeroCampoCopia(std::string_view campo) {
    while (!campo.empty() && campo.front() == ' ') campo.remove_prefix(1);
    while (!campo.empty() && campo.back() == ' ') campo.remove_suffix(1);
    std::int64_t n = 0;
    const char* fim = campo.data() + campo.size();
    auto [p, ec] = std::from_chars(campo.data(), fim, n);
    // Blanks around the digits are allowed. A plus sign, any other character, a value beyond
    // int64, or an empty or all-blank field is refused.
    if (campo.empty() || ec != std::errc() || p != fim) throw ErroCampoCopia("campo numérico inválido");
    return n;
}

Valor ValorNumericoCopia(const Coluna& c, std::string_view campo) {
    const std::int64_t n = NumeroCampoCopia(campo);
    switch (c.tipo) {
        // This compares the untrimmed field, so only exactly "1" is true: " 1" and "01" pass the
        // numeric check but read as 0.
        case TipoCampo::SimNao: return std::int64_t{campo == "1" ? 1 : 0};
        // Undoes the scaling used when writing: 70000 reads back as 7, with halves rounded to
        // even.
        case TipoCampo::Inteiro: return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(n) / kEscala));
        // amounts: the field is their count of ten-thousandths, stored exactly
        // (as a double in a column that holds REAL values)
        case TipoCampo::Simples:
        case TipoCampo::Duplo:
        // A column that holds REAL gets the exact amount converted to double; any other column
        // keeps the exact Moeda.
        case TipoCampo::Moeda: return c.real ? Valor{Moeda::deBruto(n).paraDouble()} : Valor{Moeda::deBruto(n)};
        default: return n;
    }
}

}  // namespace velt
