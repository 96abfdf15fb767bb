#pragma once
// A dialog that works on the program's state: the dialog frame, the window's
// name, and the state and interaction it reports through.
#include <QDialog>

namespace velt {
struct Programa;
class Interacao;
}  // namespace velt

namespace velt::ui {

class DialogoPrograma : public QDialog {
public:
    DialogoPrograma(Programa& p, Interacao& ui, const char* nome, QWidget* pai);

protected:
    Programa& p_;
    Interacao& ui_;
};

}  // namespace velt::ui
