#include "forms/segundo_plano.hpp"

#include "calc/contexto.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/lista_fichas.hpp"
#include "base/transicoes.hpp"
#include "store/banco.hpp"
#include "store/transacao.hpp"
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
        // without `grava` nothing is left to write: the background load saved the form
        // and its transports when they changed
        if (grava) GravaFicha(ctx, *m);
        PassaTransicao("ficha recalculada " + e.ficha);
    }
    ctx.segundoPlano = false;
}

void RecalculaDeclaracao(Programa& p, const PerfilDeclaracao& perfil, bool gravaFichas, bool mantemDigitados) {
    if (!perfil.aberta()) return;
    Navegacao nav;
    MontaListaFichas(nav, perfil, *p.dicionario);
    ContextoCalculo ctx(p, perfil);
    ctx.mantemDigitados = mantemDigitados;
    // one commit for every form (a part of the caller's transaction when one runs)
    Transacao transacao(p.banco->db());
    RecalculaFichas(ctx, nav.aListaFichas, gravaFichas);
    transacao.confirma();
}

void RecalculaDeclaracao(Programa& p, bool gravaFichas) { RecalculaDeclaracao(p, p.DeclaracaoAberta, gravaFichas); }

}  // namespace velt
