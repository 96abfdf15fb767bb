// Printing the maximal declaration (999 rows in each list form, twelve months):
// the page description alone, and the description drawn into a PDF file.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>

// The filler of the writer's tests (not a separate library).
#include "../core/decfile/apoio_declaracao.cpp"

#include "print/impressao_fichas.hpp"
#include "print/renderizador.hpp"

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

struct Maxima {
    AmbienteGravacao a;
    std::int32_t decl = 0;
    Maxima() {
        DadosDeclaracao dd;
        dd.ativosExterior = "1";
        dd.refis = "1";
        decl = static_cast<std::int32_t>(a.insereDeclaracao(dd));
        a.preencheMaxima(decl);
        // the filler writes the widest text into In_Ficha too; the form keeps its rows under its number
        a.p().banco->executa("UPDATE PJ_INFORMACOES_REFIS SET In_Ficha = '10'");
        // VELT_BENCH_PASTA keeps a copy of the program folder, for timing the command line on it
        if (const char* copia = std::getenv("VELT_BENCH_PASTA"))
            fs::copy(a.pasta.caminho(), copia, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    std::vector<DocumentoImpresso> imprime() {
        Impressora imp(&a.ui);
        PedidoImpressao pedido;
        pedido.ImpressaoDeclaracaoCompleta = true;
        pedido.DeclaracoesImpressao = {decl};
        ImpressaoFichas(a.p(), imp, a.p().DeclaracaoAberta).ImprimeDeclaracoes(pedido);
        return imp.documentos();
    }
};

Maxima& maxima() {
    static Maxima m;
    return m;
}

int paginas(const std::vector<DocumentoImpresso>& docs) {
    int n = 0;
    for (const auto& d : docs) n += static_cast<int>(d.paginas.size());
    return n;
}

void BM_DescricaoDasPaginas(benchmark::State& s) {
    auto& m = maxima();
    int n = 0;
    for (auto _ : s) n = paginas(m.imprime());
    s.counters["paginas"] = n;
}
BENCHMARK(BM_DescricaoDasPaginas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeclaracaoMaximaEmPdf(benchmark::State& s) {
    auto& m = maxima();
    const fs::path arquivo = fs::temp_directory_path() / "velt_bench_impressao.pdf";
    int n = 0;
    for (auto _ : s) {
        const auto docs = m.imprime();
        n = paginas(docs);
        std::error_code ec;
        if (!ui::GravaPdf(docs, arquivo.string(), ec)) s.SkipWithError(ec.message().c_str());
    }
    s.counters["paginas"] = n;
    s.counters["bytes"] = static_cast<double>(fs::file_size(arquivo));
    // VELT_BENCH_PDF keeps the file for looking at it
    if (const char* guarda = std::getenv("VELT_BENCH_PDF")) fs::copy_file(arquivo, guarda, fs::copy_options::overwrite_existing);
    fs::remove(arquivo);
}
BENCHMARK(BM_DeclaracaoMaximaEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
