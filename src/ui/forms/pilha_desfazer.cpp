/*
 * Wraps a QUndoStack for the open declaration. Two window-wide actions follow the stack's texts
 * and its availability. registra pushes steps except while one is being applied, and executa runs
 * undo or redo with aplicando_ set, so steps confirmed again during it are dropped. Before each
 * push or run, acompanhaDeclaracao compares the open declaration's In_Declaracao with the stored
 * key and clears the stack and the row identities when it changed. A std::exception thrown by a
 * step is shown in a message box.
 */
#include "forms/pilha_desfazer.hpp"

#include "base/interacao.hpp"
#include "store/mensagens.hpp"
#include "store/programa.hpp"

#include <QAction>
#include <QMenu>
#include <QUndoStack>
#include <QWidget>

namespace velt::ui {

PilhaDesfazer::PilhaDesfazer(Programa& programa, QWidget* janelaPrincipal)
    : QObject(janelaPrincipal), programa_(programa), pilha_(new QUndoStack(this)) {
    setObjectName("pilhaDesfazer");
    desfazer_ = new QAction(QStringLiteral("&Desfazer"), this);
    desfazer_->setObjectName("mnuDesfazer");
    desfazer_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    refazer_ = new QAction(QStringLiteral("&Refazer"), this);
    refazer_->setObjectName("mnuRefazer");
    refazer_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    for (QAction* a : {desfazer_, refazer_}) {
        a->setEnabled(false);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // each item says what it undoes or redoes ("&Desfazer Receita de Janeiro")
    auto nomeia = [](QAction* a, const QString& verbo) {
        return [a, verbo](const QString& o) {
            // A "&" in the step's text is doubled so it shows literally instead of making a
            // mnemonic; an empty text leaves the bare verb.
            a->setText(o.isEmpty() ? verbo : verbo + " " + QString(o).replace("&", "&&"));
        };
    };
    connect(pilha_, &QUndoStack::undoTextChanged, desfazer_, nomeia(desfazer_, QStringLiteral("&Desfazer")));
    connect(pilha_, &QUndoStack::redoTextChanged, refazer_, nomeia(refazer_, QStringLiteral("&Refazer")));
    connect(pilha_, &QUndoStack::canUndoChanged, desfazer_, &QAction::setEnabled);
    connect(pilha_, &QUndoStack::canRedoChanged, refazer_, &QAction::setEnabled);
    connect(desfazer_, &QAction::triggered, this, [this] { executa(true); });
    connect(refazer_, &QAction::triggered, this, [this] { executa(false); });
    // The key is taken now, so the first check does not clear an empty stack for the declaration
    // already open.
    chave_ = programa_.DeclaracaoAberta.In_Declaracao;
}

PilhaDesfazer* PilhaDesfazer::Da(const QWidget* w) {
    const QWidget* janela = w ? w->window() : nullptr;
    // Only direct children of the top-level window are searched, so the stack must be parented to
    // that window itself.
    return janela ? janela->findChild<PilhaDesfazer*>("pilhaDesfazer", Qt::FindDirectChildrenOnly) : nullptr;
}

QMenu* PilhaDesfazer::criaMenu(QWidget* pai) {
    auto* menu = new QMenu(QStringLiteral("&Editar"), pai);
    menu->setObjectName("mnuEditar");
    menu->addAction(desfazer_);
    menu->addAction(refazer_);
    // the actions are the main window's: their shortcuts work with the menu closed
    pai->addAction(desfazer_);
    pai->addAction(refazer_);
    return menu;
}

void PilhaDesfazer::registra(QUndoCommand* comando) {
    // Steps confirmed while an undo or redo is applying are deleted here, since push would
    // otherwise have taken ownership.
    if (aplicando_) {
        delete comando;
        return;
    }
    // Checked before the push so a step of a newly opened declaration never lands on the previous
    // one's history.
    acompanhaDeclaracao();
    pilha_->push(comando);
}

// With abreFicha unset, no window can be opened and nullptr is returned.
QWidget* PilhaDesfazer::janelaDaFicha(const std::string& ficha) { return abreFicha ? abreFicha(ficha) : nullptr; }

void PilhaDesfazer::acompanhaDeclaracao() {
    const std::int64_t chave = programa_.DeclaracaoAberta.In_Declaracao;
    if (chave == chave_) return;
    chave_ = chave;
    pilha_->clear();
    identidades_.clear();
}

void PilhaDesfazer::executa(bool desfazendo) {
    acompanhaDeclaracao();
    // Reentrancy guard: a second Ctrl+Z while a step opens a form and processes events does
    // nothing.
    if (aplicando_) return;
    aplicando_ = true;
    try {
        if (desfazendo) pilha_->undo();
        else pilha_->redo();
    } catch (const std::exception& e) {
        // The error is shown to the user; aplicando_ is reset after both the normal and the caught
        // path.
        programa_.mensagens->interacao().mostra(e.what(), Botoes::OkErro, " VELT 2008");
    }
    aplicando_ = false;
}

}  // namespace velt::ui
