#pragma once
// How a grid cell is shown (Grid_FormatText) and which rows are drawn in blue
// (MudaCor_Total).
#include <string>

namespace velt {

struct ModeloFicha;
struct LinhaFicha;

// The text shown for a cell; `editando` while the cell is being edited.
std::string TextoExibido(const ModeloFicha& m, int linha, int coluna, bool editando = false);
// A total line (symbol "=") or a fixed transported line (kind 7).
bool LinhaEmAzul(const LinhaFicha& l);

}  // namespace velt
