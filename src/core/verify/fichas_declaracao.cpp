/*
 * Builds a navigation's form list from the profile and dictionary and keeps only each entry's form
 * number, in list order.
 */
#include "verify/fichas_declaracao.hpp"

#include "forms/lista_fichas.hpp"

namespace velt {

std::vector<std::string> FichasDaDeclaracao(const PerfilDeclaracao& perfil, Dicionario& dicionario) {
    Navegacao nav;
    MontaListaFichas(nav, perfil, dicionario);
    std::vector<std::string> fichas;
    for (const auto& e : nav.aListaFichas) fichas.push_back(e.ficha);
    return fichas;
}

}  // namespace velt
