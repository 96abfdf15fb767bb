#pragma once
// The dialog of "Verificar &Pendências": frmEscala runs the verification, then
// frmVerifica lists the items, or message msg::SemPendencias says there are none.
#include "shell/dialogos_menu.hpp"

namespace velt::ui {

ResultadoDialogo VerificarPendencias(ContextoDialogo& c);

}  // namespace velt::ui
