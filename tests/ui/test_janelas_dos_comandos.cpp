// Every dialog a menu command opens, as data rows: it shows under its name, each
// control a person reaches has a name a screen reader reads, no label is cut,
// Enter has the expected default button, and Esc closes it.
#include "apoio_janelas.hpp"
#include "shell/janela_principal.hpp"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

}  // namespace

class TesteJanelasDosComandos : public QObject {
    Q_OBJECT
private slots:
    void dialogo_data() {
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("padrao");  // caption of the default button; empty: none
        QTest::newRow("nova") << Comando::Nova << "frmNova" << "Ok";
        QTest::newRow("abrir") << Comando::Abrir << "frmAbrir_Decla" << "Ok";
        QTest::newRow("excluir") << Comando::Excluir << "frmExcluir_Decla" << "Cancelar";
        QTest::newRow("importar") << Comando::Importar << "frmImportar" << "Ok";
        QTest::newRow("pendências") << Comando::VerificarPendencias << "frmVerifica" << "Fechar";
        QTest::newRow("gravar") << Comando::Gravar << "frmGerar_Decla" << "Ok";
        QTest::newRow("imprimir declaração") << Comando::ImprimirDeclaracao << "frmImprimir_Decla" << "Cancelar";
        QTest::newRow("imprimir recibo") << Comando::ImprimirRecibo << "frmImprimir_Recibo" << "Ok";
        QTest::newRow("recuperar cópia") << Comando::RecuperarCopia << "frmUtil_Restaurar" << "Ok";
        QTest::newRow("comparar") << Comando::Comparar << "frmComparar" << "Procurar...";
        QTest::newRow("sobre") << Comando::Sobre << "frmSobre" << "Ok";
    }

    void dialogo() {
        QFETCH(Comando, comando);
        QFETCH(QString, janela);
        QFETCH(QString, padrao);
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        ui::JanelaPrincipal& j = *t.janela;
        QVERIFY(*teste::criaPelaNova(j, "11222333000181"));

        QStringList semNome, cortados;
        QString botao;
        bool fechouComEsc = false;
        auto visto = teste::quandoAparecer(janela, [&](QWidget* d) {
            (void)QTest::qWaitForWindowActive(d);
            QApplication::processEvents();
            semNome = teste::SemNomeAcessivel(d);
            cortados = teste::RotulosCortados(d);
            botao = botaoPadrao(d);
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco && d->isAncestorOf(foco) ? foco : d, Qt::Key_Escape);
            QApplication::processEvents();
            fechouComEsc = !d->isVisible();
            if (!fechouComEsc)
                if (auto* dialogo = qobject_cast<QDialog*>(d)) dialogo->reject();
        });
        // a window under another name would wait for an answer forever
        QTimer::singleShot(15000, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
        j.executa(comando);
        QVERIFY2(*visto, qPrintable(janela));
        QCOMPARE(semNome, QStringList());
        QCOMPARE(cortados, QStringList());
        QCOMPARE(botao, padrao);
        QVERIFY(fechouComEsc);
    }
};

QTEST_MAIN(TesteJanelasDosComandos)
#include "test_janelas_dos_comandos.moc"
