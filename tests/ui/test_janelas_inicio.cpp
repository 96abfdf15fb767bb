// Window tests of the start-up: message boxes by buttons code, the splash
// window starting the program, the main window.
#include "apoio_testes.hpp"
#include "interacao_qt.hpp"
#include "shell/janela_abertura.hpp"
#include "shell/janela_principal.hpp"

#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace velt;

namespace {
// Presses the button with the given text on the next message box.
void pressionaNaProximaCaixa(const QString& texto, QStringList* botoesVistos = nullptr) {
    // mostra() blocks in the message box's own event loop. The 50 ms timer fires inside that loop,
    // after the box is visible.
    QTimer::singleShot(50, [texto, botoesVistos] {
        // Scans every visible message box. It records each button's text, accelerator "&"
        // included, and clicks the button whose text matches exactly.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caixa = qobject_cast<QMessageBox*>(w);
            if (!caixa || !caixa->isVisible()) continue;
            if (botoesVistos)
                for (auto* b : caixa->buttons()) botoesVistos->append(b->text());
            for (auto* b : caixa->buttons())
                if (b->text() == texto) b->click();
        }
    });
}
}  // namespace

class TesteJanelasInicio : public QObject {
    Q_OBJECT
private slots:
    void caixaSimNaoDevolveResposta() {
        ui::InteracaoQt ui;
        QStringList vistos;
        pressionaNaProximaCaixa("&Não", &vistos);
        QCOMPARE(ui.mostra("Confirma?", Botoes::SimNaoPerguntaPadraoNao, "t"), Resposta::Nao);
        // The Sim/Não box shows its buttons in the order Sim, Não.
        QCOMPARE(vistos, (QStringList{"&Sim", "&Não"}));
        pressionaNaProximaCaixa("&Repetir");
        QCOMPARE(ui.mostra("Disco?", Botoes::RepetirCancelarPergunta, "t"), Resposta::Repetir);
        pressionaNaProximaCaixa("OK");
        QCOMPARE(ui.mostra("Erro", Botoes::OkErro, "t"), Resposta::Ok);
    }

    void aberturaIniciaEPrincipalAbre() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        std::unique_ptr<Programa> programa;
        bool iniciou = false;
        // The splash window runs this callback, which starts the program in the temporary folder
        // with scripted answers and sets `iniciou`.
        auto* abertura = new ui::JanelaAbertura([&] {
            iniciou = true;
            programa = teste::iniciaEm(pasta, roteiro);
        });
        abertura->show();
        QCOMPARE(abertura->size(), QSize(536, 358));
        QTest::qWait(300);
        // After 300 ms the start has not run yet. QTRY then polls up to five seconds for it.
        QVERIFY(!iniciou);  // the timer waits one second
        QTRY_VERIFY_WITH_TIMEOUT(iniciou, 5000);
        QVERIFY(programa);
        ui::JanelaPrincipal principal(*programa);
        principal.show();
        // The title begins with a space.
        QCOMPARE(principal.windowTitle(), QString(" VELT 2008"));
        QCOMPARE(principal.areaFichas()->background().color(), QColor(255, 255, 192));
        // The splash window was made with new and no parent, so it is deleted explicitly after its
        // animation is called.
        abertura->AnimaAbertura();
        delete abertura;
    }
};

QTEST_MAIN(TesteJanelasInicio)
#include "test_janelas_inicio.moc"
