#pragma once
// Opening a settled declaration.
#include <cstdint>

namespace velt {

class Banco;
struct PerfilDeclaracao;

// Loads the settled declaration into `perfil`; false (and `perfil` untouched)
// when it is not a settled declaration.
bool AbreDeclaracao(Banco& banco, std::int64_t declaracao, PerfilDeclaracao& perfil);

}  // namespace velt
