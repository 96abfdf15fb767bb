#include "forms/fichas_cadastro.hpp"

#include "forms/janela_dados_iniciais.hpp"
#include "forms/janela_dados_pj.hpp"
#include "forms/janela_representantes.hpp"
#include "shell/comandos.hpp"
#include "shell/dialogos_menu.hpp"
#include "store/programa.hpp"
#include "store/perfil.hpp"

#include <string_view>

namespace velt::ui {

// Builds the registration window matching a form window name, or nullptr when the name is none of
// the three. Only the PJ window, and only when the parent is the main window, gets a callback that
// rebuilds and shows the declaration panels after its name changes.
QWidget* CriaFichaCadastro(const JanelaFicha& janela, const std::string& titulo, ContextoDialogo& ctx) {
    const std::string_view nome(janela.janela);
    if (nome == "frmDadContr") return new JanelaDadosIniciais(ctx.programa, titulo, ctx.pai);
    if (nome == "frmDadRepre") return new JanelaRepresentantes(ctx.programa, titulo, ctx.pai);
    if (nome != "frmDadPJ") return nullptr;
    auto* j = new JanelaDadosPJ(ctx.programa, titulo, ctx.pai);
    if (auto* tela = dynamic_cast<TelaPrincipal*>(ctx.pai)) {
        Programa& p = ctx.programa;
        // The program is captured by reference, so the callback relies on ctx.programa outliving
        // the window.
        j->aoMudarNome = [tela, &p] {
            const PaineisDeclaracao paineis = MontaPaineis(p.DeclaracaoAberta, AnoDeclaracao(p, p.DeclaracaoAberta));
            tela->MostraPaineis(&paineis);
        };
    }
    return j;
}

}  // namespace velt::ui
