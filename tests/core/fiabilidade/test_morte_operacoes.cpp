// Each operation that replaces or writes something, killed in a child process
// at every transition it passes (state changes, file writes, renames) and at
// random instants: after the next start-up the database passes its integrity
// check, each company holds the declaration it had before or the one the
// operation makes, whole, and no partial file stands where a complete one is
// expected. VELT_MORTES sets the random kills per operation (default 3;
// scripts/morte_operacoes.sh runs the long round), VELT_SEMENTE their seed.
#include "apoio_fiabilidade.hpp"

#include "apoio_copia.hpp"
#include "base/transicoes.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// Runs the operation in a child on `pasta`. The child dies at the n-th
// transition (`morreEm` > 0) or `atraso` after it starts; `transicoes` gets
// every transition passed. True when the child was killed.
bool executaFilho(const Operacao& op, const PastaTemporaria& pasta, int morreEm,
                  std::optional<std::chrono::microseconds> atraso, std::vector<std::string>* transicoes = nullptr,
                  std::chrono::microseconds* duracao = nullptr) {
    int canal[2];
    if (pipe(canal) != 0) throw std::runtime_error("pipe");
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t filho = fork();
    if (filho == 0) {
        close(canal[0]);
        int n = 0;
        DefineGanchoTransicao([&](const std::string& etapa) {
            if (++n == morreEm) raise(SIGKILL);
            const std::string linha = etapa + "\n";
            if (write(canal[1], linha.data(), linha.size()) < 0) _exit(2);
        });
        try {
            InteracaoRoteirizada ui;
            auto p = iniciaEm(pasta, ui);
            op.executa(*p, ui);
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    close(canal[1]);
    if (atraso) {
        std::this_thread::sleep_for(*atraso);
        kill(filho, SIGKILL);
    }
    std::string lido;
    char buf[512];
    for (ssize_t k; (k = read(canal[0], buf, sizeof buf)) > 0;) lido.append(buf, static_cast<size_t>(k));
    close(canal[0]);
    int estado = 0;
    waitpid(filho, &estado, 0);
    if (duracao) *duracao = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
    if (transicoes)
        for (size_t i = 0, f; (f = lido.find('\n', i)) != std::string::npos; i = f + 1) transicoes->push_back(lido.substr(i, f - i));
    if (!atraso && !morreEm) {
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << op.nome;
    }
    return WIFSIGNALED(estado);
}

// The model, with the transitions and the duration of an uninterrupted run in a child.
struct ModeloMorte {
    std::unique_ptr<Modelo> m;
    std::vector<std::string> transicoes;  // in the order the operation passes them
    std::chrono::microseconds duracao{};
    int arquivos = 0;  // declaration files and copies the operation wrote
};

ModeloMorte preparaMorte(const Operacao& op) {
    ModeloMorte r;
    r.m = preparaModelo(op);
    PastaTemporaria referencia(false);
    copiaPasta(r.m->pasta.caminho(), referencia.caminho());
    executaFilho(op, referencia, 0, std::nullopt, &r.transicoes, &r.duracao);
    EXPECT_TRUE(confereAposReinicio(referencia, r.m->depois, r.m->depois).empty()) << "o filho não fez o que o modelo fez";
    for (const auto& e : fs::recursive_directory_iterator(referencia.caminho())) {
        const auto ext = e.path().extension();
        if (ext == ".DEC" || ext == ".DBK" || ext == ".dbk") ++r.arquivos;
    }
    return r;
}

struct Contagem {
    int mortes = 0, inconsistencias = 0;
};

void confere(const Operacao& op, const Modelo& m, const PastaTemporaria& pasta, const std::string& ponto, Contagem& c) {
    const auto falhas = confereAposReinicio(pasta, m.antes, m.depois);
    if (!falhas.empty()) ++c.inconsistencias;
    for (const auto& f : falhas) ADD_FAILURE() << op.nome << " morto em " << ponto << ": " << f;
}

class MorteNasOperacoes : public ::testing::TestWithParam<size_t> {};

TEST_P(MorteNasOperacoes, EmCadaTransicaoEEmInstantesAleatorios) {
    const Operacao& op = operacoes()[GetParam()];
    const auto [m, transicoes, duracao, arquivos] = preparaMorte(op);
    ASSERT_FALSE(HasFailure());
    const bool mudaBanco = m->antes != m->depois;
    if (!mudaBanco && std::string(op.nome) != "compactacao_inicio") {
        EXPECT_GT(arquivos, 0) << "a operação não fez nada";
    }
    Contagem c;
    for (size_t i = 0; i < transicoes.size(); ++i) {
        PastaTemporaria pasta(false);
        copiaPasta(m->pasta.caminho(), pasta.caminho());
        if (executaFilho(op, pasta, static_cast<int>(i) + 1, std::nullopt)) ++c.mortes;
        confere(op, *m, pasta, transicoes[i] + " (" + std::to_string(i + 1) + ")", c);
    }
    const char* env = std::getenv("VELT_MORTES");
    const int aleatorias = env ? std::atoi(env) : 3;
    const char* semente = std::getenv("VELT_SEMENTE");
    std::mt19937 gerador((semente ? static_cast<unsigned>(std::atoi(semente)) : 20080521u) +
                         static_cast<unsigned>(GetParam()));
    std::uniform_int_distribution<long> atraso(0, duracao.count() * 11 / 10);
    for (int k = 0; k < aleatorias; ++k) {
        PastaTemporaria pasta(false);
        copiaPasta(m->pasta.caminho(), pasta.caminho());
        const std::chrono::microseconds quando(atraso(gerador));
        if (executaFilho(op, pasta, 0, quando)) ++c.mortes;
        confere(op, *m, pasta, std::to_string(quando.count()) + " us", c);
    }
    std::cout << "MORTES " << op.nome << ": " << transicoes.size() << " transições, " << c.mortes
              << " processos mortos, " << c.inconsistencias << " inconsistências; duração "
              << duracao.count() / 1000 << " ms; " << (mudaBanco ? "muda o banco" : "não muda o banco") << ", "
              << arquivos << " arquivo(s) gravado(s)\n";
}

INSTANTIATE_TEST_SUITE_P(Operacoes, MorteNasOperacoes, ::testing::Range<size_t>(0, operacoes().size()),
                         [](const auto& info) { return std::string(operacoes()[info.param].nome); });

}  // namespace
