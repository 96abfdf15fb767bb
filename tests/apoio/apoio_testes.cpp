/*
 * Implements the shared test support. InteracaoRoteirizada records each message and answers it
 * from its script queue, then from its default. It also keeps the distinct consecutive progress
 * steps and reports cancellation once a set number of steps is reached. PastaTemporaria makes a
 * uniquely named directory under the system temp folder, optionally filled from the pristine
 * folder, and removes it on destruction. The remaining helpers start the program on a folder, run
 * code in a child process and convert amounts to their raw counts.
 */
#include "apoio_testes.hpp"

#include "shell/inicializacao.hpp"
#include "base/moeda.hpp"
#include <regex>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace velt::teste {

int InteracaoRoteirizada::exibe(const Mensagem& m) {
    exibidas_.push_back(m);
    if (respostas_.empty()) {
        // as the command line's automatic answer: a failed step is not repeated unless scripted
        return decompoeBotoes(m.botoes).repeticao() ? Resposta::Cancelar : padrao_;
    }
    int r = respostas_.front();
    respostas_.pop_front();
    return r;
}

void InteracaoRoteirizada::progresso(const std::string& etapa, int, int) {
    // Only a change of step is recorded, so repeated calls for the same step leave one entry;
    // every call still counts towards the cancel threshold.
    if (etapas_.empty() || etapas_.back() != etapa) etapas_.push_back(etapa);
    ++passos_;
}

std::vector<std::string> InteracaoRoteirizada::codigos() const {
    std::vector<std::string> r;
    for (const auto& e : exibidas_) r.push_back(e.codigo);
    return r;
}

// With the default -1 nothing is ever cancelled; cancelarApos(0) cancels from the first check.
bool InteracaoRoteirizada::cancelado() { return cancelarApos_ >= 0 && passos_ >= cancelarApos_; }

std::vector<std::string> InteracaoRoteirizada::textos() const {
    std::vector<std::string> r;
    for (const auto& e : exibidas_) r.push_back(e.texto);
    return r;
}

fs::path pastaPristina() {
#ifdef VELT_PRISTINO_DIR
    return fs::path(VELT_PRISTINO_DIR);
#else
    return {};
#endif
}

PastaTemporaria::PastaTemporaria(bool comArquivosEntregues) {
    std::random_device rd;
    // Two random numbers in the name keep concurrent tests from sharing a folder.
    caminho_ = fs::temp_directory_path() / ("velt2008-teste-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(caminho_);
    if (comArquivosEntregues) {
        for (const char* nome : {"VELT2008.mdb", "VELT2008.mdw", "VELT2008.html"}) {
            fs::path origem = pastaPristina() / nome;
            if (!fs::exists(origem)) throw std::runtime_error("arquivo entregue ausente: " + origem.string());
            fs::copy_file(origem, caminho_ / nome);
        }
    }
}

ItensRegionais AmbienteTeste::itensBrasileiros() {
    return {",", ".", "3;3", "2", ",", ".", "3;3", "2", "/", "dd/MM/yyyy"};
}

std::unique_ptr<Programa> iniciaEm(const PastaTemporaria& pasta, Interacao& ui, AmbienteSistema& amb) {
    OpcoesInicio o;
    o.pasta = pasta.caminho();
    o.pastaPristina = pastaPristina();
    return IniciaPrograma(o, ui, amb);
}

std::unique_ptr<Programa> iniciaEm(const PastaTemporaria& pasta, Interacao& ui) {
    AmbienteTeste amb;
    return iniciaEm(pasta, ui, amb);
}

int emProcessoFilho(const std::function<void()>& corpo) {
    const pid_t pid = fork();
    // In the child, _exit skips unwinding and exit handlers, so no destructor copied from the
    // parent (a PastaTemporaria removing its folder, say) runs there; an exception maps to status
    // 3.
    if (pid == 0) {
        try {
            corpo();
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that did not exit normally, for example one killed by a signal, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PastaTemporaria::~PastaTemporaria() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(caminho_, ec);
}

Moeda Reais(const std::string& valor) {
    const auto m = Moeda::deTextoPonto(valor);
    // The text uses a dot as decimal separator; text that does not parse throws instead of
    // yielding an amount.
    if (!m) throw std::invalid_argument("montante inválido: " + valor);
    return *m;
}

std::string Bruto(const std::string& valor) { return std::to_string(Reais(valor).bruto()); }

std::string MontantesEmBruto(const std::string& sql) {
    // Group 1 is the column name, group 2 the operator with its spaces and group 3 the number, so
    // "Va_Total = 1.5" becomes "Va_Total = 15000"; matching ignores case.
    static const std::regex montante(R"(\b((?:Va_|Linha_|Pe_)\w*|Lin\d+PercCalc)(\s*(?:=|<>|<=|>=|<|>)\s*)(-?\d+(?:\.\d+)?)\b)",
                                     std::regex::icase);
    std::string r;
    auto fim = sql.cbegin();
    // Text between matches is copied unchanged; only the number in each match is replaced.
    for (std::sregex_iterator it(sql.begin(), sql.end(), montante), nada; it != nada; ++it) {
        r.append(fim, (*it)[0].first);
        r += (*it)[1].str() + (*it)[2].str() + Bruto((*it)[3].str());
        fim = (*it)[0].second;
    }
    r.append(fim, sql.cend());
    return r;
}

}  // namespace velt::teste
