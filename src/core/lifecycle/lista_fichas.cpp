/*
 * Builds the profile's navigation list with MontaListaFichas and the dictionary. It then copies
 * the entries, stopping at the first one with an empty form number, into plain EntradaFicha
 * records.
 */
#include "lifecycle/lista_fichas.hpp"

#include "forms/lista_fichas.hpp"
#include "store/programa.hpp"

namespace velt {

std::vector<EntradaFicha> FichasDoPerfil(const Programa& p, const PerfilDeclaracao& perfil) {
    Navegacao nav;
    MontaListaFichas(nav, perfil, *p.dicionario);
    std::vector<EntradaFicha> lista;
    for (const auto& e : nav.aListaFichas) {
        if (e.ficha.empty()) break;
        lista.push_back({static_cast<int>(e.colunas), e.ficha, e.pasta, e.tabela, e.periodicidade});
    }
    return lista;
}

}  // namespace velt
