/*
 * Opens the drive window modally with the command's program, interaction, parent and help hook,
 * and returns an empty result once the window closes.
 */
#include "decfile/comando_recibo.hpp"

namespace velt::ui {

ResultadoDialogo AbreUnidadeRecibo(ContextoDialogo& c, ModoListaGravadas modo, JanelaUnidadeRecibo::Transmite transmite) {
    JanelaUnidadeRecibo j(c.programa, c.interacao, modo, std::move(transmite), c.pai);
    j.ajuda = c.ajuda;
    j.exec();
    return {};
}

// Receipt mode passes no hand-off, so `transmite` stays empty.
ResultadoDialogo ImprimirRecibo(ContextoDialogo& c) { return AbreUnidadeRecibo(c, ModoListaGravadas::Recibo); }

}  // namespace velt::ui
