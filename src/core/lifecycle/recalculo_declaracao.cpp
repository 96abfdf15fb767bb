/*
 * Recalculates a declaration: builds its form list from the dictionary and passes it to
 * RecalculaFichas together with a calculation context for the profile.
 */
#include "lifecycle/recalculo_declaracao.hpp"

#include "calc/contexto.hpp"
#include "forms/lista_fichas.hpp"
#include "forms/segundo_plano.hpp"
#include "store/programa.hpp"

namespace velt {

void RecalculaDeclaracao(Programa& p, const PerfilDeclaracao& perfil, bool gravaFichas) {
    // Nothing happens when the profile has no open declaration.
    if (!perfil.aberta()) return;
    Navegacao nav;
    MontaListaFichas(nav, perfil, *p.dicionario);
    ContextoCalculo ctx(p, perfil);
    RecalculaFichas(ctx, nav.aListaFichas, gravaFichas);
}

void RecalculaDeclaracao(Programa& p, bool gravaFichas) { RecalculaDeclaracao(p, p.DeclaracaoAberta, gravaFichas); }

}  // namespace velt
