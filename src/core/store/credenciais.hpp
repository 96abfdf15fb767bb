#pragma once
// Credentials of the secured workspace and the workgroup file that holds its account.
#include <string>

namespace velt {

struct Credenciais {
    std::string usuario;  // 8 characters, upper case
    std::string senha;    // 10 characters, upper case
};

// Builds the workspace credentials in memory. The settings VELT2008_USUARIO and
// VELT2008_SENHA (environment) override the values the program builds in.
Credenciais MontaCredenciais();

// The workgroup file: a small SQLite file with the account (user name and a
// password hash). Creating it is deterministic for the same account.
void CriaArquivoGrupoTrabalho(const std::string& caminho, const Credenciais& conta);

enum class ResultadoGrupo { Ok, ArquivoAusente, ContaInvalida, ArquivoDanificado };
ResultadoGrupo VerificaGrupoTrabalho(const std::string& caminho, const Credenciais& conta);

}  // namespace velt
