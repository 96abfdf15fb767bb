#pragma once
// The value-level road into a cell of a grid form: a whole typed text is
// checked against its line (kind, sign rule, edit format, a well-formed
// Brazilian amount) and then confirmed through AposEdicao, which recomputes the
// column. The grid's cell editor and the command line both set cells this way;
// the keystroke filter (TeclaGrid) only shapes the text while it is typed.
#include <string>

namespace velt {

class ContextoCalculo;
struct LinhaFicha;
struct ModeloFicha;

struct ResultadoEntrada {
    bool aceita = false;
    std::string codigo;  // message code of the refusal (already shown); empty when accepted
    std::string celula;  // what the cell holds afterwards
};

// The refusal code of a text typed into a line, or empty when it may be
// confirmed. Numbers must be written the Brazilian way ("1.234,56": "." only
// between groups of three digits, "," before the decimals) within the line's
// digits and decimals; "-" only under sign rules 2 and 3; dates digits
// (slashes allowed); text lines up to the mask's length. An empty text passes
// (confirming makes it 0); lone signs (".", "-", ",", ...) are malformed.
std::string CriticaEntrada(const LinhaFicha& linha, const std::string& texto);

// Checks `texto` and confirms it into the cell (AposEdicao). A negative value
// under sign rules 2 and 3 first asks the line's question (msg::PerguntaNegativoRegra2/msg::PerguntaNegativoRegra3),
// unless `sinalJaConfirmado` (the editor asked it when "-" was typed); No
// refuses with that code. Refusals show their message and leave the cell as it was.
ResultadoEntrada EntraValor(ContextoCalculo& ctx, ModeloFicha& m, int linha, int coluna, const std::string& texto,
                            bool sinalJaConfirmado = false);

// The text a cell's editor starts from: amounts without thousands separators
// ("1234,56", what the keystroke filter produces), dates as digits, texts trimmed.
std::string TextoParaEdicao(const ModeloFicha& m, int linha, int coluna);

}  // namespace velt
