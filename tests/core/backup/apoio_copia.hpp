#pragma once
// Backup tests: a complete declaration in a fresh program folder, and helpers
// that read the copies and the rows back.
#include "apoio_testes.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velt::teste {

// A started program on its own folder.
struct Instalacao {
    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;
    Instalacao();
    void reinicia();  // closes the database and runs the start-up again
};

// The declaration of the import fixture, typed in (not imported), as the first
// declaration of the database; its key.
std::int64_t declaracaoDigitada(Programa& p, Interacao& ui);
// The same with rows added to the tables the fixture leaves empty; its key.
std::int64_t declaracaoCompleta(Programa& p, Interacao& ui);

// A bare settled declaration (only the DECLARACAO row); its key.
std::int64_t declaracaoSimples(Programa& p, const std::string& cnpj, const std::string& retificadora = "0",
                               const std::string& evento = "0", const std::string& nome = "EMPRESA SIMPLES LTDA");

// Rows of every backup table of a declaration, without its key and row numbers,
// each value as the copy keeps it (four decimals, null numbers as 0).
std::vector<std::string> retratoDeclaracao(Programa& p, std::int64_t chave);

std::string leBytes(const std::filesystem::path& arquivo);
void gravaBytes(const std::filesystem::path& arquivo, const std::string& bytes);
// Lines without their line end, up to the end-of-file character.
std::vector<std::string> linhasDe(const std::string& bytes);

// A copy of edited lines (header first, trailer last) with its check value computed again.
std::string reassina(const std::vector<std::string>& linhas);

}  // namespace velt::teste
