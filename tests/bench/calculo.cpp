// Recalculation timings: every column of a full twelve-month 04B, the
// cursor-move recomputation of 04A, and loading and saving a twelve-month form.
#include "../core/calc/apoio_calculo.hpp"
#include "forms/indicadores_mes.hpp"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

using namespace velt;
using namespace velt::teste;

namespace {

// A microempresa with IPI, ICMS and ISS and both convênios, whose revenue crosses
// every band during the year, so that every rate line runs its look-ups.
CamposDeclaracao perfilCompleto(const char* majorados) {
    return {{"In_PercentuaisMajorados", majorados}, {"In_IPI", "1"}, {"In_ICMS", "1"}, {"In_ISS", "1"},
            {"In_ConvenioEstado", "1"}, {"Da_MesInicioConvenioEstado", "01"}, {"In_ConvenioMunicipio", "1"},
            {"Da_MesInicioConvenioMunicipio", "01"}, {"In_LimiteConvenioEstado", "0"},
            {"In_LimiteConvenioMunicipio", "0"}, {"Va_LimiteConvenio", "600000"}};
}

struct Cenario {
    AmbienteCalculo a;
    ModeloFicha m;
    explicit Cenario(const char* ficha) {
        a.declara(perfilCompleto(ficha[2] == 'B' ? "1" : "0"));
        m = a.abre(ficha);
        for (int c = 2; c <= 13; ++c) {
            m.meses[static_cast<size_t>(c - 1)] = {"1", "1", "1"};
            const std::string receita = fmt::format("{}.000,00", 100 + 150 * (c - 2));
            celula(m, 1, c) = receita;
            celula(m, 2, c) = "50.000,00";
            if (m.ficha == "04B")
                for (int base : {6, 9, 14, 17, 22, 25, 30, 33}) celula(m, base, c) = "10.000,00";
        }
        RecalculaColuna(*a.ctx, m);
    }
};

void Recalcula04BDozeMeses(benchmark::State& st) {
    Cenario c("04B");
    for (auto _ : st) {
        RecalculaColuna(*c.a.ctx, c.m);
        benchmark::DoNotOptimize(c.m.aCelulas.data());
    }
    if (!c.a.ui.exibidas().empty()) st.SkipWithError(c.a.ui.textos()[0].c_str());
}
BENCHMARK(Recalcula04BDozeMeses)->Unit(benchmark::kMillisecond);

void MoveCursor04A(benchmark::State& st) {
    Cenario c("04A");
    for (auto _ : st) {
        RecalculaAoMover(*c.a.ctx, c.m, 2);
        benchmark::DoNotOptimize(c.m.aCelulas.data());
    }
    if (!c.a.ui.exibidas().empty()) st.SkipWithError(c.a.ui.textos()[0].c_str());
}
BENCHMARK(MoveCursor04A)->Unit(benchmark::kMillisecond);

void CarregaEGrava04BDozeMeses(benchmark::State& st) {
    Cenario c("04B");
    GravaFicha(*c.a.ctx, c.m);
    for (auto _ : st) {
        ModeloFicha m = c.a.abre("04B");
        GravaFicha(*c.a.ctx, m);
        benchmark::DoNotOptimize(m.aCelulas.data());
    }
    if (!c.a.ui.exibidas().empty()) st.SkipWithError(c.a.ui.textos()[0].c_str());
}
BENCHMARK(CarregaEGrava04BDozeMeses)->Unit(benchmark::kMillisecond);

}  // namespace
