#include "lifecycle/recalculo_declaracao.hpp"

#include "calc/contexto.hpp"
#include "forms/carga_ficha.hpp"
#include "lifecycle/lista_fichas.hpp"
#include "shell/programa.hpp"
#include "store/transporte.hpp"

namespace velt {

void RecalculaDeclaracao(Programa& p, bool gravaFichas) {
    if (!p.DeclaracaoAberta.aberta()) return;
    ContextoCalculo ctx(p);
    for (const auto& e : FichasDoPerfil(p, p.DeclaracaoAberta)) {
        const std::string per = PeriodicidadeDaFicha(e.ficha);
        if (per.empty()) continue;
        if (gravaFichas) {
            CarregaFichaSemTela(ctx, e.ficha, 1);
        } else {
            ModoSegundoPlano fundo(ctx);
            ModeloFicha m = AbreFicha(ctx, 1, per, e.ficha, false);
            SalvaTransportes(m.transporte, *p.banco, p.DeclaracaoAberta.In_Declaracao, e.ficha);
        }
    }
}

}  // namespace velt
