#pragma once
// Support of the fuzz targets: the input as a file, and one program folder
// started once per process with a base declaration imported from the corpus.
#include "apoio_testes.hpp"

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
    std::int64_t base = 0;  // declaration imported at start; replaced by runs that say Sim
    // Imports the base declaration again when a run replaced or removed it.
    void restauraBase();
    // Deletes every declaration but the base; aborts when one is left unsettled
    // or the database fails its integrity check.
    void confereELimpa();
};

// Started on first use.
ProgramaFuzz& programa();

// The bytes as the file `nome` of the scratch folder.
std::filesystem::path gravaEntrada(const std::uint8_t* dados, std::size_t n, const std::string& nome);

// Stops the process (a finding) with a reason.
[[noreturn]] void falha(const std::string& motivo);

}  // namespace velt::fuzz
