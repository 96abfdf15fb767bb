#pragma once
// Support of the fuzz targets: the input as a file, and one program folder
// started once per process with a base declaration imported from the corpus.
// A copy of the database in memory, taken after the base import, is copied
// back over it after each input is checked, so every input starts from the
// same rows.
#include "apoio_testes.hpp"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace velt::fuzz {

struct ProgramaFuzz {
    teste::PastaTemporaria pasta;
    teste::InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;
    std::int64_t base = 0;  // declaration imported at start
    // the database right after the base import, in memory
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> retrato{nullptr, sqlite3_close};
    std::unique_ptr<SQLite::Statement> integridade;
    std::int64_t mudancas = 0;  // the connection's count of changed rows when last restored
    int esquema = 0;            // the schema version when last restored
    // Whether a row or the schema changed since the last restore.
    bool alterado();
    void restaura();
    // Aborts when a declaration is left unsettled or the database fails its
    // integrity check; then puts the database back as it was after the base import.
    void confereELimpa();
};

// Started on first use.
ProgramaFuzz& programa();

// The bytes as the file `nome` of the scratch folder.
std::filesystem::path gravaEntrada(const std::uint8_t* dados, std::size_t n, const std::string& nome);

// Stops the process (a finding) with a reason.
[[noreturn]] void falha(const std::string& motivo);

}  // namespace velt::fuzz
