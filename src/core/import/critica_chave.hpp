#pragma once
// The key that begins every record after R01 (CriticaChaveTXT).
#include <string>

namespace velt {

struct EstadoImportacao;

// Writes one error row per failed key check; true when every check passed.
bool CriticaChaveTXT(EstadoImportacao& e, const std::string& registro);

}  // namespace velt
