#pragma once
// A throw-away program folder made from the pristine delivered files, with a
// database of its own: a declaration file is imported there to be compared,
// leaving the user's database untouched.
#include "base/interacao.hpp"
#include "store/programa.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velt {

// A comparison that cannot be made, with the exit code of the command line.
class ErroComparacao : public std::runtime_error {
public:
    ErroComparacao(const std::string& motivo, int codigo) : std::runtime_error(motivo), codigo_(codigo) {}
    int codigo() const { return codigo_; }

private:
    int codigo_;
};

// Shows nothing: keeps the texts, answers No to questions and Cancel to retries.
class InteracaoRegistrada : public Interacao {
public:
    int exibe(const Mensagem& m) override;
    const std::vector<std::string>& textos() const { return textos_; }

private:
    std::vector<std::string> textos_;
};

class ProgramaTemporario {
public:
    // Throws ErroComparacao when the folder cannot be prepared or opened.
    ProgramaTemporario(const std::filesystem::path& pastaPristina, const Credenciais& credenciais);
    ~ProgramaTemporario();  // closes the database and removes the folder
    ProgramaTemporario(const ProgramaTemporario&) = delete;
    ProgramaTemporario& operator=(const ProgramaTemporario&) = delete;

    Programa& programa() { return *p_; }
    const std::filesystem::path& pasta() const { return pasta_; }

    // Imports a written declaration file (.DEC) or an import file (.txt) and
    // returns the new declaration's key; throws ErroComparacao with the import's
    // messages and error rows when it is not imported.
    std::int64_t Importa(const std::filesystem::path& arquivo);

private:
    std::filesystem::path pasta_;
    InteracaoRegistrada ui_;
    std::unique_ptr<Programa> p_;
};

}  // namespace velt
