#include "lifecycle/recalculo_declaracao.hpp"

#include "calc/contexto.hpp"
#include "forms/lista_fichas.hpp"
#include "forms/segundo_plano.hpp"
#include "store/programa.hpp"

namespace velt {

void RecalculaDeclaracao(Programa& p, bool gravaFichas) {
    if (!p.DeclaracaoAberta.aberta()) return;
    Navegacao nav;
    MontaListaFichas(nav, p.DeclaracaoAberta, *p.dicionario);
    ContextoCalculo ctx(p);
    RecalculaFichas(ctx, nav.aListaFichas, gravaFichas);
}

}  // namespace velt
