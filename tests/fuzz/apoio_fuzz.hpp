#pragma once
// Support of the fuzz targets: the input as a file, and one program folder
// started once per process with a base declaration imported from the corpus.
// A copy of the database taken after the base import is attached to the
// program's connection; after each input is checked, only the tables that
// input wrote are put back from it (the whole database when the schema or the
// connection changed), so every input starts from the same rows.
#include "apoio_testes.hpp"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velt::fuzz {

// One table the restore puts back, in an order where a table comes after those it refers to.
struct TabelaRetrato {
    std::string nome;            // lower case
    std::vector<std::string> filhas;  // tables that refer to it (lower case)
    std::unique_ptr<SQLite::Statement> apaga, copia;
};

struct ProgramaFuzz {
    teste::PastaTemporaria pasta;
    teste::InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;
    std::int64_t base = 0;  // declaration imported at start
    int declaracoes = 0;    // settled declarations after the base import
    // the database right after the base import, in memory, shared with the
    // program's connection as the attached database "retrato"
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> retrato{nullptr, sqlite3_close};
    std::vector<TabelaRetrato> tabelas;
    std::unique_ptr<SQLite::Statement> integridade;
    sqlite3* ligado = nullptr;        // the connection the hooks and the snapshot are on
    std::set<std::string> tocadas;    // tables written since the last restore (lower case)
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
