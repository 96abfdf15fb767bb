// Every dialog a menu command opens, as data rows: it shows under its name, each
// control a person reaches has a name a screen reader reads, no label is cut,
// Enter has the expected default button, Tab (Ctrl+Tab out of a grid) reaches
// every control that takes the focus, and Esc closes it.
#include "apoio_janelas.hpp"
#include "shell/janela_principal.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace velt;

Q_DECLARE_METATYPE(velt::Comando)

namespace {

QString semAtalho(QString texto) { return texto.remove('&'); }

// The caption of the button Enter presses, or empty when none.
QString botaoPadrao(QWidget* d) {
    for (auto* b : d->findChildren<QPushButton*>())
        if (b->isVisible() && b->isDefault()) return semAtalho(b->text());
    return {};
}

bool recebeTab(QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// Controls of `d` that Tab should reach, by object name.
QSet<QString> focaveis(QWidget* d) {
    QSet<QString> r;
    for (auto* w : d->findChildren<QWidget*>())
        if (recebeTab(w) && !w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) r << w->objectName();
    return r;
}

// Object names the focus visits in two rounds of Tab, leaving grids with Ctrl+Tab.
QSet<QString> percorreComTab(QWidget* d, int passos) {
    QSet<QString> visitados;
    for (int i = 0; i < passos; ++i) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco || !d->isAncestorOf(foco)) break;
        for (QWidget* w = foco; w && w != d; w = w->parentWidget())
            if (!w->objectName().isEmpty()) {
                visitados << w->objectName();
                break;
            }
        const bool grade = qobject_cast<QAbstractItemView*>(foco) != nullptr;
        QTest::keyClick(foco, Qt::Key_Tab, grade ? Qt::ControlModifier : Qt::NoModifier);
    }
    return visitados;
}

}  // namespace

class TesteJanelasDosComandos : public QObject {
    Q_OBJECT
private slots:
    void dialogo_data() {
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("padrao");  // caption of the default button; empty: none
        QTest::newRow("nova") << Comando::Nova << "frmNova" << "OK";
        QTest::newRow("abrir") << Comando::Abrir << "frmAbrir_Decla" << "OK";
        QTest::newRow("excluir") << Comando::Excluir << "frmExcluir_Decla" << "OK";
        QTest::newRow("importar") << Comando::Importar << "frmImportar" << "OK";
        QTest::newRow("pendências") << Comando::VerificarPendencias << "frmVerifica" << "OK";
        QTest::newRow("gravar") << Comando::Gravar << "frmGerar_Decla" << "OK";
        QTest::newRow("imprimir declaração") << Comando::ImprimirDeclaracao << "frmImprimir_Decla" << "OK";
        QTest::newRow("imprimir recibo") << Comando::ImprimirRecibo << "frmImprimir_Recibo" << "OK";
        QTest::newRow("gravar cópia") << Comando::GravarCopia << "frmUtil_Restaurar" << "OK";
        QTest::newRow("recuperar cópia") << Comando::RecuperarCopia << "frmUtil_Restaurar" << "OK";
        QTest::newRow("comparar") << Comando::Comparar << "frmComparar" << "OK";
        QTest::newRow("transmitir") << Comando::Transmitir << "frmTransvia" << "OK";
        QTest::newRow("sobre") << Comando::Sobre << "frmSobre" << "OK";
    }

    void dialogo() {
        QFETCH(Comando, comando);
        QFETCH(QString, janela);
        QFETCH(QString, padrao);
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        ui::JanelaPrincipal& j = *t.janela;
        QVERIFY(*teste::criaPelaNova(j, "11222333000181"));

        QStringList semNome, cortados, naoAlcancados;
        QString botao;
        bool fechouComEsc = false;
        auto visto = teste::quandoAparecer(janela, [&](QWidget* d) {
            (void)QTest::qWaitForWindowActive(d);
            QApplication::processEvents();
            semNome = teste::SemNomeAcessivel(d);
            cortados = teste::RotulosCortados(d);
            botao = botaoPadrao(d);
            const QSet<QString> esperados = focaveis(d);
            const QSet<QString> alcancados = percorreComTab(d, 2 * static_cast<int>(esperados.size()) + 4);
            for (const QString& n : esperados)
                if (!alcancados.contains(n)) naoAlcancados << n;
            naoAlcancados.sort();
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco && d->isAncestorOf(foco) ? foco : d, Qt::Key_Escape);
            QApplication::processEvents();
            fechouComEsc = !d->isVisible();
            if (!fechouComEsc)
                if (auto* dialogo = qobject_cast<QDialog*>(d)) dialogo->reject();
        });
        j.executa(comando);
        QVERIFY2(*visto, qPrintable(janela));
        QCOMPARE(semNome, QStringList());
        QCOMPARE(cortados, QStringList());
        QCOMPARE(botao, padrao);
        QCOMPARE(naoAlcancados, QStringList());
        QVERIFY(fechouComEsc);
    }
};

QTEST_MAIN(TesteJanelasDosComandos)
#include "test_janelas_dos_comandos.moc"
