// Window tests of the new-declaration dialog and its summary window: typed
// fields, boxes and "Ok" reach the database; a changed profile shows the summary.
#include "apoio_testes.hpp"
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
void mostra(QWidget& d) { QVERIFY(teste::mostraAtiva(d)); }

// The profile typed into the dialog: CNPJ, start 01/01, ME, cash.
void preenche(ui::DialogoNova& d) {
    digita(&d, "TDBMNu_CNPJ", "11222333000181");
    digita(&d, "TDBMDa_PeriodoInicial", "0101");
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

        filho<QLineEdit>(&d, "TDBMNu_CNPJ")->clear();
        preenche(d);
        QVERIFY(ok->isEnabled());
        QCOMPARE(filho<QLabel>(&d, "lblDa_PeriodoFinal")->text(), QString("30/06/2007"));
        filho<QCheckBox>(&d, "chkIn_ICMS")->click();
        QVERIFY(filho<QCheckBox>(&d, "chkIn_ConvenioEstado")->isEnabled());
        filho<QCheckBox>(&d, "chkIn_ConvenioEstado")->click();
        QVERIFY(!ok->isEnabled());  // agreement month missing
        QCOMPARE(filho<QComboBox>(&d, "cboDa_MesInicioConvenioEstado")->count(), 7);
        escolhe(&d, "cboDa_MesInicioConvenioEstado", "04");
        QVERIFY(ok->isEnabled());
        filho<QCheckBox>(&d, "chkIn_IPI")->click();
        captura(&d, "frmNova.png");
        ok->click();
        QVERIFY(d.declaracaoAberta());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        auto r = p->banco->consulta("SELECT In_IPI, In_ICMS, In_ConvenioEstado, Da_MesInicioConvenioEstado FROM DECLARACAO");
        QCOMPARE(r.tamanho(), size_t{1});
        QCOMPARE(r.texto(0, "In_IPI"), std::string("1"));
        QCOMPARE(r.texto(0, "Da_MesInicioConvenioEstado"), std::string("04"));
        QCOMPARE(p->DeclaracaoAberta.In_Declaracao, d.resultado().declaracao);
    }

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
        QTest::mouseClick(filho<QCheckBox>(&d, "chkIn_Retificadora"), Qt::LeftButton);
        auto* recibo = filho<QLineEdit>(&d, "TDBMNu_ReciboRetificadora");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(recibo));
        QTest::keyClicks(QApplication::focusWidget(), "1234567890");  // typed at once, not lost
        QVERIFY(recibo->text().startsWith("1234567890"));
    }

    void perfilDiferenteMostraResumo() {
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
        ui::DialogoNova d(*p);
        mostra(d);
        preenche(d);
        filho<QCheckBox>(&d, "chkIn_Paes")->click();
        QStringList botoes;
        bool cortado = false;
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
        auto r = p->banco->consulta("SELECT In_Paes FROM DECLARACAO");
        QCOMPARE(r.tamanho(), size_t{1});
        QCOMPARE(r.texto(0, "In_Paes"), std::string("1"));
    }
};

QTEST_MAIN(TesteCicloNova)
#include "test_ciclo_nova.moc"
