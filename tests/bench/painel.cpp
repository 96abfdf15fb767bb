// The declarations view on a folder of 1 000 declarations, each with twelve
// months of form 04A, registration rows and a verification recorded (every
// tenth edited after it): the time to the first rows of an open program
// (states, fingerprints, Simples due, penalties), against the floor of a plain
// read of the same declaration and state rows.
#include "apoio_testes.hpp"
#include "construtor_declaracao.hpp"

#include "painel/estado_painel.hpp"
#include "painel/painel.hpp"
#include "store/banco.hpp"

#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <memory>

using namespace velt;

namespace {

constexpr int kDeclaracoes = 1000;

struct Ambiente {
    teste::PastaTemporaria pasta;
    teste::InteracaoRoteirizada ui;
    std::unique_ptr<Programa> programa;
};

Ambiente& ambiente() {
    static std::unique_ptr<Ambiente> a = [] {
        auto r = std::make_unique<Ambiente>();
        r->programa = teste::iniciaEm(r->pasta, r->ui);
        Programa& p = *r->programa;
        LigaPainel(p);
        Banco& b = *p.banco;
        std::vector<std::int64_t> chaves;
        {
            SQLite::Transaction t(b.db());
            for (int i = 0; i < kDeclaracoes; ++i) {
                char cnpj[15];
                std::snprintf(cnpj, sizeof cnpj, "%08d000191", 10000000 + i);
                const auto chave = teste::InsereDeclaracao(
                    b, {{"Nu_CNPJ", cnpj}, {"No_Nome_Empresarial", "EMPRESA DE TESTE NUMERO " + std::to_string(i)}});
                teste::InsereLinha(b, "REPRESENTANTE_RESPONSAVEL",
                                   {{"In_Declaracao", std::to_string(chave)}, {"No_Representante", "JOSE DA SILVA"}});
                teste::InsereDozeMeses04A(b, chave, i);
                chaves.push_back(chave);
            }
            t.commit();
        }
        // a verification recorded for each, as the operation leaves it
        for (const auto chave : chaves)
            p.notifica({EventoDeclaracao::Tipo::Verificada, chave, 1, 2, {}});
        SQLite::Transaction t(b.db());
        for (std::size_t i = 0; i < chaves.size(); i += 10)
            b.executa("UPDATE DECLARACAO SET No_Email = ? WHERE In_Declaracao = ?", std::string("editada@x.com.br"),
                      chaves[i]);
        t.commit();
        return r;
    }();
    return *a;
}

void BM_PainelMilDeclaracoes(benchmark::State& state) {
    Ambiente& a = ambiente();
    std::size_t linhas = 0, atuais = 0;
    for (auto _ : state) {
        const auto r = LinhasPainel(*a.programa, "15072008");
        linhas = r.size();
        atuais = 0;
        for (const auto& l : r) atuais += l.verificacao == SituacaoVerificacao::Atual;
        benchmark::DoNotOptimize(r.data());
    }
    if (linhas != kDeclaracoes || atuais != kDeclaracoes - kDeclaracoes / 10)
        state.SkipWithError("linhas ou estados errados");
    state.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_PainelMilDeclaracoes)->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor: the settled declarations' rows and the state rows, read column by
// column with nothing computed.
void BM_PisoEstadoPainel(benchmark::State& state) {
    Ambiente& a = ambiente();
    const std::string cache = (a.pasta.caminho() / kArquivoEstadoPainel).string();
    for (auto _ : state) {
        std::size_t n = 0;
        {
            auto st = a.programa->banco->prepara(a.programa->banco->FonteDeclaracoesLiquidadas().sql);
            while (st.executeStep())
                for (int c = 0; c < st.getColumnCount(); ++c) n += st.getColumn(c).getString().size();
        }
        SQLite::Database db(cache, SQLite::OPEN_READONLY);
        SQLite::Statement st(db, "SELECT * FROM ESTADO_PAINEL");
        while (st.executeStep())
            for (int c = 0; c < st.getColumnCount(); ++c) n += st.getColumn(c).getString().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PisoEstadoPainel)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
