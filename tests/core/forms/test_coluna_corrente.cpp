// The current column of a grid form's window: entering a month of 04A applies
// its flags; saving (which applies every month in turn) leaves the boxes of the
// current month.
#include "../calc/apoio_calculo.hpp"
#include "forms/coluna_corrente.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

TEST(ColunaCorrente, GravarDeixaAsCaixasDoMesCorrente) {
    AmbienteCalculo a;
    a.declara({{"In_ICMS", "1"}, {"In_ConvenioEstado", "1"}, {"Da_MesInicioConvenioEstado", "05"}});
    ModeloFicha m = a.abre("04A");
    EntraNaColuna(*a.ctx, m, 4);  // March, before the convênio
    EXPECT_FALSE(m.caixas.icms);
    EntraNaColuna(*a.ctx, m, 6);  // May
    EXPECT_TRUE(m.caixas.icms);
    EntraNaColuna(*a.ctx, m, 4);
    for (bool fundo : {false, true}) {
        ASSERT_TRUE(GravaFichaDaJanela(*a.ctx, m, 4, fundo));
        EXPECT_FALSE(m.caixas.icms) << fundo;
        EXPECT_EQ(m.colunaAplicada, 4);
    }
    EXPECT_FALSE(a.ctx->segundoPlano);
}

TEST(ColunaCorrente, EntrarNumMesRecalculaDeleEmDiante) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    for (int c = 2; c <= 4; ++c) celula(m, 2, c) = "30.000,00";
    RecalculaColuna(*a.ctx, m, 2);
    EntraNaColuna(*a.ctx, m, 3);  // February and March recomputed, January left as it was
    EXPECT_EQ(celula(m, 19, 3), "900,00");
    EXPECT_EQ(celula(m, 19, 4), "1.200,00");
}
