// A restore killed at any point: after the next start-up the database passes
// its integrity check and holds either the old declaration untouched or the
// restored one complete, never a mix and never orphan rows.
// VELT_MORTES sets the number of random kills (default 6; scripts/morte_recuperacao.sh runs 200).
#include "apoio_copia.hpp"

#include "backup/grava_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/recupera_copia.hpp"
#include "backup/tabelas_copia.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

struct Modelo {
    Instalacao m;
    fs::path copias;
    std::string banco;  // the database file with the old declaration
    std::vector<std::string> antiga, nova;

    Modelo() {
        const auto chave = declaracaoCompleta(*m.p, m.ui);
        nova = retratoDeclaracao(*m.p, chave);
        copias = m.pasta.caminho() / "copias";
        EXPECT_EQ(GravaCopias(*m.p, m.ui, {copias, "C:", {}}, {chave}).feitas, 1);
        m.p->banco->executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'DECLARACAO ANTIGA'");
        m.p->banco->executa("DELETE FROM TRANSPORTE WHERE rowid % 2 = 0");
        antiga = retratoDeclaracao(*m.p, chave);
        m.p.reset();
        banco = leBytes(m.pasta.caminho() / "VELT2008.mdb");
    }
};

Modelo& modelo() {
    static Modelo m;
    return m;
}

enum class Desfecho { Antiga, Nova };

// Runs the restore in a child on a copy of the model's database. `passo`/`vezes`
// kill it at the n-th time a step is reached; `atraso` kills it that long after
// it starts reading. Returns the restore's duration when it ran to the end.
std::chrono::microseconds executaFilho(const PastaTemporaria& pasta, std::optional<PassoRecuperacao> passo, int vezes,
                                       std::optional<std::chrono::microseconds> atraso) {
    gravaBytes(pasta.caminho() / "VELT2008.mdb", modelo().banco);
    int canal[2];
    EXPECT_EQ(pipe(canal), 0);
    const pid_t filho = fork();
    if (filho == 0) {
        close(canal[0]);
        InteracaoRoteirizada ui;
        ui.respostaPadrao(Resposta::Sim);
        auto p = iniciaEm(pasta, ui);
        const auto copias = ListaCopias(*p->banco, *p->mensagens, modelo().copias);
        OpcoesRecuperacao o;
        int n = vezes;
        o.passo = [&](PassoRecuperacao x) {
            if (passo && x == *passo && --n <= 0) raise(SIGKILL);
        };
        if (write(canal[1], "x", 1) != 1) _exit(2);
        RecuperaCopias(*p, ui, copias, o);
        _exit(0);
    }
    close(canal[1]);
    char c = 0;
    EXPECT_EQ(read(canal[0], &c, 1), 1);
    const auto inicio = std::chrono::steady_clock::now();
    if (atraso) {
        std::this_thread::sleep_for(*atraso);
        kill(filho, SIGKILL);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    close(canal[0]);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - inicio);
}

// The next start-up on the folder, and what it finds.
std::optional<Desfecho> verificaAposReinicio(const PastaTemporaria& pasta) {
    InteracaoRoteirizada ui;
    auto p = iniciaEm(pasta, ui);
    Banco& b = *p->banco;
    auto integridade = b.prepara("PRAGMA integrity_check");
    integridade.executeStep();
    EXPECT_EQ(integridade.getColumn(0).getString(), "ok");
    const auto r = b.consulta("SELECT In_Declaracao, In_Operacao, In_Decla_Excluida FROM DECLARACAO");
    EXPECT_EQ(r.tamanho(), 1u);
    if (r.tamanho() != 1) return std::nullopt;
    EXPECT_EQ(r.texto(0, "In_Operacao"), "0");
    EXPECT_EQ(r.texto(0, "In_Decla_Excluida"), "0");
    for (const char* t : ListaTabelasBackup) {
        auto st = b.prepara(std::string("SELECT COUNT(*) FROM ") + t +
                            " WHERE In_Declaracao NOT IN (SELECT In_Declaracao FROM DECLARACAO)");
        st.executeStep();
        EXPECT_EQ(st.getColumn(0).getInt(), 0) << "linhas órfãs em " << t;
    }
    const auto retrato = retratoDeclaracao(*p, inteiroDe(r.campo(0, "In_Declaracao")));
    if (retrato == modelo().antiga) return Desfecho::Antiga;
    if (retrato == modelo().nova) return Desfecho::Nova;
    ADD_FAILURE() << "declaração misturada";
    return std::nullopt;
}

TEST(MorteNaRecuperacao, EmCadaPasso) {
    struct Caso {
        PassoRecuperacao passo;
        int vezes;
        Desfecho desfecho;
    };
    const Caso casos[] = {
        {PassoRecuperacao::LinhaInserida, 1, Desfecho::Antiga},
        {PassoRecuperacao::LinhaInserida, 40, Desfecho::Antiga},
        {PassoRecuperacao::Gravada, 1, Desfecho::Antiga},   // state 1: undone
        {PassoRecuperacao::Estado2, 1, Desfecho::Nova},     // state 2: completed
        {PassoRecuperacao::SubstituidaExcluida, 1, Desfecho::Nova},
        {PassoRecuperacao::Concluida, 1, Desfecho::Nova},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.passo) * 1000 + c.vezes);
        PastaTemporaria pasta;
        executaFilho(pasta, c.passo, c.vezes, std::nullopt);
        EXPECT_EQ(verificaAposReinicio(pasta), c.desfecho);
    }
}

TEST(MorteNaRecuperacao, EmPontosAleatorios) {
    const char* env = std::getenv("VELT_MORTES");
    const int mortes = env ? std::atoi(env) : 6;
    PastaTemporaria medida;
    const auto duracao = executaFilho(medida, std::nullopt, 0, std::nullopt);
    ASSERT_EQ(verificaAposReinicio(medida), Desfecho::Nova);

    std::mt19937 gerador(20080521);
    std::uniform_int_distribution<long> atraso(0, duracao.count() * 11 / 10);
    int antigas = 0, novas = 0;
    for (int k = 0; k < mortes; ++k) {
        PastaTemporaria pasta;
        executaFilho(pasta, std::nullopt, 0, std::chrono::microseconds(atraso(gerador)));
        const auto d = verificaAposReinicio(pasta);
        ASSERT_TRUE(d.has_value()) << "morte " << k;
        (*d == Desfecho::Antiga ? antigas : novas)++;
    }
    std::cout << "duração da recuperação " << duracao.count() << " us; " << mortes << " mortes: " << antigas
              << " antigas, " << novas << " novas\n";
}

}  // namespace
