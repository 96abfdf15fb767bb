#pragma once
// A dialog that works on the program's state: the dialog frame, the window's
// name, and the state and interaction it reports through.
#include <QDialog>

#include <functional>

namespace velt {
struct Programa;
class Interacao;
}  // namespace velt

namespace velt::ui {

class DialogoPrograma : public QDialog {
public:
    DialogoPrograma(Programa& p, Interacao& ui, const char* nome, QWidget* pai);

protected:
    // Runs `acao` once, from the event loop just after the first showing of the
    // dialog at which `quando` holds: the dialog is on screen, and may close.
    void aposMostrar(std::function<bool()> quando, std::function<void()> acao);
    void showEvent(QShowEvent* e) override;

    Programa& p_;
    Interacao& ui_;

private:
    std::function<bool()> quando_;
    std::function<void()> acao_;
};

}  // namespace velt::ui
