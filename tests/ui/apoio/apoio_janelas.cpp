/*
 * Qt helpers for the window tests. They type into and choose in named child widgets, find visible
 * top-level windows, answer a dialog that appears later by polling with timers, start the main
 * window on a scratch program folder, list controls without accessible names and labels too small
 * for their text, and save screenshots on request.
 */
#include "apoio_janelas.hpp"

#include "shell/janela_principal.hpp"
#include "shell/comandos.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QLabel>
#include <QTreeWidget>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace velt::teste {

void digita(QWidget* janela, const char* campo, const char* texto) {
    auto* e = filho<QLineEdit>(janela, campo);
    e->setFocus();
    // The cursor goes to the start, and keyClicks sends real keystrokes, so the field's own key
    // handling sees each character.
    e->setCursorPosition(0);
    QTest::keyClicks(e, texto);
}

void escolhe(QWidget* janela, const char* combo, const char* codigo) {
    auto* c = filho<QComboBox>(janela, combo);
    // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so the
    // signal is sent by hand to run the same handlers.
    c->setCurrentIndex(c->findData(codigo));
    emit c->activated(c->currentIndex());
}

QWidget* visivel(const QString& nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible()) return w;
    return nullptr;
}

bool mostraAtiva(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// This polls every 20 ms, up to 500 times (about 10 s), for a visible top-level widget with that
// name. When found, it sets the flag, runs the action, and rejects the dialog 10 s later if it is
// still open, so a stuck test does not hang. The caller checks the returned flag to see whether
// the window ever appeared.
std::shared_ptr<bool> quandoAparecer(const QString& nome, std::function<void(QWidget*)> acao) {
    auto feito = std::make_shared<bool>(false);
    auto tentativas = std::make_shared<int>(500);
    auto procura = std::make_shared<std::function<void()>>();
    *procura = [=] {
        if (QWidget* w = visivel(nome)) {
            *feito = true;
            QApplication::setActiveWindow(w);
            acao(w);
            QTimer::singleShot(10000, [nome] {
                if (auto* d = qobject_cast<QDialog*>(visivel(nome))) d->reject();
            });
            return;
        }
        if (--*tentativas > 0) QTimer::singleShot(20, *procura);
    };
    QTimer::singleShot(0, *procura);
    return feito;
}

ProgramaNaJanela::ProgramaNaJanela()
    : programa(iniciaEm(pasta, roteiro)), janela(std::make_unique<ui::JanelaPrincipal>(*programa, &roteiro)) {
    janela->resize(1024, 700);
    janela->show();
    // Whether the window was exposed is stored, not asserted, and left for the test to check.
    exposta = QTest::qWaitForWindowExposed(janela.get());
}

ProgramaNaJanela::~ProgramaNaJanela() = default;

std::shared_ptr<bool> criaPelaNova(ui::JanelaPrincipal& j, const char* cnpj, bool comEnter) {
    // The poll is scheduled before executa. If that call opens frmNova modally, the timer fires
    // inside the dialog's event loop, fills the CNPJ, the period 0101 and both combos with code 1,
    // then confirms with a click or, when comEnter is set, with Return on the focused OK button.
    auto feito = quandoAparecer("frmNova", [cnpj, comEnter](QWidget* d) {
        (void)QTest::qWaitForWindowActive(d);
        digita(d, "TDBMNu_CNPJ", cnpj);
        digita(d, "TDBMDa_PeriodoInicial", "0101");
        filho<QComboBox>(d, "cboIn_Enquadramento")->setFocus();
        escolhe(d, "cboIn_Enquadramento", "1");
        escolhe(d, "cboIn_CriterioReceita", "1");
        auto* ok = filho<QPushButton>(d, "cmdOK");
        // QVERIFY returns from the lambda on failure, so the dialog is then not confirmed.
        QVERIFY(ok->isEnabled());
        if (!comEnter) {
            ok->click();
            return;
        }
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
    });
    j.executa(Comando::Nova);
    return feito;
}

QList<int> BotoesHabilitados(const ui::JanelaPrincipal& j) {
    QList<int> r;
    // The indexes run from 0 to kIndiceMaximoBarra inclusive; a null button is skipped.
    for (int i = 0; i <= kIndiceMaximoBarra; ++i)
        if (auto* b = j.botaoBarra(i); b && b->isEnabled()) r << i;
    return r;
}

QStringList NosDaArvore(QTreeWidget* t) {
    QStringList r;
    for (int i = 0; i < t->topLevelItemCount(); ++i) r << t->topLevelItem(i)->text(0);
    return r;
}

QStringList SemNomeAcessivel(QWidget* janela) {
    QStringList r;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        const bool controle = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                              qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w);
        // Qt's own parts (headers, corner buttons, inner fields) have no name of ours
        const bool nosso = !w->objectName().isEmpty() && !w->objectName().startsWith("qt_");
        if (!controle || !nosso || !w->isVisible()) continue;
        // the name a screen reader reads: the accessible name, else the caption or the label's text
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        // A control is listed when it has no accessibility interface or its accessible name is
        // blank after trimming.
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty()) r << w->objectName();
    }
    return r;
}

QStringList RotulosCortados(QWidget* janela) {
    QStringList r;
    for (QLabel* l : janela->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
        // There is a 2-pixel tolerance. A wrapped label is cut when it is shorter than the height
        // its width needs; any other label is cut when it is narrower than its size hint or
        // shorter than one line of its font. For example, a width of 98 against a hint of 101
        // gives 98 < 99, so it is cut.
        const bool cortado = l->wordWrap() ? l->height() < l->heightForWidth(l->width()) - 2
                                           : l->width() < l->minimumSizeHint().width() - 2 ||
                                                 l->height() < l->fontMetrics().height() - 2;
        // A label is reported by its object name, or by the first 40 characters of its text when
        // it has none.
        if (cortado) r << (l->objectName().isEmpty() ? l->text().left(40) : l->objectName());
    }
    return r;
}

void captura(QWidget* w, const char* arquivo) {
    // Screenshots are saved only when VELT_CAPTURAS is set, into that folder under the given file
    // name.
    if (const char* pasta = std::getenv("VELT_CAPTURAS")) w->grab().save(QString(pasta) + "/" + arquivo);
}

}  // namespace velt::teste
