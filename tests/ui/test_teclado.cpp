// Window tests of the keyboard road: F6 between the folder bar and the form,
// the "Fichas" menu and Ctrl+PgUp/Ctrl+PgDown between forms, Enter on a node
// giving the form the focus, Enter on a focused button, and the print button of
// the pending-items list inside the write dialog.
#include "apoio_janelas.hpp"
#include "forms/grade_ficha.hpp"
#include "forms/janela_grade.hpp"
#include "shell/barra_pastas.hpp"
#include "shell/janela_principal.hpp"
#include "shell/menu_fichas.hpp"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace velt;
using teste::criaPelaNova;
using teste::filho;
using teste::quandoAparecer;
using teste::visivel;

namespace {

void tecla(ui::JanelaPrincipal& j, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : &j, k, mods);
}

// A control inside the open form has the focus (not its frame): typing reaches it.
bool focoNaFicha(ui::JanelaPrincipal& j) {
    QWidget* foco = QApplication::focusWidget();
    QMdiSubWindow* ficha = j.janelaFichaAberta();
    return foco && ficha && ficha->isAncestorOf(foco) && foco != ficha && foco != ficha->widget();
}

QString fichaAberta(ui::JanelaPrincipal& j) {
    QMdiSubWindow* ficha = j.janelaFichaAberta();
    return ficha ? ficha->property("ficha").toString() : QString();
}

}  // namespace

class TesteTeclado : public QObject {
    Q_OBJECT
private slots:
    void navegacaoPeloTeclado() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        ui::JanelaPrincipal& j = *t.janela;
        j.resize(1280, 800);
        QVERIFY(*criaPelaNova(j, "11222333000181"));
        QCOMPARE(fichaAberta(j), QString("01"));
        QApplication::setActiveWindow(&j);
        QVERIFY(QTest::qWaitForWindowActive(&j));

        // Ctrl+PgDown opens the next form with the focus on its first field
        tecla(j, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(fichaAberta(j), QString("02"));
        QVERIFY(focoNaFicha(j));

        // F6 goes from the form to the folder's list, announced, and back
        tecla(j, Qt::Key_F6);
        QTreeWidget* cadastro = j.barraPastas()->arvore(0);
        QCOMPARE(QApplication::focusWidget(), cadastro);
        // what a screen reader is told: the list of the folder has the focus
        QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(cadastro);
        QVERIFY(lista && lista->state().focused);
        QCOMPARE(lista->text(QAccessible::Name), QString("Cadastro"));
        teste::captura(&j, "teclado_f6_lista_de_fichas.png");
        tecla(j, Qt::Key_F6);
        QVERIFY(focoNaFicha(j));
        QCOMPARE(fichaAberta(j), QString("02"));

        // and on across folders
        for (const char* ficha : {"03", "04A"}) {
            tecla(j, Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(fichaAberta(j), QString(ficha));
            QVERIFY2(focoNaFicha(j), ficha);
        }
        QCOMPARE(j.barraPastas()->pastaVisivel(), 1);
        // typing reaches the grid at once; the thousands separator keeps the amount
        auto* simples = qobject_cast<ui::JanelaGrade*>(j.janelaFichaAberta()->widget());
        QVERIFY(simples);
        const QModelIndex celula = simples->grade()->currentIndex();
        for (char c : std::string("30.000,00")) QTest::keyClick(QApplication::focusWidget(), c);
        tecla(j, Qt::Key_Return);
        QCOMPARE(celula.data().toString().trimmed(), QString("30.000,00"));
        teste::captura(&j, "teclado_ficha04A_milhar.png");
        tecla(j, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(fichaAberta(j), QString("03"));
        QVERIFY(focoNaFicha(j));
        QCOMPARE(j.barraPastas()->pastaVisivel(), 0);

        // the "Fichas" menu lists the forms of the bar and opens one into the focus
        ui::MenuFichas* menu = j.menuFichas();
        emit menu->aboutToShow();
        QAction* socios = nullptr;
        QStringList textos;
        for (QAction* a : menu->actions()) {
            textos << a->text();
            if (a->text() == QString::fromUtf8("Identificação e Rendimentos dos Sócios - F06")) socios = a;
        }
        QVERIFY2(socios, qPrintable(textos.join(" | ")));
        QVERIFY(textos.contains("Dados Iniciais - F01"));
        emit menu->aboutToHide();
        socios->trigger();
        QCOMPARE(fichaAberta(j), QString("06"));
        QVERIFY(focoNaFicha(j));

        // Enter on a node of the list opens its form, which takes the focus
        tecla(j, Qt::Key_F6);
        QTreeWidget* informacoes = j.barraPastas()->arvore(2);
        QCOMPARE(QApplication::focusWidget(), informacoes);
        for (int i = 0; i < informacoes->topLevelItemCount(); ++i)
            if (informacoes->topLevelItem(i)->text(0).endsWith("F07")) informacoes->setCurrentItem(informacoes->topLevelItem(i));
        tecla(j, Qt::Key_Return);
        QCOMPARE(fichaAberta(j), QString("07"));
        QVERIFY(focoNaFicha(j));
    }

    void enterNoBotaoComFoco() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        ui::JanelaPrincipal& j = *t.janela;
        // "Ok" of the new declaration, focused, with Enter
        QVERIFY(*criaPelaNova(j, "11222333000181", true));
        QCOMPARE(j.painel("lblCnpj")->text(), QString("11.222.333/0001-81"));

        // a focused "Cancelar" of the write list leaves it (it is not "Ok")
        auto cancelado = quandoAparecer("frmGerar_Decla", [](QWidget* d) {
            auto* cancelar = filho<QPushButton>(d, "cmdCancelar");
            QVERIFY(filho<QPushButton>(d, "cmdOk")->isDefault() || !filho<QPushButton>(d, "cmdOk")->isEnabled());
            cancelar->setFocus();
            QTest::keyClick(cancelar, Qt::Key_Return);
            QVERIFY(!d->isVisible());
        });
        j.executa(Comando::Gravar);
        QVERIFY(*cancelado);
        QVERIFY(!visivel("frmGerar_Decla"));
    }

    void imprimirDasPendenciasNaGravacao() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        ui::JanelaPrincipal& j = *t.janela;
        QVERIFY(*criaPelaNova(j, "11222333000181"));
        auto impressao = std::make_shared<bool>(false);
        auto gravacao = quandoAparecer("frmConfirmaGerar", [impressao](QWidget* d) {
            auto* pendencias = filho<QPushButton>(d, "cmdExibirpendencias");
            QTRY_VERIFY(pendencias->isEnabled());
            auto lista = quandoAparecer("frmVerifica", [impressao](QWidget* v) {
                auto janela = quandoAparecer("frmImprimir", [](QWidget* i) { qobject_cast<QDialog*>(i)->reject(); });
                auto previa = quandoAparecer("dlgPreviaImpressao", [](QWidget* p) { qobject_cast<QDialog*>(p)->reject(); });
                filho<QPushButton>(v, "CmdImprimir")->click();
                *impressao = *janela;
                qobject_cast<QDialog*>(v)->accept();
            });
            pendencias->click();
            QVERIFY(*lista);
            filho<QPushButton>(d, "cmdCancelar")->click();
        });
        j.botaoBarra(6)->click();
        QVERIFY(*gravacao);
        QVERIFY(*impressao);
    }
};

QTEST_MAIN(TesteTeclado)
#include "test_teclado.moc"
