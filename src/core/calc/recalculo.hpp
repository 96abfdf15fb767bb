#pragma once
// Recalculation of a loaded form: formulas of the computed lines, transports
// of the transported lines, the range of computed values.
#include "base/moeda.hpp"

#include <string>
#include <vector>

namespace velt {

class ContextoCalculo;
struct ModeloFicha;
struct LinhaFicha;

// Every computed or transported value lies in this range.
bool DentroDaFaixa(Moeda v);

// The text a computed value takes in a cell: formatted with the line's display
// mask, or with its edit format when the mask is a percentage.
std::string TextoCelulaCalculada(const LinhaFicha& linha, Moeda valor);

// The value of the line's formula in a value column, rounded to the line's
// decimals. Errors are shown and yield 0.
Moeda AvaliaFormula(ContextoCalculo& ctx, ModeloFicha& m, int linha, int coluna);

// Recomputes the lines with formulas in one column (or every value column when
// `coluna` is 0). Returns -1, or the item number of the first line whose value
// left the range (the recalculation stops there).
int RecalculaColuna(ContextoCalculo& ctx, ModeloFicha& m, int coluna = 0);

// The cursor moved to `coluna` of form 04A or 04B: every column from it to the
// last, then that column again.
void RecalculaAoMover(ContextoCalculo& ctx, ModeloFicha& m, int coluna);

// Brings the transported lines (kinds 4 and 7) up to date in every value column.
void TrazTransportes(ContextoCalculo& ctx, ModeloFicha& m);

// A computed line out of range, found by the verification's range check.
struct ForaDaFaixa {
    std::string periodo;  // the month's name for monthly forms, else empty
    int item = 0;
    int coluna = 0;
};
std::vector<ForaDaFaixa> Criticas_Genericas(ContextoCalculo& ctx, ModeloFicha& m);

}  // namespace velt
