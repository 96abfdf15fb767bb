// Window test of deleting declarations: three selected, answered "&Não",
// "&Sim", "&Não": only the second is deleted.
#include "construtor_declaracao.hpp"
#include "apoio_testes.hpp"
#include "apoio_janelas.hpp"
#include "lifecycle/dialogos_declaracoes.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace velt;

// Deletion runs through the real confirmation windows; a timer answers them, since ok->click()
// returns only after the deletion loop has asked about every selected declaration.
class TesteCicloExclusao : public QObject {
    Q_OBJECT
private slots:
    void naoSimNao() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        // "B" plus 20-character blocks until 140 is reached: 1 + 7*20 = 141 characters. It sorts
        // between "A" and "C", so it is the second row and the one answered "&Sim".
        std::string longo = "B";
        while (longo.size() < 140) longo += " COMERCIO E SERVICOS";
        for (const std::string& nome : {std::string("A"), longo, std::string("C")})
            teste::InsereDeclaracao(*p->banco, {{"No_Nome_Empresarial", nome}});
        ui::DialogoExcluir d(*p);
        d.show();
        auto* grade = d.findChild<QTableWidget*>("grdExcluir");
        auto* ok = d.findChild<QPushButton*>("cmdOk");
        // Ok stays disabled while no row is selected; "cmdTodas" selects all three.
        QVERIFY(!ok->isEnabled());
        QCOMPARE(grade->item(0, 4)->text(), QString("Normal"));
        QCOMPARE(grade->item(0, 5)->text(), QString());
        d.findChild<QPushButton*>("cmdTodas")->click();
        QVERIFY(ok->isEnabled());
        QStringList respostas{"cmdNao", "cmdSim", "cmdNao"};
        int largura = 0, larguraTitulo = 0;
        bool nomeCortado = false;
        // Polls every 20 ms for a visible "frmConfirmaExclusao" and clicks the next scripted
        // answer. It re-arms itself until all three answers are used, so one window per
        // declaration is expected.
        std::function<void()> responde = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "frmConfirmaExclusao" && w->isVisible() && !respostas.isEmpty()) {
                    // the whole title fits beside the title bar's buttons (about 160 pixels)
                    larguraTitulo = w->fontMetrics().horizontalAdvance(w->windowTitle());
                    largura = w->width();
                    // the company name read whole, the window within a 1280-pixel screen
                    auto* nome = w->findChild<QLabel*>("lblNome");
                    // Accumulates over all three windows: the label is cut when its height is
                    // below what its wrapped text needs at its width.
                    nomeCortado = nomeCortado || nome->height() < nome->heightForWidth(nome->width()) ||
                                  w->width() > 1000 || !nome->isVisible();
                    // Only the 141-character name passes the 100-character test, so only its
                    // window is captured.
                    if (nome->text().size() > 100) teste::captura(w, "frmConfirmaExclusao.png");
                    w->findChild<QPushButton*>(respostas.takeFirst())->click();
                }
            if (!respostas.isEmpty()) QTimer::singleShot(20, responde);
        };
        QTimer::singleShot(20, responde);
        ok->click();
        QVERIFY(respostas.isEmpty());
        QVERIFY(!nomeCortado);
        QVERIFY2(largura >= larguraTitulo + 160, qPrintable(QString("%1 < %2 + 160").arg(largura).arg(larguraTitulo)));
        // ORDER BY 1 sorts by name, so the survivors read "A", "C" only if the long "B" row was
        // the one deleted.
        auto r = p->banco->consulta("SELECT No_Nome_Empresarial FROM DECLARACAO ORDER BY 1");
        QCOMPARE(r.tamanho(), size_t{2});
        QCOMPARE(r.texto(0, "No_Nome_Empresarial"), std::string("A"));
        QCOMPARE(r.texto(1, "No_Nome_Empresarial"), std::string("C"));
        // The grid drops the deleted row and the selection is gone, which disables Ok again.
        QCOMPARE(grade->rowCount(), 2);
        QVERIFY(!ok->isEnabled());
    }
};

QTEST_MAIN(TesteCicloExclusao)
#include "test_ciclo_exclusao.moc"
