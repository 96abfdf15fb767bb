/*
 * Turns the navigation form list into the form and table pairs the writer walks, in entry order.
 * ListaFichasGravacao builds a fresh Navegacao from the profile and dictionary with
 * MontaListaFichas and copies its aListaFichas.
 */
#include "decfile/lista_fichas_gravacao.hpp"

#include "forms/lista_fichas.hpp"
#include "store/dicionario.hpp"
#include "store/perfil.hpp"

namespace velt {

std::vector<FichaGravacao> FichasGravacao(const std::vector<EntradaListaFichas>& aListaFichas) {
    std::vector<FichaGravacao> r;
    r.reserve(aListaFichas.size());
    for (const auto& e : aListaFichas) r.push_back({e.ficha, e.tabela});
    return r;
}

std::vector<FichaGravacao> ListaFichasGravacao(const PerfilDeclaracao& perfil, Dicionario& dicionario) {
    Navegacao nav;
    MontaListaFichas(nav, perfil, dicionario);
    return FichasGravacao(nav.aListaFichas);
}

}  // namespace velt
