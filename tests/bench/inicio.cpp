// Start-up on a database of 1 000 declarations: environment checks, repair and
// compaction, opening, recovery, dictionary and the count that sets the main
// window's commands (the splash window's designed one-second wait excluded).
#include "construtor_declaracao.hpp"
#include "apoio_testes.hpp"
#include "shell/inicializacao.hpp"
#include "shell/quadro_comandos.hpp"
#include "store/credenciais.hpp"

#include <benchmark/benchmark.h>

#include <memory>

using namespace velt;

namespace {

constexpr int kDeclaracoes = 1000;

// A folder whose database holds the declarations, each with its twelve months of form 04A.
const teste::PastaTemporaria& pastaCheia() {
    static std::unique_ptr<teste::PastaTemporaria> pasta = [] {
        auto p = std::make_unique<teste::PastaTemporaria>();
        teste::InteracaoRoteirizada ui;
        auto programa = teste::iniciaEm(*p, ui);
        Banco& b = *programa->banco;
        SQLite::Transaction t(b.db());
        for (int i = 0; i < kDeclaracoes; ++i) {
            char cnpj[15];
            std::snprintf(cnpj, sizeof cnpj, "%08d000191", 10000000 + i);
            const int64_t chave = teste::InsereDeclaracao(
                b, {{"Nu_CNPJ", cnpj}, {"No_Nome_Empresarial", "EMPRESA DE TESTE NUMERO " + std::to_string(i) + " LTDA"}});
            teste::InsereDozeMeses04A(b, chave, i);
        }
        t.commit();
        return p;
    }();
    return *pasta;
}

void BM_InicioMilDeclaracoes(benchmark::State& state) {
    const auto& pasta = pastaCheia();
    int contagem = 0;
    for (auto _ : state) {
        teste::InteracaoRoteirizada ui;
        auto programa = teste::iniciaEm(pasta, ui);
        contagem = programa->banco->ContaDeclaracoes();
        benchmark::DoNotOptimize(contagem);
    }
    if (contagem != kDeclaracoes) state.SkipWithError("contagem de declarações errada");
    state.counters["declaracoes"] = contagem;
}
BENCHMARK(BM_InicioMilDeclaracoes)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

namespace {

// The same start-up on the delivered database, for comparison.
void BM_InicioBancoVazio(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    for (auto _ : state) {
        teste::InteracaoRoteirizada ui;
        auto programa = teste::iniciaEm(pasta, ui);
        benchmark::DoNotOptimize(programa->banco->ContaDeclaracoes());
    }
}
BENCHMARK(BM_InicioBancoVazio)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

namespace {

// One check of the workgroup account (the start-up makes two: compaction and opening).
void BM_VerificaGrupoTrabalho(benchmark::State& state) {
    teste::PastaTemporaria pasta;
    const Credenciais conta = MontaCredenciais();
    for (auto _ : state) benchmark::DoNotOptimize(VerificaGrupoTrabalho(pasta.arquivo("VELT2008.mdw"), conta));
}
BENCHMARK(BM_VerificaGrupoTrabalho)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

namespace {

// The floor of the start-up on the same database: the integrity check, the
// compaction into a new file and the rename, with nothing else around them.
void BM_PisoIntegridadeECompactacao(benchmark::State& state) {
    const auto& pasta = pastaCheia();
    const std::string mdb = pasta.arquivo("VELT2008.mdb"), novo = pasta.arquivo("NwVELT2008.mdb");
    for (auto _ : state) {
        {
            SQLite::Database db(mdb, SQLite::OPEN_READWRITE);
            SQLite::Statement q(db, "PRAGMA integrity_check");
            while (q.executeStep()) benchmark::DoNotOptimize(q.getColumn(0).getString());
            std::filesystem::remove(novo);
            SQLite::Statement vac(db, "VACUUM INTO ?");
            vac.bind(1, novo);
            vac.exec();
        }
        std::filesystem::rename(novo, mdb);
    }
}
BENCHMARK(BM_PisoIntegridadeECompactacao)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
