#pragma once
// The commands that open the drive window frmImprimir_Recibo: "&Recibo..."
// (receipt mode) and, with the hand-off of each file, the transmission.
#include "decfile/janela_unidade_recibo.hpp"
#include "shell/dialogos_menu.hpp"

namespace velt::ui {

// The drive window in `modo`, modal over the command's window. In transmission
// mode `transmite` hands each chosen file over.
ResultadoDialogo AbreUnidadeRecibo(ContextoDialogo& c, ModoListaGravadas modo,
                                   JanelaUnidadeRecibo::Transmite transmite = {});

// "&Imprimir" > "&Recibo...".
ResultadoDialogo ImprimirRecibo(ContextoDialogo& c);

}  // namespace velt::ui
