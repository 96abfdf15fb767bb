#pragma once
// The form numbers of the open declaration, in the order of its form list
// (aListaFichas of the navigation, built from the profile).
#include <string>
#include <vector>

namespace velt {

class Dicionario;
struct PerfilDeclaracao;

std::vector<std::string> FichasDaDeclaracao(const PerfilDeclaracao& perfil, Dicionario& dicionario);

}  // namespace velt
