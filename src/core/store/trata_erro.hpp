#pragma once
// The shared error dialog: a run-time error number becomes a coded message,
// and the answer tells the caller whether to repeat the failed step.
#include <string>

namespace velt {

class ServicoMensagens;

// Names of the running operation and procedure (the procedure in parentheses).
struct ContextoErro {
    std::string NomeProcedimento;
    std::string TituloOperacao;
    std::string pastaAtual;  // current folder; a first character "a"/"b" picks message 990070
};

// Answer 2010 (no box) for numbers outside the table.
inline constexpr int RespostaErroSemTratamento = 2010;

int TrataErro(ServicoMensagens& mensagens, const ContextoErro& contexto, int numero, const std::string& descricao);

// Common decision of the callers: repeat on Yes, OK and Retry.
inline bool repeteAposErro(int resposta) { return resposta == 6 || resposta == 1 || resposta == 4; }

}  // namespace velt
