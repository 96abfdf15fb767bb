#include "forms/confirmacao_grade.hpp"

#include "calc/contexto.hpp"
#include "calc/modelo_ficha.hpp"
#include "calc/recalculo.hpp"
#include "forms/coluna_corrente.hpp"
#include "forms/segundo_plano.hpp"
#include "store/banco.hpp"
#include "store/transacao.hpp"

namespace velt {

namespace {

// Every month from `coluna` on recomputed, then the form saved with every
// month applied in turn, and the forms that read it recomputed, in one
// transaction; the boxes show `coluna`'s month again afterwards.
bool completaEGrava(ContextoCalculo& ctx, ModeloFicha& m, int coluna) {
    RecalculaAoMover(ctx, m, coluna);
    m.colunaAplicada = 99;
    Transacao transacao(ctx.banco().db());
    const bool gravada = GravaFichaDaJanela(ctx, m, coluna, false);
    if (gravada) RecalculaDependentes(ctx, m.ficha);
    transacao.confirma();
    return gravada;
}

}  // namespace

ResultadoConfirmacaoGrade ConfirmaValorGrade(ContextoCalculo& ctx, ModeloFicha& m, int linha, int coluna,
                                        const std::string& texto, bool sinalJaConfirmado) {
    ResultadoConfirmacaoGrade r{EntraValor(ctx, m, linha, coluna, texto, sinalJaConfirmado)};
    if (r.aceita) r.gravada = completaEGrava(ctx, m, coluna);
    return r;
}

bool ConfirmaIndicadorGrade(ContextoCalculo& ctx, ModeloFicha& m, int coluna, IndicadorMes qual, bool marcado) {
    if (!MarcaIndicadorMes(ctx, m, coluna, qual, marcado)) return false;
    completaEGrava(ctx, m, coluna);
    return true;
}

}  // namespace velt
