// Writing the maximal declaration (999 rows in each list form, twelve months),
// beside two floors: writing the same bytes and computing zlib's CRC-32 over
// them, and that after reading every row of the declaration.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>

// The filler of the writer's tests (not a separate library).
#include "../core/decfile/apoio_declaracao.cpp"

#include "piso_leitura.hpp"

#include "decfile/destino.hpp"
#include "decfile/gravar_kvb.hpp"
#include "decfile/lista_fichas_gravacao.hpp"

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

struct Maxima {
    AmbienteGravacao a;
    std::int64_t decl = 0;
    std::size_t bytes = 0;
    Maxima() {
        DadosDeclaracao dd;
        dd.ativosExterior = "1";
        dd.refis = "1";
        decl = a.insereDeclaracao(dd);
        a.preencheMaxima(decl);
        bytes = a.gera(decl)->bytes.size();
    }
};

Maxima& maxima() {
    static Maxima m;
    return m;
}

void BM_GravaDeclaracaoMaxima(benchmark::State& state) {
    Maxima& m = maxima();
    const Unidade u{"bench", m.a.pasta.caminho() / "destino", false};
    fs::create_directories(u.raiz);
    for (auto _ : state) {
        m.a.ui.limpa();
        m.a.ui.respostaPadrao(Resposta::Sim);
        auto r = GravarDeclaracaoKVB(m.a.p(), m.a.ui, m.decl, m.a.fichas(m.decl), u);
        if (r.fim != FimGravacao::Gravada) state.SkipWithError("não gravou");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(m.bytes));
    state.counters["bytes"] = static_cast<double>(m.bytes);
}

void BM_SoGeracaoEmMemoria(benchmark::State& state) {
    Maxima& m = maxima();
    for (auto _ : state) {
        auto g = m.a.gera(m.decl);
        benchmark::DoNotOptimize(g);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(m.bytes));
}

// The bytes' CRC-32, and the bytes written to `arquivo`.
void escreveComCrc32(const std::string& dados, const fs::path& arquivo) {
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(dados.data()), static_cast<uInt>(dados.size()));
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out.write(dados.data(), static_cast<std::streamsize>(dados.size()));
    out.close();
    benchmark::DoNotOptimize(crc);
}

void BM_PisoEscritaMaisCrc32(benchmark::State& state) {
    Maxima& m = maxima();
    const std::string dados(m.bytes, 'A');
    const fs::path arquivo = m.a.pasta.caminho() / "piso.bin";
    for (auto _ : state) escreveComCrc32(dados, arquivo);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(m.bytes));
}

// The floor of the whole job: the declaration's rows read, and the bytes the
// writer makes written to a file with their CRC-32.
void BM_PisoLeituraEEscrita(benchmark::State& state) {
    Maxima& m = maxima();
    PisoLeitura piso(*m.a.p().banco, m.decl);
    const std::string dados = m.a.gera(m.decl)->bytes;
    const fs::path arquivo = m.a.pasta.caminho() / "piso.bin";
    for (auto _ : state) {
        benchmark::DoNotOptimize(piso.le());
        escreveComCrc32(dados, arquivo);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(m.bytes));
}

}  // namespace

BENCHMARK(BM_PisoLeituraEEscrita)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravaDeclaracaoMaxima)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoGeracaoEmMemoria)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoEscritaMaisCrc32)->Unit(benchmark::kMillisecond);
