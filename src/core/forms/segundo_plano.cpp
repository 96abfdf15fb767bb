/*
 * Recomputes grid forms without opening a window: either every grid form of a declaration in list
 * order, or only the forms that read a changed form, followed from reader to reader. Each form
 * goes through CarregaFichaSemTela with the context's background flag raised, and PassaTransicao
 * is called with the form's name after each one. RecalculaDeclaracao builds the form list from the
 * profile and wraps the whole run in one Transacao that it confirms at the end.
 * RecalculaDependentes walks the readers of the changed form with a stack and a list of forms
 * already seen.
 */
#include "forms/segundo_plano.hpp"

#include "calc/contexto.hpp"
#include "calc/transportes.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/lista_fichas.hpp"
#include "base/transicoes.hpp"
#include "store/banco.hpp"
#include "store/transacao.hpp"
#include "store/transporte.hpp"
#include "store/perfil.hpp"
#include "store/programa.hpp"

#include <algorithm>

namespace velt {

void RecalculaFichas(ContextoCalculo& ctx, const std::vector<EntradaListaFichas>& lista, bool grava) {
    ctx.segundoPlano = true;
    for (const auto& e : lista) {
        // An entry with an empty form name ends the walk, so any entries after it are never
        // visited.
        if (e.ficha.empty()) break;
        if (!e.grade()) continue;
        auto m = CarregaFichaSemTela(ctx, e.ficha, 1);
        if (!m) continue;
        // The flag is set again after each load, so the save below and the next load both run with
        // it raised, whatever state the load left it in.
        ctx.segundoPlano = true;
        // without `grava` nothing is left to write: the background load saved the form
        // and its transports when they changed
        if (grava) GravaFicha(ctx, *m);
        PassaTransicao("ficha recalculada " + e.ficha);
    }
    ctx.segundoPlano = false;
}

void RecalculaDeclaracao(Programa& p, const PerfilDeclaracao& perfil, bool gravaFichas, bool mantemDigitados) {
    // A profile that is not open leaves nothing to recompute, and the function returns before any
    // transaction is opened.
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

void RecalculaDependentes(ContextoCalculo& ctx, const std::string& ficha) {
    auto leitoras = FichasQueLeem(ctx.banco(), ficha);
    if (leitoras.empty()) return;  // most edits: nothing reads the form
    Navegacao nav;
    MontaListaFichas(nav, ctx.perfil(), *ctx.programa.dicionario);
    const auto naDeclaracao = [&nav](const std::string& f) {
        return std::any_of(nav.aListaFichas.begin(), nav.aListaFichas.end(),
                           [&f](const EntradaListaFichas& e) { return e.ficha == f && e.grade(); });
    };
    // Because vistas starts with the changed form, a cycle that leads back to it does not
    // recompute it. Each form is loaded at most once per call, even when several forms read it.
    // aFazer is a stack, so the walk goes depth first. For example, if B and C read A and D reads
    // C, then B and C are loaded, C is popped first and D is loaded, and B is popped last.
    std::vector<std::string> vistas{ficha}, aFazer{ficha};
    // This object lives until the function returns, so it covers every load of the walk.
    ModoSegundoPlano fundo(ctx);
    while (!aFazer.empty()) {
        const std::string origem = aFazer.back();
        aFazer.pop_back();
        // For the changed form, the reader list found before the early return is reused. The
        // readers of every other form are queried when that form is popped.
        if (origem != ficha) leitoras = FichasQueLeem(ctx.banco(), origem);
        for (const auto& f : leitoras) {
            if (std::find(vistas.begin(), vistas.end(), f) != vistas.end()) continue;
            vistas.push_back(f);
            // A reader that is not a grid form of the declaration is marked as seen but is neither
            // loaded nor followed.
            if (!naDeclaracao(f)) continue;
            // The result of the load is not checked: the form is pushed and its readers are
            // followed either way.
            CarregaFichaSemTela(ctx, f, 1);
            PassaTransicao("ficha recalculada " + f);
            aFazer.push_back(f);
        }
    }
}

void RecalculaDependentes(Programa& p, std::int64_t declaracao, const std::string& ficha) {
    // Checking for readers before loading the profile means no profile is loaded when nothing
    // reads the form.
    if (FichasQueLeem(*p.banco, ficha).empty()) return;  // forms 08 and 09: no profile to load
    PerfilDeclaracao perfil;
    // If the declaration's profile does not load, the function returns and nothing is recomputed.
    if (!CarregaPerfil(perfil, *p.banco, declaracao)) return;
    ContextoCalculo ctx(p, perfil);
    RecalculaDependentes(ctx, ficha);
}

}  // namespace velt
