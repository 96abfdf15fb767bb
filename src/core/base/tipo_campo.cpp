/*
 * Normalizes a declared SQL type and maps its name to a TipoCampo, keeping a length only for the
 * text kind and noting whether the amount kinds hold REAL values.
 */
#include "base/tipo_campo.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace velt {

DescricaoTipo interpretaTipoDeclarado(std::string_view declarado) {
    std::string t(declarado);
    // Upper-casing and removing all whitespace first makes "text ( 14 )" read as "TEXT(14)".
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
    t.erase(std::remove_if(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); }), t.end());

    DescricaoTipo d;
    auto abre = t.find('(');
    std::string base = t.substr(0, abre);
    if (abre != std::string::npos) {
        auto fecha = t.find(')', abre);
        std::string_view num(t.data() + abre + 1, (fecha == std::string::npos ? t.size() : fecha) - abre - 1);
        // from_chars leaves tamanho at 0 when the parentheses hold no number; a missing ")" reads
        // to the end.
        std::from_chars(num.data(), num.data() + num.size(), d.tamanho);
    }
    if (base == "YESNO") d.tipo = TipoCampo::SimNao;
    else if (base == "BYTE") d.tipo = TipoCampo::Byte;
    else if (base == "INT16" || base == "SMALLINT") d.tipo = TipoCampo::Inteiro;
    else if (base == "INT32" || base == "INTEGER" || base == "LONG") d.tipo = TipoCampo::Longo;
    else if (base == "CURRENCY_INT" || base == "CURRENCY") d.tipo = TipoCampo::Moeda;
    else if (base == "SINGLE_INT" || base == "SINGLE") d.tipo = TipoCampo::Simples;
    else if (base == "DOUBLE_INT" || base == "DOUBLE") d.tipo = TipoCampo::Duplo;
    else if (base == "DATETIME") d.tipo = TipoCampo::Data;
    else if (base == "TEXT" || base == "VARCHAR" || base == "CHAR") d.tipo = TipoCampo::Texto;
    else if (base == "MEMO") d.tipo = TipoCampo::Memo;
    // An unknown name stays Desconhecido, and a size on a kind other than TEXT, as in
    // "INTEGER(4)", is dropped.
    if (d.tipo != TipoCampo::Texto) d.tamanho = 0;
    // Taken from the name itself, because CURRENCY and CURRENCY_INT both become Moeda.
    d.real = base == "CURRENCY" || base == "SINGLE" || base == "DOUBLE";
    return d;
}

}  // namespace velt
