// The Qt models of the form windows under QAbstractItemModelTester: the grid of
// a Simples form through typed values, a month box, moves that recompute the
// later months and a reload; the partners' list through inclusions, an
// alteration, deletions and a cancelled inclusion.
#include "../core/calc/apoio_calculo.hpp"
#include "forms/grade_ficha.hpp"
#include "forms/janela_compensacoes.hpp"
#include "forms/janela_grade.hpp"
#include "forms/janela_socios.hpp"
#include "forms/modelo_grade.hpp"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace velt;
using namespace velt::teste;

namespace {

void digitaEm(QWidget& w, const char* nome, const QString& texto) {
    auto* e = w.findChild<QLineEdit*>(nome);
    if (!e) qFatal("sem %s", nome);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// Records, while each message is shown, whether the list's view and its model
// agree on the number of rows (the user sees the view behind the message).
class InteracaoQueOlhaAGrade : public InteracaoRoteirizada {
public:
    QTableView* grade = nullptr;
    std::vector<std::pair<int, int>> linhasNaMensagem;  // (view, model)
    int exibe(const Mensagem& m) override {
        if (grade) linhasNaMensagem.emplace_back(grade->verticalHeader()->count(), grade->model()->rowCount());
        return InteracaoRoteirizada::exibe(m);
    }
};

}  // namespace

class TesteModelosFichas : public QObject {
    Q_OBJECT
private slots:
    void gradeDaFicha04A() {
        AmbienteCalculo a;
        a.declara();
        ui::JanelaGrade j(*a.p, "04A", "frm04ApuracaoSimples", 0);
        j.resize(1000, 700);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QAbstractItemModel* modelo = j.grade()->model();
        QAbstractItemModelTester tester(modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);

        const int receita = j.ficha().linhaDoItem(2);
        const int devido = j.ficha().linhaDoItem(19);
        // a value in each of three months, then one changed back and one emptied
        for (int c = 2; c <= 4; ++c) QVERIFY(modelo->setData(modelo->index(receita, c), "30.000,00"));
        QVERIFY(modelo->setData(modelo->index(receita, 3), "10.000,00"));
        QVERIFY(modelo->setData(modelo->index(receita, 4), ""));
        QCOMPARE(modelo->index(devido, 2).data().toString().trimmed(), QString("900,00"));
        QCOMPARE(modelo->index(devido, 3).data().toString().trimmed(), QString("300,00"));
        // a computed line and the caption column are not editable
        QVERIFY(!modelo->setData(modelo->index(devido, 2), "1,00"));
        QVERIFY(!modelo->setData(modelo->index(receita, 0), "x"));
        // the cursor through the months recomputes the later columns; the IPI box of a month
        for (int c = 2; c <= 7; ++c) j.grade()->posiciona({receita, c});
        if (QCheckBox* ipi = j.caixa(IndicadorMes::IPI); ipi && ipi->isEnabled()) ipi->click();
        // the form loaded again (after printing or the pending items)
        j.AtualizaFicha();
        QCOMPARE(modelo->index(devido, 2).data().toString().trimmed(), QString("900,00"));
        QCOMPARE(modelo->rowCount(), j.ficha().quantidadeLinhas());
    }

    void listaDosSocios() {
        AmbienteCalculo a;
        a.declara();
        ui::JanelaSocios j(*a.p, nullptr);
        j.resize(1000, 600);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QAbstractItemModel* modelo = j.grade()->model();
        QAbstractItemModelTester tester(modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);

        const struct {
            const char* cpf;
            const char* nome;
        } socios[] = {{"12345678909", "JOSE DA SILVA"}, {"98765432100", "MARIA SOUZA"}, {"11144477735", "ANA LIMA"}};
        for (const auto& s : socios) {
            j.Incluir();
            digitaEm(j, "TDBMNu_CPF", s.cpf);
            digitaEm(j, "TDBTNo_PF", s.nome);
            digitaEm(j, "TDBNVa_Percentual_Total", "10");
            QVERIFY(j.Ok());
        }
        QCOMPARE(modelo->rowCount(), 3);
        // an alteration of the second row
        j.grade()->selectRow(1);
        j.Alterar();
        digitaEm(j, "TDBTNo_PF", "MARIA SOUZA LIMA");
        QVERIFY(j.Ok());
        // an inclusion given up
        j.Incluir();
        digitaEm(j, "TDBMNu_CPF", "52998224725");
        j.Cancelar();
        QCOMPARE(modelo->rowCount(), 3);
        // the last row and then the first deleted
        a.ui.roteiro({Resposta::Sim, Resposta::Sim});
        j.grade()->selectRow(2);
        j.Excluir();
        j.grade()->selectRow(0);
        j.Excluir();
        QCOMPARE(modelo->rowCount(), 1);
        QCOMPARE(modelo->index(0, 2).data().toString().isEmpty(), false);
    }

    // The information shown after a compensation with an administrative process is
    // saved: the view already holds the new row (it sorts before the existing one).
    void compensacaoComInformacao() {
        PastaTemporaria pasta;
        InteracaoQueOlhaAGrade ui;
        auto p = iniciaEm(pasta, ui);
        CarregaPerfil(p->DeclaracaoAberta, *p->banco, InsereDeclaracao(*p->banco, {}));
        ui::JanelaCompensacoes j(*p, nullptr);
        j.resize(1000, 600);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QAbstractItemModelTester tester(j.grade()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto* mes = j.findChild<QComboBox*>("cmbIn_Mes");
        QVERIFY(mes);
        for (const char* m : {"03", "01"}) {
            j.Incluir();
            mes->setCurrentIndex(mes->findData(m));
            j.findChild<QLineEdit*>("tdbnVaCompDeb")->setText("10");
            j.EscolheTipo("1");
            digitaEm(j, "TDBMNuProcesso", "123451234561214");
            ui.grade = j.grade();
            QVERIFY(j.Ok());
            ui.grade = nullptr;
        }
        QCOMPARE(ui.codigos(), (std::vector<std::string>{"001420", "001420"}));
        QCOMPARE(ui.linhasNaMensagem, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));
        QCOMPARE(j.grade()->model()->index(0, 1).data().toString(), QString("Janeiro"));
    }
};

QTEST_MAIN(TesteModelosFichas)
#include "test_modelos_fichas.moc"
