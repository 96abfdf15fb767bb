#pragma once
// The undo stack of the open declaration: the steps of every form window
// (grid, registration and list forms), "&Desfazer" (Ctrl+Z) and "&Refazer"
// (Ctrl+Y) in the "&Editar" menu. A step undone on a form that is not on screen
// opens that form first. The stack is emptied when the open declaration closes
// or another one is opened.
// moc cannot read the standard library's concepts that the core's amount type pulls in.
#ifndef Q_MOC_RUN
#include "forms/desfazer.hpp"
#endif

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;
class QUndoCommand;
class QUndoStack;
class QWidget;

namespace velt {
struct Programa;
}

namespace velt::ui {

class PilhaDesfazer : public QObject {
    Q_OBJECT
public:
    PilhaDesfazer(Programa& programa, QWidget* janelaPrincipal);

    // The stack of the main window that holds `w`; nullptr outside one.
    static PilhaDesfazer* Da(const QWidget* w);

    // The "&Editar" menu with the two actions.
    QMenu* criaMenu(QWidget* pai);
    QAction* acaoDesfazer() const { return desfazer_; }
    QAction* acaoRefazer() const { return refazer_; }
    QUndoStack& pilha() { return *pilha_; }

    // Opens a form of the open declaration on screen and returns its window
    // (the main window's navigation); nullptr when it cannot.
    std::function<QWidget*(const std::string& ficha)> abreFicha;

    // A step confirmed by a window (its value already applied); ignored while a
    // step is being undone or redone.
    void registra(QUndoCommand* comando);
    // The window of `ficha`, opened when needed; nullptr when it cannot be.
    QWidget* janelaDaFicha(const std::string& ficha);
    // The identities of the rows of a list form, shared by its steps.
    IdentidadesLinhas& identidades(const std::string& ficha) { return identidades_[ficha]; }
    bool aplicando() const { return aplicando_; }

    // Empties the stack when the open declaration is no longer the stack's.
    void acompanhaDeclaracao();

private:
    void executa(bool desfazendo);

    Programa& programa_;
    QUndoStack* pilha_;
    QAction *desfazer_, *refazer_;
    std::int64_t chave_ = 0;
    std::map<std::string, IdentidadesLinhas> identidades_;
    bool aplicando_ = false;
};

}  // namespace velt::ui
