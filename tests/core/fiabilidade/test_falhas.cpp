// Faults injected into whole operations: a write of the database or its
// journal that fails (I/O error, full disk) at each point of the operation,
// and a file-size limit as a full disk for the files and the start-up. Each
// ends with its message, and the next start-up finds the state before or the
// state after the operation, whole, with no partial file left.
// VELT_FALHAS_TODAS=1 fails every write of each operation in turn (the long
// round); otherwise a spread of about ten points per operation.
#include "apoio_fiabilidade.hpp"

#include "base/fim_programa.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/trata_erro.hpp"
#include "vfs_falha.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

const Operacao& operacao(const std::string& nome) {
    for (const auto& op : operacoes())
        if (nome == op.nome) return op;
    throw std::invalid_argument(nome);
}

struct Desfecho {
    int saida = -1;         // child's exit code; 3 when an exception escaped; -1 when killed
    bool falhou = false;    // the fault was hit
    std::string mensagens;  // messages shown, "code: text" a line
};

// Runs `corpo` in a child with a 120 s alarm; what it shows comes back through a pipe.
Desfecho emFilho(const std::function<bool(InteracaoRoteirizada&)>& corpo) {
    int canal[2];
    if (pipe(canal) != 0) throw std::runtime_error("pipe");
    const pid_t filho = fork();
    if (filho == 0) {
        close(canal[0]);
        alarm(120);
        InteracaoRoteirizada ui;
        ui.respostaPadrao(Resposta::Sim);
        int saida = 0;
        std::string texto = "0";
        try {
            texto = corpo(ui) ? "1" : "0";
        } catch (const FimDoPrograma&) {
            texto = "1";
        } catch (const std::exception& e) {
            texto = std::string("0exceção: ") + e.what() + "\n";
            saida = 3;
        }
        for (const auto& m : ui.exibidas()) texto += m.codigo + ": " + m.texto + "\n";
        if (write(canal[1], texto.data(), texto.size()) < 0) _exit(2);
        _exit(saida);
    }
    close(canal[1]);
    std::string lido;
    char buf[512];
    for (ssize_t k; (k = read(canal[0], buf, sizeof buf)) > 0;) lido.append(buf, static_cast<size_t>(k));
    close(canal[0]);
    int estado = 0;
    waitpid(filho, &estado, 0);
    Desfecho d;
    d.saida = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    d.falhou = !lido.empty() && lido[0] == '1';
    d.mensagens = lido.empty() ? "" : lido.substr(1);
    return d;
}

std::string ultimaLinha(const std::string& s) {
    const auto fim = s.find_last_not_of('\n');
    if (fim == std::string::npos) return "(nenhuma mensagem)";
    const auto ini = s.rfind('\n', fim);
    return s.substr(ini == std::string::npos ? 0 : ini + 1, fim - (ini == std::string::npos ? 0 : ini + 1) + 1);
}

class ErroDeEscritaNoBanco : public ::testing::TestWithParam<const char*> {};

TEST_P(ErroDeEscritaNoBanco, CadaEscritaFalhaNaSuaVezSemDeixarMeiaOperacao) {
    const Operacao& op = operacao(GetParam());
    const auto m = preparaModelo(op);
    ASSERT_FALSE(HasFailure());
    // the writes of the whole operation, counted after the start-up
    PastaTemporaria contagem(false);
    copiaPasta(m->pasta.caminho(), contagem.caminho());
    const Desfecho total = emFilho([&](InteracaoRoteirizada& ui) {
        VfsFalha vfs;
        auto p = iniciaEm(contagem, ui);
        vfs.arma(0);
        op.executa(*p, ui);
        _exit(vfs.escritas() > 250 ? 250 : vfs.escritas());  // exit code carries the count
        return false;
    });
    const int escritas = total.saida;
    ASSERT_GT(escritas, 0);
    const bool todas = std::getenv("VELT_FALHAS_TODAS") != nullptr;
    const int passo = todas ? 1 : std::max(1, escritas / 10);
    int casos = 0;
    for (int n = 1; n <= escritas; n += passo) {
        for (const auto erro : {VfsFalha::Erro::Io, VfsFalha::Erro::DiscoCheio}) {
            PastaTemporaria pasta(false);
            copiaPasta(m->pasta.caminho(), pasta.caminho());
            const Desfecho d = emFilho([&](InteracaoRoteirizada& ui) {
                VfsFalha vfs;
                auto p = iniciaEm(pasta, ui);
                vfs.arma(n, erro);
                op.executa(*p, ui);
                const bool falhou = vfs.falhou();
                vfs.arma(0);
                return falhou;
            });
            const std::string caso = std::string(op.nome) + ", escrita " + std::to_string(n) +
                                     (erro == VfsFalha::Erro::Io ? " (E/S)" : " (disco cheio)");
            EXPECT_EQ(d.saida, 0) << caso << ": " << d.mensagens;
            if (d.falhou) {
                EXPECT_FALSE(d.mensagens.empty()) << caso << ": falha sem mensagem";
            }
            for (const auto& f : confereAposReinicio(pasta, m->antes, m->depois)) ADD_FAILURE() << caso << ": " << f;
            if (n == 1 || n + passo > escritas)
                std::cout << "FALHA " << caso << ": " << ultimaLinha(d.mensagens) << "\n";
            ++casos;
        }
    }
    std::cout << "FALHAS " << op.nome << ": " << escritas << " escritas, " << casos << " casos\n";
}

INSTANTIATE_TEST_SUITE_P(Operacoes, ErroDeEscritaNoBanco,
                         ::testing::Values("mudanca_perfil", "importacao_nova", "importacao_substitui",
                                           "restauracao"));

// A file-size limit (SIGXFSZ ignored) as a disk that fills up: the operation
// refuses with its message and the folder keeps the state before.
TEST(DiscoCheio, ArquivosEInicioComLimiteDeTamanho) {
    struct Caso {
        const char* operacao;
        bool antesDoInicio;  // the limit holds for the start-up too
    };
    for (const Caso c : {Caso{"gravacao_entrega", false}, Caso{"copia_seguranca", false},
                         Caso{"importacao_nova", false}, Caso{"restauracao", false},
                         Caso{"compactacao_inicio", true}}) {
        SCOPED_TRACE(c.operacao);
        const Operacao& op = operacao(c.operacao);
        const auto m = preparaModelo(op);
        PastaTemporaria pasta(false);
        copiaPasta(m->pasta.caminho(), pasta.caminho());
        const auto limita = [] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit lim{4096, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &lim);
        };
        const Desfecho d = emFilho([&](InteracaoRoteirizada& ui) {
            if (c.antesDoInicio) limita();
            auto p = iniciaEm(pasta, ui);
            limita();
            op.executa(*p, ui);
            return true;
        });
        EXPECT_EQ(d.saida, 0) << d.mensagens;
        EXPECT_FALSE(d.mensagens.empty()) << "disco cheio sem mensagem";
        for (const auto& f : confereAposReinicio(pasta, m->antes, m->antes)) ADD_FAILURE() << f;
        std::cout << "DISCO CHEIO " << c.operacao << ": " << ultimaLinha(d.mensagens) << "\n";
    }
}

// A write refused for space reads the same wherever it comes from: the
// database full, a database write past the file-size limit, a file of the
// system full or at its limit; another failure keeps its own text.
TEST(DiscoCheio, UmaMensagemParaCadaFormaDeDiscoCheio) {
    PastaTemporaria pasta;
    const Desfecho d = emFilho([&](InteracaoRoteirizada& ui) {
        VfsFalha vfs;  // before the database opens
        auto p = iniciaEm(pasta, ui);
        const std::string cheio = p->mensagens->TextoMensagem(msg::DiscoCheio);
        const auto texto = [&](const std::exception& e) { return TextoDaFalha(*p->mensagens, e, p->banco.get()); };
        const auto falhaAoGravar = [&](const std::function<void()>& grava) -> std::string {
            try {
                grava();
            } catch (const std::exception& e) {
                return texto(e);
            }
            return "gravou";
        };
        const auto cresce = [&] {
            p->banco->executa("CREATE TABLE IF NOT EXISTS CRESCE (X BLOB)");
            p->banco->executa("INSERT INTO CRESCE VALUES (zeroblob(4000000))");
        };
        bool ok = true;
        const auto confere = [&](const char* caso, const std::string& obtido, const std::string& esperado) {
            if (obtido != esperado) {
                ui.mostra(std::string(caso) + ": [" + obtido + "]", 0, "");
                ok = false;
            }
        };
        vfs.arma(1, VfsFalha::Erro::DiscoCheio);
        confere("banco cheio", falhaAoGravar(cresce), cheio);
        vfs.arma(1, VfsFalha::Erro::Io);
        const std::string io = falhaAoGravar(cresce);
        if (io == cheio || io == "gravou") confere("erro de E/S", io, "o texto do erro de E/S");
        vfs.arma(0);
        confere("arquivo cheio", texto(fs::filesystem_error("", std::make_error_code(std::errc::no_space_on_device))),
                cheio);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{fs::file_size(pasta.arquivo("VELT2008.mdb")) + 65536, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &lim);
        confere("banco no limite de tamanho", falhaAoGravar(cresce), cheio);
        confere("arquivo no limite de tamanho",
                texto(std::system_error(std::error_code(EFBIG, std::generic_category()), "gravar")), cheio);
        return ok;
    });
    EXPECT_EQ(d.saida, 0) << d.mensagens;
    EXPECT_TRUE(d.falhou) << d.mensagens;
}

}  // namespace
