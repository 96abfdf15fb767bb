#pragma once
// Process-wide settings of the Qt application: its name and icon, and Qt's own
// texts (standard buttons, context menus, print and file dialogs) in Brazilian
// Portuguese.
class QApplication;

namespace velt::ui {

// Names the application without a display name: windows keep the titles the
// program gives them, with no name appended by the platform.
void ConfiguraAplicacao(QApplication& app);

// Loads Qt's pt_BR translations (qtbase_pt_BR from Qt's translations folder).
// False when they are not installed; the program then goes on with Qt's texts.
bool CarregaTraducoesQt(QApplication& app);

}  // namespace velt::ui
