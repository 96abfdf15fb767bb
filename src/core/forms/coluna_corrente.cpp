/*
 * Keeps a Simples grid form's current value column in step with its window. Entering a column
 * recomputes from it and applies its month's flags. Saving applies the current column's month
 * again, because GravaFicha leaves the last month applied.
 */
#include "forms/coluna_corrente.hpp"

#include "calc/contexto.hpp"
#include "calc/recalculo.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/indicadores_mes.hpp"
#include "calc/modelo_ficha.hpp"

namespace velt {

void EntraNaColuna(ContextoCalculo& ctx, ModeloFicha& m, int coluna) {
    // Only Simples forms react, and only for columns inside the value range.
    if (!m.simples() || coluna < kPrimeiraColunaValor || coluna > m.ultimaColuna) return;
    RecalculaAoMover(ctx, m, coluna);
    // the column was just recomputed: the month's flags reach the boxes only
    AplicaIndicadoresMes(ctx, m, PeriodoDaColuna(m, ctx.perfil(), coluna), coluna, false);
}

bool GravaFichaDaJanela(ContextoCalculo& ctx, ModeloFicha& m, int colunaCorrente, bool emSegundoPlano) {
    const bool gravada = emSegundoPlano ? GravaFichaCorrente(ctx, m) : GravaFicha(ctx, m);
    // The current month is applied again whether or not the save succeeded.
    if (m.simples() && colunaCorrente >= kPrimeiraColunaValor && colunaCorrente <= m.ultimaColuna) {
        m.colunaAplicada = 99;
        AplicaIndicadoresMes(ctx, m, PeriodoDaColuna(m, ctx.perfil(), colunaCorrente), colunaCorrente, false);
    }
    return gravada;
}

}  // namespace velt
