// What a typed value costs the form model: a twelve-month 04B, a value
// confirmed in a month (checks, AposEdicao, the month's recalculation), the
// cursor moved to the next month (recalculation from it onwards, the month's
// flags) and every cell's text produced again for the repaint.
#include "../core/calc/apoio_calculo.hpp"
#include "forms/coluna_corrente.hpp"
#include "forms/entrada_valor.hpp"
#include "forms/exibicao.hpp"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

using namespace velt;
using namespace velt::teste;

namespace {

struct Cenario04B {
    AmbienteCalculo a;
    ModeloFicha m;
    Cenario04B() {
        a.declara({{"In_PercentuaisMajorados", "1"}, {"In_IPI", "1"}, {"In_ICMS", "1"}, {"In_ISS", "1"},
                   {"In_ConvenioEstado", "1"}, {"Da_MesInicioConvenioEstado", "01"}, {"In_ConvenioMunicipio", "1"},
                   {"Da_MesInicioConvenioMunicipio", "01"}, {"Va_LimiteConvenio", "600000"}});
        m = a.abre("04B");
        for (int c = 2; c <= 13; ++c) {
            m.meses[static_cast<size_t>(c - 1)] = {"1", "1", "1"};
            celula(m, 2, c) = "50.000,00";
            for (int base : {6, 9, 14, 17, 22, 25, 30, 33}) celula(m, base, c) = "10.000,00";
        }
        RecalculaColuna(*a.ctx, m);
    }
};

size_t textosDaGrade(const ModeloFicha& m) {
    size_t n = 0;
    for (int i = 0; i < m.quantidadeLinhas(); ++i)
        for (int c = 2; c <= m.ultimaColuna; ++c) n += TextoExibido(m, i, c).size();
    return n;
}

void DigitaEMudaDeMes04B(benchmark::State& st) {
    Cenario04B c;
    const int linha = c.m.linhaDoItem(1);
    int k = 0;
    for (auto _ : st) {
        const int coluna = 2 + k % 11;
        const auto r = EntraValor(*c.a.ctx, c.m, linha, coluna, fmt::format("{}.000,00", 100 + k % 500));
        EntraNaColuna(*c.a.ctx, c.m, coluna + 1);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(textosDaGrade(c.m));
        ++k;
    }
    if (!c.a.ui.exibidas().empty()) st.SkipWithError(c.a.ui.textos()[0].c_str());
}
BENCHMARK(DigitaEMudaDeMes04B)->Unit(benchmark::kMillisecond);

void TextosDaGrade04B(benchmark::State& st) {
    Cenario04B c;
    for (auto _ : st) benchmark::DoNotOptimize(textosDaGrade(c.m));
}
BENCHMARK(TextosDaGrade04B)->Unit(benchmark::kMicrosecond);

}  // namespace
