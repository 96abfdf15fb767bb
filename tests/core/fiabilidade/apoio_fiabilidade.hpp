#pragma once
// Support of the reliability tests: a program folder prepared once and copied
// for each run, what the next start-up finds in it, and the fixture files.
#include "apoio_testes.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velt::teste {

// The import fixtures: the complete declaration and the golden one (writable for delivery).
std::filesystem::path arquivoCompleta();
std::filesystem::path arquivoGolden();

// Every file of `origem` copied into `destino` (existing files replaced).
void copiaPasta(const std::filesystem::path& origem, const std::filesystem::path& destino);

// The settled declarations of each CNPJ, as retratoDeclaracao sees them.
using RetratoPorCnpj = std::map<std::string, std::vector<std::vector<std::string>>>;
RetratoPorCnpj retratoPorCnpj(Programa& p);

// What the start-up finds in a folder after an operation was killed: empty
// when it is consistent, otherwise one line per fault. `antes` and `depois`
// are the states before and after the whole operation; each company must hold
// one of them, whole.
std::vector<std::string> confereAposReinicio(const PastaTemporaria& pasta, const RetratoPorCnpj& antes,
                                             const RetratoPorCnpj& depois);

// An operation that replaces or writes something, from a prepared state.
struct Operacao {
    const char* nome;
    std::function<void(Programa&, InteracaoRoteirizada&)> prepara;  // the state before, in the model folder
    std::function<void(Programa&, InteracaoRoteirizada&)> executa;  // in the child, after its start-up
};
// Profile change, import (new and replacing), restore, backup copy, writing
// for delivery and the start-up compaction.
const std::vector<Operacao>& operacoes();

// A model folder with the state before the operation, and what the start-up
// finds before and after the whole operation (run on a copy of the folder).
struct Modelo {
    PastaTemporaria pasta;
    RetratoPorCnpj antes, depois;
};
std::unique_ptr<Modelo> preparaModelo(const Operacao& op);
// What the start-up finds in a copy of the folder.
RetratoPorCnpj retratoDaPasta(const std::filesystem::path& pasta);

// Files left where a complete one is expected: a .DEC that does not check, a
// .DBK whose check value fails, a missing database.
std::vector<std::string> arquivosParciais(const std::filesystem::path& pasta);

}  // namespace velt::teste
