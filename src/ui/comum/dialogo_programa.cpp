/*
 * Base for dialogs that act on the program. It keeps the program and interaction references and
 * can run one action deferred after a showing.
 */
#include "comum/dialogo_programa.hpp"

#include "comum/controles.hpp"

#include <QTimer>

#include <utility>

namespace velt::ui {

DialogoPrograma::DialogoPrograma(Programa& p, Interacao& ui, const char* nome, QWidget* pai)
    : QDialog(pai, kMolduraDialogo), p_(p), ui_(ui) {
    setObjectName(nome);
}

void DialogoPrograma::aposMostrar(std::function<bool()> quando, std::function<void()> acao) {
    quando_ = std::move(quando);
    acao_ = std::move(acao);
}

void DialogoPrograma::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // exchange empties acao_, so the action runs once. Showings at which quando is false leave it
    // pending for a later showing.
    if (!acao_ || !quando_()) return;
    QTimer::singleShot(0, this, std::exchange(acao_, {}));
}

}  // namespace velt::ui
