#pragma once
// frmSobre: the about box.
#include <QDialog>

namespace velt {
struct Programa;
}

namespace velt::ui {

class JanelaSobre : public QDialog {
    Q_OBJECT
public:
    JanelaSobre(QWidget* pai, const Programa& programa);
};

// Shows the about box modally.
void MostraSobre(QWidget* pai, const Programa& programa);

// AbrePrograma: the document or address opened by the desktop.
// False when no program could open it (no browser, for instance).
bool AbrePrograma(const std::string& alvo);

}  // namespace velt::ui
