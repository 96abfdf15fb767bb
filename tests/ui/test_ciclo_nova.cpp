// Window tests of the new-declaration dialog and its summary window: typed
// fields, boxes and "Ok" reach the database; a changed profile shows the summary.
#include "apoio_testes.hpp"
#include "forms/ficha01.hpp"
#include "lifecycle/dialogo_nova.hpp"
#include "lifecycle/dialogo_resumo.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"

#include "apoio_janelas.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velt;
using teste::captura;
using teste::digita;
using teste::escolhe;
using teste::filho;

namespace {
// QVERIFY returns from this helper on failure, which records the failure; the calling test still
// continues.
void mostra(QWidget& d) { QVERIFY(teste::mostraAtiva(d)); }

// The profile typed into the dialog: CNPJ, start 01/01, ME, cash.
void preenche(ui::DialogoNova& d) {
    // The "0000" branch check happens when focus leaves the CNPJ field, as digitaEConfirma shows.
    // "0101" is the start day and month typed into the period field.
    digita(&d, "TDBMNu_CNPJ", "11222333000181");
    digita(&d, "TDBMDa_PeriodoInicial", "0101");
    // Focus moves off the period field, as a user's Tab would, before the boxes are chosen.
    filho<QComboBox>(&d, "cboIn_Enquadramento")->setFocus();
    escolhe(&d, "cboIn_Enquadramento", "1");
    escolhe(&d, "cboIn_CriterioReceita", "1");
}
}  // namespace

class TesteCicloNova : public QObject {
    Q_OBJECT
private slots:
    void digitaEConfirma() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        ui::DialogoNova d(*p);
        mostra(d);
        // An empty join means every reachable control has an accessible name.
        QCOMPARE(teste::SemNomeAcessivel(&d).join(" "), QString());
        auto* ok = filho<QPushButton>(&d, "cmdOK");
        QVERIFY(!ok->isEnabled());
        QVERIFY(!filho<QLineEdit>(&d, "TDBMNu_ReciboRetificadora")->isEnabled());
        QVERIFY(!filho<QCheckBox>(&d, "chkIn_ConvenioEstado")->isEnabled());

        // a branch "0000" is refused and the field is emptied again
        digita(&d, "TDBMNu_CNPJ", "11222333000009");
        filho<QLineEdit>(&d, "TDBMDa_PeriodoInicial")->setFocus();
        QCOMPARE(roteiro.codigos(), std::vector<std::string>{"000010"});
        QCOMPARE(d.formulario().r.Nu_CNPJ, std::string());

        // Clears the refused digits before the valid profile is typed.
        filho<QLineEdit>(&d, "TDBMNu_CNPJ")->clear();
        preenche(d);
        QVERIFY(ok->isEnabled());
        // The end of the period is computed from the start typed in preenche.
        QCOMPARE(filho<QLabel>(&d, "lblDa_PeriodoFinal")->text(), QString("30/06/2007"));
        filho<QCheckBox>(&d, "chkIn_ICMS")->click();
        QVERIFY(filho<QCheckBox>(&d, "chkIn_ConvenioEstado")->isEnabled());
        filho<QCheckBox>(&d, "chkIn_ConvenioEstado")->click();
        // Ticking the agreement box makes its start month required, so Ok is disabled until a
        // month is chosen.
        QVERIFY(!ok->isEnabled());  // agreement month missing
        QCOMPARE(filho<QComboBox>(&d, "cboDa_MesInicioConvenioEstado")->count(), 7);
        escolhe(&d, "cboDa_MesInicioConvenioEstado", "04");
        QVERIFY(ok->isEnabled());
        filho<QCheckBox>(&d, "chkIn_IPI")->click();
        captura(&d, "frmNova.png");
        ok->click();
        // Accepting both opens the new declaration and stores the boxes. The program's open
        // declaration must be the one the dialog reports.
        QVERIFY(d.declaracaoAberta());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        auto r = p->banco->consulta("SELECT In_IPI, In_ICMS, In_ConvenioEstado, Da_MesInicioConvenioEstado FROM DECLARACAO");
        QCOMPARE(r.tamanho(), size_t{1});
        QCOMPARE(r.texto(0, "In_IPI"), std::string("1"));
        QCOMPARE(r.texto(0, "Da_MesInicioConvenioEstado"), std::string("04"));
        QCOMPARE(p->DeclaracaoAberta.In_Declaracao, d.resultado().declaracao);
    }

    // Ticking a box moves focus to the control it enables: the agreement month combo, then the
    // receipt field of "chkIn_Retificadora".
    void caixaLevaOFocoAoCampoQueHabilita() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        ui::DialogoNova d(*p);
        mostra(d);
        preenche(d);
        filho<QCheckBox>(&d, "chkIn_ICMS")->click();
        filho<QCheckBox>(&d, "chkIn_ConvenioEstado")->click();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(filho<QComboBox>(&d, "cboDa_MesInicioConvenioEstado")));
        // A real mouse click, not click(), so the focus change is tested on the user's path.
        QTest::mouseClick(filho<QCheckBox>(&d, "chkIn_Retificadora"), Qt::LeftButton);
        auto* recibo = filho<QLineEdit>(&d, "TDBMNu_ReciboRetificadora");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(recibo));
        // Keys go to whatever has focus right after the click, so characters would be lost if
        // focus moved late.
        QTest::keyClicks(QApplication::focusWidget(), "1234567890");  // typed at once, not lost
        QVERIFY(recibo->text().startsWith("1234567890"));
    }

    // A profile change through Nova, the revenue criterion included: the summary
    // offers "A&lterar", which replaces the declaration and keeps its monthly values.
    void perfilDiferenteMostraResumo_data() {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::newRow("optante pelo Paes") << "In_Paes" << "1";
        QTest::newRow("critério das receitas") << "In_CriterioReceita" << "2";
    }
    void perfilDiferenteMostraResumo() {
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        {
            ui::DialogoNova d(*p);
            mostra(d);
            preenche(d);
            filho<QPushButton>(&d, "cmdOK")->click();
            QVERIFY(d.declaracaoAberta());
        }
        // Gives month 1 of the first declaration a known amount, to check later that "A&lterar"
        // carries it over.
        p->banco->executa("UPDATE APURACAO_SIMPLES_04A SET Linha_01 = ? WHERE In_Mes = 1", Moeda::deInteiro(30000));
        ui::DialogoNova d(*p);
        mostra(d);
        preenche(d);
        // The Paes row ticks its box; the criterion row picks code "2" instead of the "1" set by
        // preenche.
        if (coluna == "In_Paes") filho<QCheckBox>(&d, "chkIn_Paes")->click();
        else escolhe(&d, "cboIn_CriterioReceita", valor.toUtf8().constData());
        QStringList botoes;
        bool cortado = false;
        // Replaces the summary prompt. The hook builds the real summary window, records its button
        // texts, and checks both columns for cut text. It then presses "cmdAcao" and returns the
        // window's choice.
        d.escolheResumo = [&](const DadosResumo& dados) {
            ui::DialogoResumo r(dados, &d);
            r.show();
            if (!QTest::qWaitForWindowExposed(&r)) qWarning("frmResumo não foi exibido");
            captura(&r, "frmResumo.png");
            for (auto* b : r.findChildren<QPushButton*>()) botoes << b->text();
            // both columns whole at the window's width
            for (const char* nome : {"fraNova", "fraExistente"}) {
                auto* corpo = filho<QLabel>(filho<QWidget>(&r, nome), "corpo");
                if (corpo->height() < corpo->heightForWidth(corpo->width()))
                    qWarning("%s cortado: %d < %d", nome, corpo->height(), corpo->heightForWidth(corpo->width()));
                cortado = cortado || corpo->height() < corpo->heightForWidth(corpo->width());
            }
            filho<QPushButton>(&r, "cmdAcao")->click();
            return r.escolha();
        };
        filho<QPushButton>(&d, "cmdOK")->click();
        QCOMPARE(botoes, (QStringList{"&Abrir", "A&lterar", "&Cancelar"}));
        QVERIFY(!cortado);
        QCOMPARE(d.resultado().classe, 7);
        // The column name comes from the test data and is read back under the alias "v".
        auto r = p->banco->consulta("SELECT In_Declaracao, " + coluna.toStdString() + " AS v FROM DECLARACAO");
        QCOMPARE(r.tamanho(), size_t{1});
        QCOMPARE(r.texto(0, "v"), valor.toStdString());
        // The replaced declaration's id is used to find month 1. It must still hold 30000 from the
        // earlier UPDATE.
        auto mes = p->banco->consulta("SELECT Linha_01 FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? AND In_Mes = 1",
                                      r.campo(0, "In_Declaracao"));
        QCOMPARE(mes.tamanho(), size_t{1});
        QCOMPARE(MontanteDe(mes.campo(0, "Linha_01")), Moeda::deInteiro(30000));
        // the registration form sends a change of criterion to Nova, as Nova now takes it
        QVERIFY(QString(kAvisoFicha01).contains("critério de reconhecimento das receitas"));
    }
};

QTEST_MAIN(TesteCicloNova)
#include "test_ciclo_nova.moc"
