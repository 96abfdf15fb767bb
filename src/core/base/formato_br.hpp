#pragma once
// Brazilian number and date formatting and parsing, independent of the process
// locale.
//
// Numeric patterns are written in the dictionary's convention: "0" a digit that
// is always shown, "#" a digit shown only when significant, "," (anywhere in the
// integer part) groups thousands, "." separates the decimals, "\x" a literal x,
// other characters literal. The result uses "." between thousands and "," before
// the decimals. The value is rounded to the pattern's number of decimals, halves
// away from zero. Among the decimals a "#" to the left of a "0" is shown like
// the "0" ("0.#0" always shows two decimals); trailing "#" decimals drop their
// zeros. A negative value that is not zero once rounded gets "-" in front.
// A pattern containing "%" is a percentage: the value (not multiplied by 100) is
// formatted with the rest of the pattern and followed by " %".
//
// Text masks ("@" placeholders) fill from the right as the classic Format did:
// "@" takes a character or shows a blank, "&" takes a character or shows
// nothing; characters beyond the placeholders stay on the left; "!" fills from
// the left instead; "<" and ">" put the text in lower or upper case; "\x" is a
// literal x; any other character is literal. A number given with a text mask is
// written as plain text first (31122007 with "@@/@@/@@@@" gives "31/12/2007").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/moeda.hpp"

namespace velt {

std::string Formata(Moeda valor, std::string_view padrao);
std::string Formata(std::int64_t valor, std::string_view padrao);
std::string FormataTexto(std::string_view texto, std::string_view mascara);

// A cell value shown with a line mask: a mask beginning with "@" formats the
// text; any other mask reads the text as a Brazilian number and formats it (a
// text that is not a number comes back unchanged); an empty mask leaves the text.
std::string FormataMascara(std::string_view valor, std::string_view mascara);

// A number typed the Brazilian way: optional blanks, optional sign, digits with
// optional "." between thousands, optional "," and decimals, optionally followed
// by "%" (with or without a blank). More than four decimals are rounded halves
// away from zero. nullopt when the text is not such a number.
std::optional<Moeda> LeNumeroBR(std::string_view texto);

// The integer part of an amount as a person writes it: plain digits ("30000"),
// or a first group of one to three digits followed by groups of three, each
// after a "." ("30.000", "1.234.567"). An empty text is well formed.
bool ParteInteiraBR(std::string_view inteira);

// An amount as a person types it: LeNumeroBR limited to a well-formed integer
// part, so "30.000,00" is thirty thousand and "3.5" or "30.00" are not amounts.
std::optional<Moeda> LeValorDigitado(std::string_view texto);

// A count as typed digits keep it: without leading zeros, and empty for zero
// ("0003" -> "3", "0000" -> "").
std::string_view SemZerosAEsquerda(std::string_view digitos);

// Mask kinds of the dictionary.
bool MascaraData(std::string_view mascara);        // "@@/@@/@@@@" or begins "@@/@@/"
bool MascaraPercentual(std::string_view mascara);  // contains "%"
bool MascaraTexto(std::string_view mascara);       // begins with "@"

// "31122007" → "31/12/2007"; an empty text stays empty.
std::string DataParaTela(std::string_view ddmmaaaa);
// "31/12/2007" or "31122007" → "31122007"; nullopt unless eight digits remain.
std::optional<std::string> DataDeTela(std::string_view texto);

// A month stored as text ("1", "01", " 12 "): its number, 0 unless one or two
// digits remain once blanks are trimmed.
int NumeroMes(std::string_view mm);
// The month of a "ddmm..." text (its third and fourth characters), 0 unless digits.
int MesDeDiaMes(std::string_view ddmm);

// A yes/no indicator as shown and printed: "SIM" for "1" (blanks ignored), "NÃO" otherwise.
std::string TextoSimNao(std::string_view indicador);

}  // namespace velt
