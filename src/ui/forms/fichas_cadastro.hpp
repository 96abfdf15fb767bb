#pragma once
// The windows of forms 01, 02 and 03 for the main window's form area.
#include <string>

class QWidget;

namespace velt {
struct JanelaFicha;
}

namespace velt::ui {

struct ContextoDialogo;

// frmDadContr, frmDadPJ or frmDadRepre for the open declaration; nullptr for other windows.
QWidget* CriaFichaCadastro(const JanelaFicha& janela, const std::string& titulo, ContextoDialogo& ctx);

}  // namespace velt::ui
