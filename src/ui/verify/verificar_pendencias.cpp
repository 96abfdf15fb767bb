/*
 * Runs the verification in JanelaEscala and then acts on its item count: one or more items open
 * JanelaVerifica, zero shows the no-pending message, and a negative result shows nothing.
 */
#include "verify/verificar_pendencias.hpp"

#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "verify/janela_escala.hpp"
#include "verify/janela_verifica.hpp"

namespace velt::ui {

ResultadoDialogo VerificarPendencias(ContextoDialogo& c) {
    JanelaEscala escala(c.programa, c.pai);
    escala.exec();
    const int itens = escala.resultado();
    if (itens > 0) {
        JanelaVerifica lista(c.programa, c.interacao, c.pai);
        lista.exec();
    } else if (itens == 0) {
        c.programa.mensagens->ExibeMensagem(msg::SemPendencias, Botoes::OkInformacao, "Verificação de Pendências");
    }
    return {};
}

}  // namespace velt::ui
