// Window tests of the main window driven through its commands with the real
// dialogs: "&Nova..." (a CNPJ typed, Ok), "&Fechar", "&Abrir...", "&Excluir...",
// then verification and the toolbar's write button on the open declaration, the
// import dialog, and the list of written declarations behind "&Transmitir via
// Internet..." and "&Recibo...".
#include "apoio_testes.hpp"
#include "shell/barra_pastas.hpp"
#include "shell/janela_principal.hpp"
#include "store/banco.hpp"

#include <QAction>
#include "apoio_janelas.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

using namespace velt;
using teste::criaPelaNova;
using teste::digita;
using teste::escolhe;
using teste::filho;
using teste::quandoAparecer;
using teste::visivel;

namespace {

// The declaration's rows in the delete dialog whose CNPJ column reads `cnpj` (all when empty), then "&Ok"
// and "&Sim" for each confirmation.
std::shared_ptr<bool> excluiPeloMenu(ui::JanelaPrincipal& j, const QString& cnpj) {
    auto confirmadas = std::make_shared<int>(0);
    auto feito = quandoAparecer("frmExcluir_Decla", [cnpj, confirmadas](QWidget* d) {
        auto* grade = filho<QTableWidget>(d, "grdExcluir");
        for (int l = 0; l < grade->rowCount(); ++l)
            if (cnpj.isEmpty() || grade->item(l, 0)->text() == cnpj) grade->selectRow(l);
        auto* ok = filho<QPushButton>(d, "cmdOk");
        QVERIFY(ok->isEnabled());
        auto sim = std::make_shared<std::function<void()>>();
        *sim = [confirmadas, sim] {
            if (QWidget* c = visivel("frmConfirmaExclusao")) {
                if (auto* b = c->findChild<QPushButton*>("cmdSim"); b && b->isEnabled()) {
                    ++*confirmadas;
                    b->click();
                }
            }
            if (*confirmadas < 50) QTimer::singleShot(20, *sim);
        };
        QTimer::singleShot(20, *sim);
        ok->click();
        *confirmadas = 50;  // the confirmation has closed: stop answering
        if (auto* dlg = qobject_cast<QDialog*>(visivel("frmExcluir_Decla"))) dlg->reject();
    });
    j.executa(Comando::Excluir);
    return feito;
}

}  // namespace

class TesteLigacaoCiclo : public QObject {
    Q_OBJECT
private slots:
    void novaFecharAbrirExcluirPeloMenu() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        auto& programa = t.programa;
        ui::JanelaPrincipal& j = *t.janela;
        QVERIFY(!j.acao(Comando::Abrir)->isEnabled());

        QVERIFY(*criaPelaNova(j, "11222333000181"));
        auto r = programa->banco->consulta("SELECT In_Declaracao FROM DECLARACAO");
        QCOMPARE(r.tamanho(), size_t{1});
        const auto chave = inteiroDe(r.campo(0, "In_Declaracao"));
        QCOMPARE(std::int64_t(programa->DeclaracaoAberta.In_Declaracao), chave);

        // the declaration is shown: panels, commands, the bar on its first form
        QCOMPARE(j.painel("lblCnpj")->text(), QString("11.222.333/0001-81"));
        QCOMPARE(j.painel("lblSituacao")->text(), QString::fromStdString(programa->AnoCalendario));
        QCOMPARE(j.painel("lblRazao")->text(), QString(" "));  // no name yet
        QCOMPARE(j.painel("lblRazao")->toolTip(), QString());
        QTRY_VERIFY(j.painel("lblCnpj")->isVisible());
        QCOMPARE(teste::BotoesHabilitados(j), (QList<int>{2, 3, 4, 5, 6, 8, 10, 12, 14}));
        QVERIFY(j.acao(Comando::Fechar)->isEnabled());
        QVERIFY(j.menu(MenuPrincipal::Declaracao)->menuAction()->isEnabled());
        QCOMPARE(programa->ModoInteracao, std::string("Edicao"));
        ui::BarraPastas* barra = j.barraPastas();
        QVERIFY(barra->isVisible() && barra->isEnabled());
        QCOMPARE(barra->pastaVisivel(), 0);
        QCOMPARE(teste::NosDaArvore(barra->arvore(0)), (QStringList{"Dados Iniciais - F01", "Dados Cadastrais - F02",
                                                     "Dados do Representante e do Responsável pela Pessoa Jurídica - F03"}));
        QCOMPARE(j.areaFichas()->subWindowList().size(), 1);
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmDadContr"));

        QTest::qWait(50);  // let the layout settle before a picture
        if (const char* captura = std::getenv("VELT_CAPTURA"); captura && *captura) j.grab().save(captura);

        // "&Nova..." cancelled with a declaration open: the same one again, where the user was
        barra->arvore(0)->setCurrentItem(barra->arvore(0)->topLevelItem(1));
        j.AbreFichaDoNo(0, 1);
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmDadPJ"));
        auto cancelada = quandoAparecer("frmNova", [](QWidget* d) { filho<QPushButton>(d, "cmdCancelar")->click(); });
        j.executa(Comando::Nova);
        QVERIFY(*cancelada);
        QCOMPARE(std::int64_t(programa->DeclaracaoAberta.In_Declaracao), chave);
        QVERIFY(j.painel("lblCnpj")->isVisible());
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmDadPJ"));
        QVERIFY(j.acao(Comando::Fechar)->isEnabled());

        // "&Fechar"
        j.executa(Comando::Fechar);
        QVERIFY(!programa->DeclaracaoAberta.aberta());
        QVERIFY(!j.painel("lblCnpj")->isVisible());
        QVERIFY(!barra->isVisible());
        QVERIFY(j.areaFichas()->subWindowList().isEmpty());
        QVERIFY(!j.acao(Comando::Fechar)->isEnabled());
        QVERIFY(j.acao(Comando::Abrir)->isEnabled());
        QCOMPARE(teste::BotoesHabilitados(j), (QList<int>{2, 3, 10, 12, 14}));

        // "&Abrir...": the chosen declaration from its first form
        auto aberta = quandoAparecer("frmAbrir_Decla", [](QWidget* d) {
            QCOMPARE(filho<QTableWidget>(d, "grdAbrir")->rowCount(), 1);
            filho<QPushButton>(d, "cmdOk")->click();
        });
        j.executa(Comando::Abrir);
        QVERIFY(*aberta);
        QCOMPARE(std::int64_t(programa->DeclaracaoAberta.In_Declaracao), chave);
        QCOMPARE(j.painel("lblCnpj")->text(), QString("11.222.333/0001-81"));
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmDadContr"));
        QCOMPARE(teste::BotoesHabilitados(j), (QList<int>{2, 3, 4, 5, 6, 8, 10, 12, 14}));

        // "&Excluir..." of the last (and open) declaration
        QVERIFY(*excluiPeloMenu(j, ""));
        QCOMPARE(programa->banco->ContaDeclaracoes(), 0);
        QVERIFY(!programa->DeclaracaoAberta.aberta());
        QVERIFY(!j.acao(Comando::Abrir)->isEnabled());
        QVERIFY(!j.acao(Comando::Excluir)->isEnabled());
        QVERIFY(!j.acao(Comando::Fechar)->isEnabled());
        QVERIFY(j.acao(Comando::Nova)->isEnabled());
        QCOMPARE(teste::BotoesHabilitados(j), (QList<int>{2, 10, 12, 14}));
        QVERIFY(!j.painel("lblCnpj")->isVisible());
        QVERIFY(!barra->isVisible());
        QVERIFY(j.areaFichas()->subWindowList().isEmpty());
        QCOMPARE(programa->ModoInteracao, std::string("Menu"));
    }

    void excluirOutraDeclaracaoMantemAAberta() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        auto& programa = t.programa;
        ui::JanelaPrincipal& j = *t.janela;

        QVERIFY(*criaPelaNova(j, "11222333000181"));
        QVERIFY(*criaPelaNova(j, "12345678000195"));
        QCOMPARE(programa->banco->ContaDeclaracoes(), 2);
        QCOMPARE(j.painel("lblCnpj")->text(), QString("12.345.678/0001-95"));
        const auto aberta = programa->DeclaracaoAberta.In_Declaracao;

        QVERIFY(*excluiPeloMenu(j, "11.222.333/0001-81"));
        QCOMPARE(programa->banco->ContaDeclaracoes(), 1);
        QCOMPARE(programa->DeclaracaoAberta.In_Declaracao, aberta);
        QVERIFY(j.painel("lblCnpj")->isVisible());
        QCOMPARE(j.painel("lblCnpj")->text(), QString("12.345.678/0001-95"));
        QVERIFY(j.barraPastas()->isVisible());
        QVERIFY(j.acao(Comando::Abrir)->isEnabled());
        QVERIFY(j.botaoBarra(3)->isEnabled());
        QCOMPARE(programa->ModoInteracao, std::string("Edicao"));
    }

    void verificarEGravarPelaBarraNaDeclaracaoAberta() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        auto& programa = t.programa;
        ui::JanelaPrincipal& j = *t.janela;
        QVERIFY(*criaPelaNova(j, "11222333000181"));
        j.AbreFichaDoNo(0, 1);
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmDadPJ"));

        // "Verificar &Pendências": a new declaration without its registration data has items
        auto lista = quandoAparecer("frmVerifica", [](QWidget* d) {
            auto* grade = d->findChild<QTableWidget*>();
            QVERIFY(grade && grade->rowCount() > 0);
            QCOMPARE(teste::SemNomeAcessivel(d), QStringList());
            // rows as high as their text needs at the window's width (a few lines at most)
            for (int i = 0; i < grade->rowCount(); ++i)
                QVERIFY2(grade->rowHeight(i) <= 5 * grade->fontMetrics().lineSpacing(),
                         qPrintable(QString("linha %1: %2 pixels").arg(i).arg(grade->rowHeight(i))));
            qobject_cast<QDialog*>(d)->accept();
        });
        j.executa(Comando::VerificarPendencias);
        QVERIFY(*lista);
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmDadPJ"));
        QCOMPARE(programa->ModoInteracao, std::string("Edicao"));
        QVERIFY(j.barraPastas()->isEnabled());

        // toolbar button 6: the open declaration goes straight to the write window
        auto gravacao = quandoAparecer("frmConfirmaGerar", [](QWidget* d) {
            QTRY_COMPARE(filho<QLabel>(d, "lblCGC")->text(), QString("11.222.333/0001-81"));
            QVERIFY(!filho<QPushButton>(d, "cmdGravar")->isEnabled());  // it has errors
            // "Cancelar" leaves; the identity lines keep their full height
            auto* cancelar = filho<QPushButton>(d, "cmdCancelar");
            QVERIFY(cancelar->isEnabled());
            auto* nome = filho<QLabel>(d, "lblCGC");
            QVERIFY2(nome->height() >= nome->sizeHint().height(),
                     qPrintable(QString("%1 < %2; janela %3").arg(nome->height()).arg(nome->sizeHint().height()).arg(d->height())));
            cancelar->click();
        });
        j.botaoBarra(6)->click();
        QVERIFY(*gravacao);
        QVERIFY(!visivel("frmGerar_Decla"));
        QCOMPARE(j.painel("lblCnpj")->text(), QString("11.222.333/0001-81"));
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmDadContr"));  // back on its first form
        QCOMPARE(programa->ModoInteracao, std::string("Edicao"));
    }

    void importarEListaDeGravadasPeloMenu() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto programa = teste::iniciaEm(pasta, roteiro);
        ui::JanelaPrincipal j(*programa, &roteiro);
        j.show();

        // "I&mportar...": the import dialog, with the menus off while it is open
        bool menusDesligados = false;
        QString pastaMostrada, regraDosNomes;
        auto importar = quandoAparecer("frmImportar", [&](QWidget* d) {
            menusDesligados = !j.menu(MenuPrincipal::Declaracao)->menuAction()->isEnabled();
            QCOMPARE(teste::SemNomeAcessivel(d), QStringList());
            // the folder shown and the rule of the listed names said
            pastaMostrada = filho<QLabel>(d, "lblPastaAtual")->text();
            regraDosNomes = filho<QLabel>(d, "lblNomesListados")->text();
            filho<QPushButton>(d, "cmdCancelar")->click();
        });
        j.executa(Comando::Importar);
        QVERIFY(*importar);
        QVERIFY(menusDesligados);
        QVERIFY2(pastaMostrada.startsWith("Pasta: /"), qPrintable(pastaMostrada));
        QVERIFY(regraDosNomes.contains("TRELMORA2008.TXT"));
        QVERIFY(j.menu(MenuPrincipal::Declaracao)->menuAction()->isEnabled());
        QVERIFY(!programa->DeclaracaoAberta.aberta());

        // the drive window on the program's drive opens the list of written declarations,
        // which, with none written, says so and closes (the transmission program of this
        // test: the stand-in built beside it)
        const std::string ini = pasta.arquivo("transvia.ini");
        std::ofstream(ini) << "[Transvia]\nPath=" << QCoreApplication::applicationDirPath().toStdString()
                           << "\nVersao=200712\n";
        setenv("VELT2008_TRANSVIA_INI", ini.c_str(), 1);
        for (Comando c : {Comando::Transmitir, Comando::ImprimirRecibo}) {
            roteiro.limpa();
            bool listaFechada = false;
            auto unidade = quandoAparecer("frmImprimir_Recibo", [&](QWidget* d) {
                filho<QPushButton>(d, "cmdOk")->click();
                listaFechada = !visivel("frmMostraDclaGerada") && d->isVisible();
                filho<QPushButton>(d, "cmdCancelar")->click();
            });
            j.executa(c);
            QVERIFY(*unidade);
            QVERIFY(listaFechada);
            QCOMPARE(roteiro.codigos(), std::vector<std::string>{"101205"});
            QVERIFY(j.menu(MenuPrincipal::Declaracao)->menuAction()->isEnabled());
            QCOMPARE(teste::BotoesHabilitados(j), (QList<int>{2, 10, 12, 14}));
        }
        unsetenv("VELT2008_TRANSVIA_INI");
    }
};

QTEST_MAIN(TesteLigacaoCiclo)
#include "test_ligacao_ciclo.moc"
