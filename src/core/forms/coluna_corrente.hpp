#pragma once
// The current value column of a grid form's window: forms 04A and 04B
// recompute from a column the cursor enters onwards and apply its month's flags
// (which sets the boxes the window shows).
namespace velt {

class ContextoCalculo;
struct ModeloFicha;

void EntraNaColuna(ContextoCalculo& ctx, ModeloFicha& m, int coluna);

// Saves the form of a window (focus lost, closing; in background mode before a
// command that reads the database) and applies the current column's month
// again, since saving applies every month in turn. False while a message is up.
bool GravaFichaDaJanela(ContextoCalculo& ctx, ModeloFicha& m, int colunaCorrente, bool emSegundoPlano);

}  // namespace velt
