#pragma once
// The shared error dialog: a run-time error number becomes a coded message,
// and the answer tells the caller whether to repeat the failed step.
#include <exception>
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

// The run-time error number of a failure: a database that is full 61, a disk
// error 57, another database error 3000 + its code, anything else 3000.
int NumeroErro(const std::exception& ex);

// Common decision of the callers: repeat on Yes, OK and Retry.
inline bool repeteAposErro(int resposta) { return resposta == 6 || resposta == 1 || resposta == 4; }

}  // namespace velt
