#include "verify/verificar_pendencias.hpp"

#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "print/janela_impressao.hpp"
#include "verify/janela_escala.hpp"
#include "verify/janela_verifica.hpp"

namespace velt::ui {

ResultadoDialogo VerificarPendencias(ContextoDialogo& c) {
    JanelaEscala escala(c.programa, c.pai);
    escala.exec();
    const int itens = escala.resultado();
    if (itens > 0) {
        auto imprimir = [&c] { ImprimeRelatorio(c.pai, c.programa, c.interacao, kImpressaoPendencias); };
        JanelaVerifica lista(c.programa, imprimir, c.pai);
        lista.exec();
    } else if (itens == 0) {
        c.programa.mensagens->ExibeMensagem("101150", Botoes::OkInformacao, "Verificação de Pendências");
    }
    return {};
}

}  // namespace velt::ui
