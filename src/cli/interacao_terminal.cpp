/*
 * Answers the core's messages on the command line. Each message is printed to standard error as
 * one visible line, after its code. A question is settled by the fixed --sim/--nao answer, by a
 * typed s/n on a terminal, or by throwing PerguntaSemResposta. exibe wraps responde and sets a
 * file-wide flag, read by FalhaDeGravacaoMostrada, when a write failed. progresso prints each new
 * step name once, and only when standard error is a terminal.
 */
#include "interacao_terminal.hpp"

#include "store/trata_erro.hpp"

#include "base/texto.hpp"
#include "store/codigos_mensagem.hpp"

#include <unistd.h>

#include <iostream>

namespace velt::cli {

namespace {
// One line per message: its line breaks become blanks; any other control
// character (an escape sequence typed or read from a file) is shown, not sent
// to the terminal.
std::string umaLinha(std::string t) {
    for (auto& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    return TextoVisivel(t, true);
}
}  // namespace

namespace {
bool falhaDeGravacao = false;
}  // namespace

bool FalhaDeGravacaoMostrada() { return falhaDeGravacao; }

int InteracaoTerminal::exibe(const Mensagem& m) {
    const int r = responde(m);
    const auto d = decompoeBotoes(m.botoes);
    // A question that decompoeBotoes marks as a retry counts as a failed write unless it got
    // Repetir. For example, under --sim responde answers it Cancelar, so the flag is set.
    if (m.codigo == msg::DiscoCheio || (d.repeticao() && r != Resposta::Repetir)) falhaDeGravacao = true;
    return r;
}

int InteracaoTerminal::responde(const Mensagem& m) {
    const std::string prefixo = m.codigo.empty() ? "" : m.codigo + ": ";
    std::cerr << prefixo << umaLinha(m.texto) << "\n";
    const auto d = decompoeBotoes(m.botoes);
    switch (d.botoes) {
        case ConjuntoBotoes::Ok: return Resposta::Ok;
        case ConjuntoBotoes::OkCancelar:
        case ConjuntoBotoes::SimNao:
        case ConjuntoBotoes::SimNaoCancelar:
        case ConjuntoBotoes::RepetirCancelar:
        case ConjuntoBotoes::AbortarRepetirIgnorar: break;
    }
    auto sim = [&] {
        return d.botoes == ConjuntoBotoes::OkCancelar ? Resposta::Ok
               : d.botoes == ConjuntoBotoes::RepetirCancelar ? Resposta::Repetir
                                                              : Resposta::Sim;
    };
    auto nao = [&] {
        return d.botoes == ConjuntoBotoes::SimNao || d.botoes == ConjuntoBotoes::SimNaoCancelar ? Resposta::Nao
                                                                                                : Resposta::Cancelar;
    };
    // With a fixed answer, a retry question always gets the negative button, even under --sim, so
    // an unattended run is never told to retry.
    if (resposta_) return *resposta_ && !d.repeticao() ? sim() : nao();
    // With no terminal on standard input nobody can answer, so the command stops instead of
    // blocking on a read.
    if (!isatty(STDIN_FILENO)) throw PerguntaSemResposta(prefixo + umaLinha(m.texto));
    for (;;) {
        std::cerr << "[s/n] " << std::flush;
        std::string linha;
        // End of input is handled like having no terminal. Any reply other than s, S, n or N asks
        // again.
        if (!std::getline(std::cin, linha)) throw PerguntaSemResposta(prefixo + umaLinha(m.texto));
        if (linha == "s" || linha == "S") return sim();
        if (linha == "n" || linha == "N") return nao();
    }
}

void InteracaoTerminal::progresso(const std::string& etapa, int, int) {
    // Calls for the same step with only the counters changed print nothing. The step is remembered
    // even when it is not shown.
    if (etapa != ultimaEtapa_ && isatty(STDERR_FILENO)) std::cerr << etapa << "\n";
    ultimaEtapa_ = etapa;
}

}  // namespace velt::cli
