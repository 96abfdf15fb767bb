#pragma once
// The one road of a confirmed change to a grid form ("04A", "04B", "07",
// "10"), taken by the window, the command line and undo and redo alike: the
// change is applied, everything in the form that follows from it (every later
// month of the Simples forms, their accumulations and rates) is recomputed, and
// the whole form is saved at once, so that what is stored never depends on
// where the cursor went afterwards.
#include "forms/entrada_valor.hpp"
#include "forms/indicadores_mes.hpp"

#include <string>

namespace velt {

class ContextoCalculo;
struct ModeloFicha;

struct ResultadoConfirmacaoGrade : ResultadoEntrada {
    bool gravada = false;  // false: refused, or not saved while a message was showing
};

// A typed text confirmed into a cell: checked and entered (EntraValor), the
// later months recomputed and the form saved.
ResultadoConfirmacaoGrade ConfirmaValorGrade(ContextoCalculo& ctx, ModeloFicha& m, int linha, int coluna,
                                        const std::string& texto, bool sinalJaConfirmado = false);

// A month's taxpayer box checked or cleared (MarcaIndicadorMes), the later
// months recomputed and the form saved. False when the box cannot be used.
bool ConfirmaIndicadorGrade(ContextoCalculo& ctx, ModeloFicha& m, int coluna, IndicadorMes qual, bool marcado);

}  // namespace velt
