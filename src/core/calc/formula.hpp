#pragma once
// The formula language of the dictionary lines: plain formulas evaluated left to
// right over two-digit line operands, grouped formulas made of plain groups
// joined by "+", "-" and "%", and the names of the built-in computations.
#include "base/moeda.hpp"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velt {

// A run-time error while evaluating (a cell that is not a number, an operand
// that names no line, an overflow); the caller shows its text.
class ErroFormula : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of the line with the given item number in the column being
// computed; throws ErroFormula when no line has that item.
using LeitorLinha = std::function<Moeda(int item)>;

// A cell as an amount: empty is 0; a cell containing " %" is cut to its trimmed
// length minus two; the rest is read in the Brazilian convention. Throws
// ErroFormula when the text is not a number.
Moeda LeCelula(std::string_view celula);
// The same, empty when the text is not a number.
std::optional<Moeda> LeCelulaSeNumero(std::string_view celula);

// Plain formula: operand (two characters), then operator and operand pairs,
// strictly left to right; "%" and a constant with "." end it; a space ends it.
Moeda AvaliaExpressao(std::string_view formula, const LeitorLinha& linha);

// Grouped formula (contains "("). `erroParentese` is called (and the result is
// 0) when a "(" has nothing after it.
Moeda AvaliaAgrupada(std::string_view formula, const LeitorLinha& linha,
                     const std::function<void()>& erroParentese);
inline constexpr const char* kErroParentese = "Erro em formula fecha parentese sem abertura.";

enum class FormaFormula { Vazia, Embutida, Agrupada, Simples };
FormaFormula ClassificaFormula(std::string_view formula);

// "#F04A   05": the group name (characters 2 to 7, trimmed) and the code
// (characters 9 and 10).
struct FormulaEmbutida {
    std::string grupo;
    int codigo = 0;
};
FormulaEmbutida LeFormulaEmbutida(std::string_view formula);

// Whole number at the start of a text, as the classic Val read it (blanks
// skipped, optional sign, digits); 0 when there is none.
long long ValInteiro(std::string_view texto);

// Characters `inicio` (1-based) to `inicio + n - 1`, as far as the text goes.
std::string_view Meio(std::string_view texto, size_t inicio, size_t n);

}  // namespace velt
