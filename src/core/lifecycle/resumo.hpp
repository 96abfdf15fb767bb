#pragma once
// The two summary texts of the comparison window: the new profile
// (Guarda_aNovaResumo0) and the existing declaration (Guarda_aNovaResumo1).
// The first line is the column's title, the other lines list the profile.
#include "lifecycle/registro_nova.hpp"
#include "store/valor.hpp"

#include <string>

namespace velt {

struct Programa;

std::string Guarda_aNovaResumo0(Programa& p, const RegistroNova& r);
std::string Guarda_aNovaResumo1(Programa& p, const Registros& declaracao, size_t linha);

}  // namespace velt
