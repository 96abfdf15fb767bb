#pragma once
// The built-in computations of forms 04A and 04B (formulas "#F04A nn" and
// "#F04B nn"): accumulated revenue, revenue bands, rates, tax and balance.
#include "base/moeda.hpp"

namespace velt {

class ContextoCalculo;
struct ModeloFicha;

// The value of code `codigo` for the line `linha` in value column `coluna`;
// 0 for a code the form does not use. Errors propagate to the caller.
Moeda Calcula04A(ContextoCalculo& ctx, ModeloFicha& m, int codigo, int linha, int coluna);
Moeda Calcula04B(ContextoCalculo& ctx, ModeloFicha& m, int codigo, int linha, int coluna);

}  // namespace velt
