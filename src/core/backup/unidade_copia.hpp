#pragma once
// Rules of the drive chosen for a backup.
#include <string>

namespace velt {

inline constexpr const char* kTextoUnidadeCdrom =
    "Unidade de CDROM selecionada. Impossível gravar cópia de segurança nesta unidade.";

// True for the file systems of optical discs (iso9660, udf), where no copy can be written.
bool UnidadeCdrom(const std::string& tipoSistemaArquivos);

}  // namespace velt
