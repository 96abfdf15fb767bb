#pragma once
// The command line's side of the interaction interface: messages go to standard
// error as "CODE: text"; questions are answered by --sim/--nao, asked on a
// terminal, or stop the command (exit 3) when nobody can answer.
#include "base/interacao.hpp"

#include <optional>
#include <stdexcept>
#include <string>

namespace velt::cli {

class PerguntaSemResposta : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether a write failed in this run: the full-disk message was shown, or a
// question offering to retry a failed operation was not answered with a retry.
// The command then ends with the failure code, whatever step met it.
bool FalhaDeGravacaoMostrada();

class InteracaoTerminal : public Interacao {
public:
    // resposta: true answers every question Yes, false No, empty asks.
    explicit InteracaoTerminal(std::optional<bool> resposta) : resposta_(resposta) {}

    int exibe(const Mensagem& m) override;
    void progresso(const std::string& etapa, int atual, int total) override;

private:
    int responde(const Mensagem& m);

    std::optional<bool> resposta_;
    std::string ultimaEtapa_;
};

}  // namespace velt::cli
