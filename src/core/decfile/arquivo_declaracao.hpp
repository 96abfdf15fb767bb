#pragma once
// Checking a written declaration file: its name, its header code and the
// codes and chain of every line.
#include <filesystem>
#include <string>
#include <string_view>

#include <cstdint>

namespace velt {

// Larger than any declaration file can be: with 999 rows in each list form it
// takes a few megabytes.
inline constexpr std::uintmax_t kTamanhoMaximoDeclaracao = 32u << 20;

// The file name (upper case) fits "##############-TRELMORA-2008-####-?????-???????*".
bool NomeArquivoDeclaracaoValido(std::string_view nome);

// Header check: the code over `oitoCaracteres` + tag + content matches the line's
// last ten characters, and the line begins with "TRELMORA" + `anoExercicio`.
bool ConfereCabecalho(std::string_view linha, std::string_view oitoCaracteres, std::string_view anoExercicio);

// The header check by the file's name, as every reader of a written declaration
// does it: the name's first eight characters enter the code (ConfereCabecalho)
// and the name begins with the header's CNPJ (positions 22 to 35).
bool ConfereCabecalhoPeloNome(std::string_view linha, std::string_view nomeArquivo, std::string_view anoExercicio);

struct ValidacaoArquivo {
    bool valido = false;
    std::string motivo;  // why not, in the user's words
};

// ValidaArquivoDeclaracao with the reason of a failure.
ValidacaoArquivo ExaminaArquivoDeclaracao(const std::filesystem::path& caminho, std::string_view anoExercicio);
inline bool ValidaArquivoDeclaracao(const std::filesystem::path& caminho, std::string_view anoExercicio) {
    return ExaminaArquivoDeclaracao(caminho, anoExercicio).valido;
}

}  // namespace velt
