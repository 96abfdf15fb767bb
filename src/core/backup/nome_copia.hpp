#pragma once
// Where a backup copy goes: the company folder, the file name, and an earlier
// copy of the same declaration in that folder.
#include "backup/formato_copia.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace velt {

class Banco;
struct Programa;

// `destino` / first 8 digits of the CNPJ.
std::filesystem::path PastaEmpresaCopia(const std::filesystem::path& destino, const std::string& cnpj);

// CNPJ + "-TRELMORA-2008-" + year + "-ORIGI-SIMPLES" or "-RETIF-SIMPLES" + "-NORMAL"
// or "-" + the event's file-name text, in upper case, + ".DBK".
std::string NomeCopiaSeguranca(Programa& p, std::int64_t declaracao);

// The identity of a stored declaration, as a copy of it would show it.
IdentidadeCopia IdentidadeDeclaracao(Banco& banco, std::int64_t declaracao);

// The first ".DBK" file of the company folder (by name) whose second line
// identifies the same declaration; empty when there is none.
std::filesystem::path ProcuraCopiaExistente(Banco& banco, const std::filesystem::path& pastaEmpresa,
                                            const IdentidadeCopia& id);

// The first two lines of a file (at most `limite` bytes read).
bool LeDuasLinhasCopia(const std::filesystem::path& arquivo, std::string& primeira, std::string& segunda);

}  // namespace velt
