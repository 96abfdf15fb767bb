#pragma once
// Opening a settled declaration and closing the open one.
#include <cstdint>

namespace velt {

struct Programa;

// Loads the settled declaration into DeclaracaoAberta; false when it is not a settled declaration.
bool AbreDeclaracao(Programa& p, std::int64_t declaracao);
// FechaDeclaracao: no declaration open afterwards (the windows close theirs first).
void FechaDeclaracao(Programa& p);

}  // namespace velt
