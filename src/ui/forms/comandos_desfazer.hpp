#pragma once
// The undo commands of the form windows. Each holds one step of the core
// (desfazer.hpp) and, on undo and redo, finds the window of its form (opening
// it when another form is on screen) and lets the window apply the step through
// the core's road. A step the checks refuse is dropped from the stack.
// moc cannot read the standard library's concepts that the core's amount type pulls in.
#ifndef Q_MOC_RUN
#include "forms/desfazer.hpp"
#endif

#include <QUndoCommand>

namespace velt::ui {

class PilhaDesfazer;

// The common part: the first redo (the push) does nothing, the value is
// already applied; later ones find the window and apply.
template <class Passo>
class ComandoPasso : public QUndoCommand {
public:
    ComandoPasso(PilhaDesfazer& pilha, std::string ficha, Passo passo, const QString& texto)
        : QUndoCommand(texto), pilha_(pilha), ficha_(std::move(ficha)), passo_(std::move(passo)) {}
    void undo() override { aplica(true); }
    void redo() override {
        if (primeira_) primeira_ = false;
        else aplica(false);
    }
    const Passo& passo() const { return passo_; }

private:
    void aplica(bool desfazendo);

    PilhaDesfazer& pilha_;
    std::string ficha_;
    Passo passo_;
    bool primeira_ = true;
};

using ComandoGrade = ComandoPasso<PassoGrade>;
using ComandoIndicador = ComandoPasso<PassoIndicador>;
using ComandoCadastro = ComandoPasso<PassoCadastro>;
using ComandoLista = ComandoPasso<PassoLista>;

}  // namespace velt::ui
