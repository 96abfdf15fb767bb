#pragma once
// The shared error dialog: a run-time error number becomes a coded message,
// and the answer tells the caller whether to repeat the failed step.
#include <exception>
#include <string>

namespace velt {

class Banco;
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

// A write refused for space: a full database, a system error ENOSPC, EDQUOT or
// EFBIG (a file at the size limit), also under a disk I/O error of the database
// when `banco` is the connection that failed.
bool FalhaDiscoCheio(const std::exception& ex, Banco* banco = nullptr);

// What a person reads for a failure that ended a command: the full-disk message
// for a write refused for space, otherwise the failure's own text.
std::string TextoDaFalha(ServicoMensagens& mensagens, const std::exception& ex, Banco* banco = nullptr);

// The run-time error number of a failure: a write refused for space 61, a disk
// error 57, another database error 3000 + its code, anything else 3000.
int NumeroErro(const std::exception& ex, Banco* banco = nullptr);

// Common decision of the callers: repeat on Yes, OK and Retry.
inline bool repeteAposErro(int resposta) { return resposta == 6 || resposta == 1 || resposta == 4; }

}  // namespace velt
