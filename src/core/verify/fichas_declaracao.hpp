#pragma once
// The form numbers of the open declaration, in the order of its form list:
// "01", "02", "03", the Simples form, "05" with assets abroad, "06" to "09",
// "10" with Refis.
#include <string>
#include <vector>

namespace velt {

struct PerfilDeclaracao;

std::vector<std::string> FichasDaDeclaracao(const PerfilDeclaracao& perfil);

}  // namespace velt
