// Window test of backup and restore: two declarations copied through the
// backup window into a folder made there, then listed and restored through the
// restore window (which opens on that folder), the replacement answered Yes for both.
#include "construtor_declaracao.hpp"
#include "apoio_testes.hpp"
#include "apoio_janelas.hpp"
#include "backup/escolha_pasta.hpp"
#include "backup/janela_copia.hpp"
#include "backup/janela_progresso_copia.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velt;
namespace fs = std::filesystem;

class TesteCopiaSeguranca : public QObject {
    Q_OBJECT
private slots:
    void gravaERecupera() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        roteiro.respostaPadrao(Resposta::Sim);
        auto p = teste::iniciaEm(pasta, roteiro);
        for (const char* cnpj : {"11222333000181", "99888777000100"})
            teste::InsereDeclaracao(*p->banco, {{"Nu_CNPJ", cnpj},
                                                {"No_Nome_Empresarial", "EMPRESA " + std::string(cnpj).substr(0, 2)},
                                                {"Da_AnoCalendario", "0"}});
        const QString destino = QString::fromStdString((pasta.caminho() / "copias").string());

        ui::JanelaCopia backup(ui::ModoCopia::Gravar, *p, roteiro);
        backup.show();
        auto* grade = backup.findChild<QTableWidget*>("grdBackup");
        auto* ok = backup.findChild<QPushButton*>("cmdOk");
        QCOMPARE(grade->rowCount(), 2);
        QCOMPARE(grade->horizontalHeaderItem(3)->text(), QString("Ano-  calendário"));
        QVERIFY(!ok->isEnabled());
        backup.findChild<QPushButton*>("cmdTodas")->click();
        QVERIFY(ok->isEnabled() && ok->isDefault());
        // the destination made from the window: "&Nova Pasta..." creates it and goes into it
        QVERIFY(backup.escolha().mudaPasta(QString::fromStdString(pasta.caminho().string())));
        backup.escolha().pedeNome = [] { return QString("copias"); };
        backup.findChild<QPushButton*>("cmdNovaPasta")->click();
        QCOMPARE(backup.escolha().pasta(), destino);
        // with every row selected the headings and the folder are read whole
        QApplication::processEvents();
        QCOMPARE(teste::RotulosCortados(&backup), QStringList());
        QHeaderView* cab = grade->horizontalHeader();
        QFont fonte = cab->font();
        fonte.setBold(cab->highlightSections());
        for (int c = 0; c < grade->columnCount(); ++c) {
            const QString t = grade->horizontalHeaderItem(c)->text();
            QVERIFY2(cab->sectionSize(c) >= QFontMetrics(fonte).horizontalAdvance(t) + 6, qPrintable(t));
        }
        QVERIFY(backup.findChild<QLabel*>("lblPasta")->toolTip() == destino);
        backup.grab().save(QDir::tempPath() + "/velt_frmUtil_Backup.png");
        roteiro.limpa();
        ok->click();
        QCOMPARE(roteiro.textos().back(), "Declarações gravadas com sucesso.\n\nPastas:\n" + destino.toStdString() +
                                              "/11222333\n" + destino.toStdString() + "/99888777");
        QVERIFY(fs::exists(pasta.caminho() / "copias" / "11222333"));
        QVERIFY(fs::exists(pasta.caminho() / "copias" / "99888777"));
        // "&Todas" on a full selection clears it.
        backup.findChild<QPushButton*>("cmdTodas")->click();
        backup.findChild<QPushButton*>("cmdTodas")->click();
        QVERIFY(!ok->isEnabled());

        ui::JanelaCopia restaura(ui::ModoCopia::Recuperar, *p, roteiro);
        restaura.show();
        auto* grade2 = restaura.findChild<QTableWidget*>("grdRestaurar");
        // the restore opens where the copies went; inside a company folder its own copy is listed
        QCOMPARE(restaura.escolha().pasta(), destino);
        QCOMPARE(grade2->rowCount(), 2);
        restaura.escolha().mudaPasta(destino + "/99888777");
        QCOMPARE(grade2->rowCount(), 1);
        QCOMPARE(grade2->item(0, 0)->text(), QString("99.888.777/0001-00"));
        restaura.escolha().mudaPasta(destino);
        QCOMPARE(grade2->rowCount(), 2);
        QCOMPARE(grade2->item(0, 0)->text(), QString("11.222.333/0001-81"));
        QCOMPARE(grade2->item(0, 2)->text(), QString("Original"));
        restaura.grab().save(QDir::tempPath() + "/velt_frmUtil_Restaurar.png");
        // A copy opened from a file manager: the folder above its company folder, its row chosen.
        const fs::path copia = fs::directory_iterator(pasta.caminho() / "copias" / "99888777")->path();
        ui::JanelaCopia aberta(ui::ModoCopia::Recuperar, *p, roteiro);
        aberta.escolheCopia(copia);
        auto* grade3 = aberta.findChild<QTableWidget*>("grdRestaurar");
        QCOMPARE(grade3->rowCount(), 2);
        const QModelIndexList escolhidas = grade3->selectionModel()->selectedRows();
        QCOMPARE(escolhidas.size(), 1);
        QCOMPARE(grade3->item(escolhidas.front().row(), 0)->text(), QString("99.888.777/0001-00"));
        QVERIFY(aberta.findChild<QPushButton*>("cmdOk")->isEnabled());
        restaura.findChild<QPushButton*>("cmdTodas")->click();
        roteiro.limpa();
        restaura.findChild<QPushButton*>("cmdOk")->click();
        QCOMPARE(roteiro.codigos(), (std::vector<std::string>{"101330", "101330", ""}));
        QCOMPARE(roteiro.textos().back(), std::string("Declarações recuperadas com sucesso."));
        QCOMPARE(p->banco->ContaDeclaracoes(), 2);
        // The progress window shows the declaration; "&Cancelar" cancels it without closing.
        ui::JanelaProgressoCopia progresso(false, roteiro, [](ui::JanelaProgressoCopia& j) {
            std::string longo = "EMPRESA";
            while (longo.size() < 140) longo += " COMERCIO E SERVICOS";
            j.mostraDeclaracao(longo, "11.222.333/0001-81", "2007", "Original");
            QApplication::processEvents();
            // the name is read whole, apart from its caption
            auto* nome = j.findChild<QLabel*>("lblNome");
            QVERIFY(nome->height() >= nome->heightForWidth(nome->width()));
            QVERIFY(nome->geometry().right() <= nome->parentWidget()->contentsRect().right());
            j.progresso("", 5, 99);
            j.findChild<QPushButton*>("cmdCancelar")->click();
            QVERIFY(j.cancelado() && j.isVisible());
            j.grab().save(QDir::tempPath() + "/velt_frmUtil_Conf_Backup_Restaura.png");
        });
        QCOMPARE(progresso.exec(), int(QDialog::Accepted));
        QCOMPARE(p->banco->consulta("SELECT 1 FROM DECLARACAO WHERE In_Declaracao <= 2").tamanho(), size_t{0});
    }
};

QTEST_MAIN(TesteCopiaSeguranca)
#include "test_copia_seguranca.moc"
