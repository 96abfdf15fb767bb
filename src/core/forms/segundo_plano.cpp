#include "forms/segundo_plano.hpp"

#include "calc/contexto.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/lista_fichas.hpp"
#include "base/transicoes.hpp"
#include "store/transporte.hpp"
#include "store/perfil.hpp"
#include "store/programa.hpp"

namespace velt {

void RecalculaFichas(ContextoCalculo& ctx, const std::vector<EntradaListaFichas>& lista, bool grava) {
    ctx.segundoPlano = true;
    for (const auto& e : lista) {
        if (e.ficha.empty()) break;
        if (!e.grade()) continue;
        auto m = CarregaFichaSemTela(ctx, e.ficha, 1);
        if (!m) continue;
        ctx.segundoPlano = true;
        if (grava) GravaFicha(ctx, *m);
        else SalvaTransportes(m->transporte, ctx.banco(), ctx.perfil().In_Declaracao, e.ficha);
        PassaTransicao("ficha recalculada " + e.ficha);
    }
    ctx.segundoPlano = false;
}

void RecalculaDeclaracao(Programa& p, const PerfilDeclaracao& perfil, bool gravaFichas) {
    if (!perfil.aberta()) return;
    Navegacao nav;
    MontaListaFichas(nav, perfil, *p.dicionario);
    ContextoCalculo ctx(p, perfil);
    RecalculaFichas(ctx, nav.aListaFichas, gravaFichas);
}

void RecalculaDeclaracao(Programa& p, bool gravaFichas) { RecalculaDeclaracao(p, p.DeclaracaoAberta, gravaFichas); }

}  // namespace velt
