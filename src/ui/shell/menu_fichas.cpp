/*
 * Builds the forms menu: actions that toggle focus between the folder bar and the open form or
 * step to the previous or next form, then, after a separator, one checkable entry per form of the
 * bar, rebuilt each time the menu opens. Every move first checks disponivel, and forms open
 * through JanelaPrincipal::MostraFicha before FocaFicha puts the keyboard inside them.
 */
#include "shell/menu_fichas.hpp"

#include "shell/barra_pastas.hpp"
#include "shell/janela_principal.hpp"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace velt::ui {

namespace {

// The forms of the bar in its order: folder by folder, node by node.
std::vector<const NoFicha*> fichasDaBarra(const Navegacao& nav) {
    // Hidden folders and nodes without a form name are skipped; the pointers into nav hold only
    // while it is unchanged.
    std::vector<const NoFicha*> r;
    for (const auto& pasta : nav.pastas)
        if (pasta.visivel)
            for (const auto& no : pasta.nos)
                if (!no.ficha.empty()) r.push_back(&no);
    return r;
}

}  // namespace

void FocaFicha(QWidget* janela) {
    if (!janela) return;
    auto recebe = [janela](QWidget* w) {
        return w && w != janela && janela->isAncestorOf(w) && w->isEnabled() && w->isVisible() &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    // Starts from the focus proxy or the last focused child. If that cannot take Tab focus, it
    // walks the focus chain until one can, stopping back at the window, which is the fallback.
    QWidget* alvo = janela->focusProxy() ? janela->focusProxy() : janela->focusWidget();
    for (QWidget* w = janela->nextInFocusChain(); !recebe(alvo) && w && w != janela; w = w->nextInFocusChain())
        alvo = w;
    (recebe(alvo) ? alvo : janela)->setFocus(Qt::ShortcutFocusReason);
}

MenuFichas::MenuFichas(JanelaPrincipal& principal) : QMenu(QStringLiteral("F&ichas"), &principal), principal_(principal) {
    setObjectName("mnuFichas");
    alterna_ = addAction(QStringLiteral("Alternar entre &Navegação e Ficha"));
    alterna_->setObjectName("mnuAlternarNavegacao");
    alterna_->setShortcut(QKeySequence(Qt::Key_F6));
    anterior_ = addAction(QStringLiteral("Ficha &Anterior"));
    anterior_->setObjectName("mnuFichaAnterior");
    anterior_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    proxima_ = addAction(QStringLiteral("&Próxima Ficha"));
    proxima_->setObjectName("mnuProximaFicha");
    proxima_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    // Added to the main window too, so their shortcuts work while the menu is closed.
    for (QAction* a : {alterna_, anterior_, proxima_}) principal.addAction(a);
    addSeparator();
    connect(alterna_, &QAction::triggered, this, [this] { alternaFoco(); });
    connect(anterior_, &QAction::triggered, this, [this] { vaiParaFicha(-1); });
    connect(proxima_, &QAction::triggered, this, [this] { vaiParaFicha(1); });
    connect(this, &QMenu::aboutToShow, this, [this] { preenche(); });
    // the menu shows what applies now; the shortcuts themselves check when used
    connect(this, &QMenu::aboutToHide, this, [this] {
        for (QAction* a : {alterna_, anterior_, proxima_}) a->setEnabled(true);
    });
}

bool MenuFichas::disponivel() const {
    const BarraPastas* barra = principal_.barraPastas();
    // isVisibleTo judges the bar relative to the main window, not the screen.
    return !QApplication::activeModalWidget() && barra->isVisibleTo(&principal_) && barra->isEnabled();
}

void MenuFichas::alternaFoco() {
    if (!disponivel()) return;
    QMdiSubWindow* ficha = principal_.janelaFichaAberta();
    QWidget* foco = QApplication::focusWidget();
    const int pasta = principal_.barraPastas()->pastaVisivel();
    // Only a descendant of the form counts as being in it, not the subwindow or its top widget;
    // without an open form nothing happens.
    const bool naFicha = ficha && foco && foco != ficha && foco != ficha->widget() && ficha->isAncestorOf(foco);
    if (naFicha && pasta >= 0) {
        principal_.barraPastas()->arvore(pasta)->setFocus(Qt::ShortcutFocusReason);
    } else if (ficha) {
        principal_.areaFichas()->setActiveSubWindow(ficha);
        FocaFicha(ficha->widget());
    }
}

void MenuFichas::vaiParaFicha(int passo) {
    if (!disponivel()) return;
    const Navegacao& nav = principal_.quadro().navegacao();
    const auto fichas = fichasDaBarra(nav);
    int atual = -1;
    for (size_t i = 0; i < fichas.size(); ++i)
        if (fichas[i]->ficha == nav.fichaAtual) atual = static_cast<int>(i);
    const int alvo = atual + passo;
    // There is no wrap-around: with four forms and the current one at index 3, a step of 1 gives 4
    // and nothing opens.
    if (atual < 0 || alvo < 0 || alvo >= static_cast<int>(fichas.size())) return;
    abreFicha(fichas[static_cast<size_t>(alvo)]->ficha);
}

void MenuFichas::abreFicha(const std::string& ficha) {
    if (!disponivel()) return;
    if (QWidget* w = principal_.MostraFicha(ficha)) FocaFicha(w);
}

void MenuFichas::preenche() {
    // the actions after the separator are the forms, rebuilt for the open declaration
    const auto acoes = actions();
    // Starts after the navigation actions and the separator; acoes is a copy, so its indices
    // survive the removals.
    for (qsizetype i = acoes.indexOf(proxima_) + 2; i < acoes.size(); ++i) {
        removeAction(acoes[i]);
        acoes[i]->deleteLater();
    }
    const bool pode = disponivel();
    for (QAction* a : {alterna_, anterior_, proxima_}) a->setEnabled(pode);
    const Navegacao& nav = principal_.quadro().navegacao();
    for (const NoFicha* no : fichasDaBarra(nav)) {
        QAction* a = addAction(QString::fromStdString(no->legenda));
        a->setCheckable(true);
        a->setChecked(no->ficha == nav.fichaAtual);
        a->setEnabled(pode);
        // Copied so the action does not depend on the navigation node.
        const std::string ficha = no->ficha;
        connect(a, &QAction::triggered, this, [this, ficha] { abreFicha(ficha); });
    }
}

}  // namespace velt::ui
