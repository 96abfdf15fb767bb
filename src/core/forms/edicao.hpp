#pragma once
// AposEdicao: what happens when the user confirms a changed cell of a grid form
// (validation, messages, recalculation, putting the old value back).
#include <string>

namespace velt {

class ContextoCalculo;
struct ModeloFicha;

struct ResultadoEdicao {
    bool aceita = false;  // false: the change was cancelled and the old value put back
    std::string celula;   // what the cell holds afterwards
    std::string codigo;   // the message shown on a refusal (empty: none, or an error text)
};

ResultadoEdicao AposEdicao(ContextoCalculo& ctx, ModeloFicha& m, int linha, int coluna, const std::string& texto,
                           const std::string& valorAntigo);

// Enter on a cell: the text trimmed; ".", "-", ",", "-.", "-," and ".." become 0.
std::string NormalizaAoConfirmar(const std::string& texto);

}  // namespace velt
