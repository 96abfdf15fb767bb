// Undo and redo in the main window: typing, Ctrl+Z and Ctrl+Y in forms 04A, 02
// and 06 with the database and the computed lines checked after each step, a
// step undone on a form that is not on screen, and the stack emptied when the
// declaration closes.
#include "../core/lifecycle/apoio_ciclo.hpp"
#include "forms/entrada_valor.hpp"
#include "forms/grade_ficha.hpp"
#include "lifecycle/registro_nova.hpp"
#include "forms/janela_dados_pj.hpp"
#include "forms/janela_grade.hpp"
#include "forms/janela_socios.hpp"
#include "forms/pilha_desfazer.hpp"
#include "shell/janela_principal.hpp"
#include "store/banco.hpp"

#include "apoio_janelas.hpp"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QTest>
#include <QUndoStack>

using namespace velt;
using namespace velt::teste;

namespace {

// The main window with a new declaration (an ME of the whole year) open.
struct Declaracao {
    ProgramaNaJanela t;
    ui::JanelaPrincipal& j = *t.janela;
    explicit Declaracao(std::function<void(FormularioNova&)> ajusta = {}) {
        j.defineDialogo(Comando::Nova, [ajusta](ui::ContextoDialogo& c) {
            criaDeclaracao(c.programa, kCnpjA, ajusta);
            return ResultadoDialogo{true};
        });
        j.executa(Comando::Nova);
        QApplication::setActiveWindow(&j);
        if (!QTest::qWaitForWindowActive(&j)) qWarning("janela principal não ativa");
    }
    Programa& p() { return *t.programa; }
    std::int64_t chave() { return p().DeclaracaoAberta.In_Declaracao; }
    QUndoStack& pilha() { return j.desfazer()->pilha(); }
    // Ctrl+Z / Ctrl+Y where the user is.
    void atalho(Qt::Key k) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : &j;
        QTest::keyClick(alvo, k, Qt::ControlModifier);
        QApplication::processEvents();
    }
    void desfaz() { atalho(Qt::Key_Z); }
    void refaz() { atalho(Qt::Key_Y); }
    QString declaracao(const char* coluna) {
        return QString::fromStdString(
            p().banco->consulta(std::string("SELECT ") + coluna + " FROM DECLARACAO WHERE In_Declaracao = ?", chave())
                .texto(0, coluna));
    }
};

// Grid form 04A on screen.
struct Grade {
    Declaracao& d;
    ui::JanelaGrade* g;
    explicit Grade(Declaracao& dd) : d(dd), g(qobject_cast<ui::JanelaGrade*>(dd.j.MostraFicha("04A"))) {
        if (!g) qFatal("ficha 04A ausente");
    }
    ModeloFicha& m() { return g->ficha(); }
    int linha(int item) { return m().linhaDoItem(item); }
    // Types into a cell and confirms with Enter, as the user does.
    void digita(int item, int coluna, const char* texto) {
        g->grade()->setFocus();
        g->grade()->posiciona({linha(item), coluna});
        for (const char* c = texto; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The cursor moves to another month: the later months are recomputed.
    void vai(int coluna) { g->grade()->posiciona({linha(1), coluna}); }
    // Every value cell, as its editor would show it.
    QStringList celulas() {
        QStringList r;
        for (int l = 0; l < m().quantidadeLinhas(); ++l)
            for (int c = kPrimeiraColunaValor; c <= m().ultimaColuna; ++c)
                r << QString("%1:%2=%3").arg(m().linha(l).nuItem).arg(c).arg(QString::fromStdString(TextoParaEdicao(m(), l, c)));
        return r;
    }
    // Lines 1 (typed), 3 (month total) and 5 (accumulated) of a month as stored.
    QString gravado(int mes) {
        const auto r = d.p().banco->consulta(
            "SELECT Linha_01, Linha_03, Linha_05 FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? "
            "AND CAST(In_Mes AS INTEGER) = ?",
            d.chave(), mes);
        if (r.vazio()) return "<nada>";
        return QString::fromStdString(r.texto(0, "Linha_01") + "/" + r.texto(0, "Linha_03") + "/" +
                                      r.texto(0, "Linha_05"));
    }
};

}  // namespace

class TesteDesfazer : public QObject {
    Q_OBJECT
private slots:
    void menuEditar() {
        Declaracao d;
        QMenu* editar = d.j.findChild<QMenu*>("mnuEditar");
        QVERIFY(editar);
        QCOMPARE(editar->title(), QString("&Editar"));
        QAction* desfazer = d.j.desfazer()->acaoDesfazer();
        QCOMPARE(desfazer->text(), QString("&Desfazer"));
        QCOMPARE(desfazer->shortcut(), QKeySequence("Ctrl+Z"));
        QCOMPARE(d.j.desfazer()->acaoRefazer()->text(), QString("&Refazer"));
        QCOMPARE(d.j.desfazer()->acaoRefazer()->shortcut(), QKeySequence("Ctrl+Y"));
        QVERIFY(!desfazer->isEnabled());
        // the described menus keep their places around it
        const auto menus = d.j.menuBar()->actions();
        QCOMPARE(menus.size(), 5);
        QCOMPARE(menus[0]->text(), QString("&Declaração"));
        QCOMPARE(menus[1]->text(), QString("&Editar"));
        QCOMPARE(menus[2]->text(), QString("F&ichas"));
        QCOMPARE(menus[3]->text(), QString("&Ferramentas"));
        QCOMPARE(menus[4]->text(), QString("&Ajuda"));
    }

    void grade04A() {
        Declaracao d;
        Grade g(d);
        const auto inicial = g.celulas();

        g.digita(1, 2, "200000");
        g.vai(3);
        g.digita(1, 3, "100000");
        g.vai(4);
        g.g->GravaFichaCorrente();
        QCOMPARE(g.gravado(1), QString("200000/200000/200000"));
        QCOMPARE(g.gravado(2), QString("100000/100000/300000"));
        const auto doisMeses = g.celulas();
        QCOMPARE(d.pilha().count(), 2);

        // January lowered: February no longer passes the ME limit; bands and rates change in both
        g.digita(1, 2, "20000");
        g.vai(3);
        g.vai(4);
        g.g->GravaFichaCorrente();
        QCOMPARE(g.gravado(2), QString("100000/100000/120000"));
        QVERIFY(g.celulas() != doisMeses);
        const auto tresPassos = g.celulas();

        // Ctrl+Z: every computed line of every month as it was, and stored
        d.desfaz();
        QCOMPARE(g.celulas(), doisMeses);
        QCOMPARE(g.gravado(1), QString("200000/200000/200000"));
        QCOMPARE(g.gravado(2), QString("100000/100000/300000"));
        // Ctrl+Y: the step again
        d.refaz();
        QCOMPARE(g.celulas(), tresPassos);
        QCOMPARE(g.gravado(1), QString("20000/20000/20000"));
        QCOMPARE(g.gravado(2), QString("100000/100000/120000"));
        // back to the empty form
        for (int i = 0; i < 3; ++i) d.desfaz();
        QCOMPARE(g.celulas(), inicial);
        QCOMPARE(g.gravado(2), QString("0/0/0"));
        QVERIFY(!d.j.desfazer()->acaoDesfazer()->isEnabled());
        QVERIFY(d.j.desfazer()->acaoRefazer()->isEnabled());
    }

    // A month's box: undone and redone with the month's flag stored.
    void caixaDoMes04A() {
        Declaracao d([](FormularioNova& f) {
            f.MarcaCaixa(Caixa::ICMS, true);
            f.MarcaCaixa(Caixa::ConvenioEstado, true);
            f.DefineMesConvenio(true, "01");
        });
        Grade g(d);
        g.digita(1, 2, "100000");
        g.vai(3);  // the later months follow as the cursor goes through them
        g.vai(2);
        const auto antes = g.celulas();
        QCheckBox* icms = g.g->caixa(IndicadorMes::ICMS);
        QVERIFY(icms->isEnabled());
        const bool marcada = icms->isChecked();
        const QString flagAntes = marcada ? "1" : "0", flagDepois = marcada ? "0" : "1";
        icms->click();
        const auto depois = g.celulas();
        QVERIFY(depois != antes);
        auto flag = [&] {
            return QString::fromStdString(
                d.p().banco->consulta("SELECT In_ICMS FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? "
                                      "AND CAST(In_Mes AS INTEGER) = 1",
                                      d.chave())
                    .texto(0, "In_ICMS"));
        };
        g.g->grade()->setFocus();
        d.desfaz();
        QCOMPARE(icms->isChecked(), marcada);
        QCOMPARE(g.celulas(), antes);
        QCOMPARE(flag(), flagAntes);
        d.refaz();
        QCOMPARE(icms->isChecked(), !marcada);
        QCOMPARE(g.celulas(), depois);
        QCOMPARE(flag(), flagDepois);
    }

    void cadastro02() {
        Declaracao d;
        auto* w = qobject_cast<ui::JanelaDadosPJ*>(d.j.MostraFicha("02"));
        QVERIFY(w);
        auto sai = [&](const char* campo) {
            filho<QLineEdit>(w, campo)->clearFocus();
            QApplication::processEvents();
        };
        digita(w, "TDBTNome", "NOVO NOME LTDA");
        sai("TDBTNome");
        digita(w, "TDBMUF_Logradouro", "SP");
        sai("TDBMUF_Logradouro");
        escolhe(w, "cmbMunicipio", "7107");
        filho<QLineEdit>(w, "TDBMUF_Logradouro")->clear();
        digita(w, "TDBMUF_Logradouro", "RJ");
        sai("TDBMUF_Logradouro");
        QCOMPARE(d.declaracao("Co_UF_Logradouro"), QString("RJ"));
        QCOMPARE(d.declaracao("Co_Municipio"), QString(""));
        QCOMPARE(d.pilha().count(), 4);

        // a field without edits of its own: Ctrl+Z is the declaration's
        filho<QLineEdit>(w, "TDBTLogradouro")->setFocus();
        d.desfaz();
        QCOMPARE(d.declaracao("Co_UF_Logradouro"), QString("SP"));
        QCOMPARE(d.declaracao("Co_Municipio"), QString("7107"));
        QCOMPARE(filho<QLineEdit>(w, "TDBMUF_Logradouro")->text(), QString("SP"));
        QCOMPARE(filho<QComboBox>(w, "cmbMunicipio")->currentData().toString(), QString("7107"));
        d.refaz();
        QCOMPARE(d.declaracao("Co_UF_Logradouro"), QString("RJ"));
        QCOMPARE(d.declaracao("Co_Municipio"), QString(""));

        // a field with edits of its own keeps Ctrl+Z for its text
        digita(w, "TDBTLogradouro", "RUA A");
        d.desfaz();
        QCOMPARE(filho<QLineEdit>(w, "TDBTLogradouro")->text(), QString(""));
        QCOMPARE(d.declaracao("Co_UF_Logradouro"), QString("RJ"));

        // down to the name: the status panel follows it
        filho<QLineEdit>(w, "TDBTLogradouro")->setFocus();
        for (int i = 0; i < 3; ++i) d.desfaz();
        QCOMPARE(d.declaracao("No_Nome_Empresarial"), QString("NOVO NOME LTDA"));
        QCOMPARE(d.j.painel("lblRazao")->text(), QString(" NOVO NOME LTDA"));
        d.desfaz();
        QCOMPARE(d.declaracao("No_Nome_Empresarial"), QString(""));
        QCOMPARE(filho<QLineEdit>(w, "TDBTNome")->text(), QString(""));
        QCOMPARE(d.j.painel("lblRazao")->text(), QString(" "));
    }

    void lista06() {
        Declaracao d;
        auto* w = qobject_cast<ui::JanelaSocios*>(d.j.MostraFicha("06"));
        QVERIFY(w);
        auto linhas = [&] {
            std::string r;
            const auto q = d.p().banco->consulta(
                "SELECT N, No_PF, Va_Lucro FROM DIRIGENTES_SOCIOS_TITULAR WHERE In_Declaracao = ? ORDER BY Nu_CPF",
                d.chave());
            for (size_t i = 0; i < q.tamanho(); ++i)
                r += q.texto(i, "N") + ":" + q.texto(i, "No_PF") + ":" + q.texto(i, "Va_Lucro") + ";";
            return QString::fromStdString(r);
        };
        auto total = [&] { return filho<QLabel>(w, "lblTotal")->text(); };
        auto inclui = [&](const char* cpf, const char* nome, const char* lucro) {
            w->Incluir();
            digita(w, "TDBMNu_CPF", cpf);
            digita(w, "TDBTNo_PF", nome);
            filho<QLineEdit>(w, "TDBNVa_Lucro")->clear();
            digita(w, "TDBNVa_Lucro", lucro);
            QVERIFY(w->Ok());
        };
        inclui("12345678909", "ANA", "1000");
        inclui("98765432100", "BRUNO", "500");
        QCOMPARE(linhas(), QString("1:ANA:1000;2:BRUNO:500;"));
        QCOMPARE(total(), QString("Total Rendimentos :  1.500,00"));

        // Bruno's income changed, then Ana deleted
        w->grade()->selectRow(1);
        w->Alterar();
        filho<QLineEdit>(w, "TDBNVa_Lucro")->setText("700");
        QVERIFY(w->Ok());
        w->grade()->selectRow(0);
        d.t.roteiro.roteiro({Resposta::Sim});
        w->Excluir();
        QCOMPARE(linhas(), QString("2:BRUNO:700;"));
        QCOMPARE(total(), QString("Total Rendimentos :  700,00"));

        w->grade()->setFocus();
        d.desfaz();  // Ana back
        QCOMPARE(linhas(), QString("1:ANA:1000;2:BRUNO:700;"));
        QCOMPARE(total(), QString("Total Rendimentos :  1.700,00"));
        d.desfaz();  // Bruno's income as it was
        QCOMPARE(linhas(), QString("1:ANA:1000;2:BRUNO:500;"));
        QCOMPARE(total(), QString("Total Rendimentos :  1.500,00"));
        d.refaz();
        QCOMPARE(linhas(), QString("1:ANA:1000;2:BRUNO:700;"));
        d.refaz();  // Ana deleted again (the row that came back)
        QCOMPARE(linhas(), QString("2:BRUNO:700;"));
        for (int i = 0; i < 4; ++i) d.desfaz();
        QCOMPARE(linhas(), QString(""));
        QCOMPARE(total(), QString("Total Rendimentos :  0,00"));
        QCOMPARE(w->estado(), std::string("GRID"));
    }

    // A step of a form that is no longer on screen opens that form; closing the declaration empties the stack.
    void outraFichaEFechar() {
        Declaracao d;
        {
            Grade g(d);
            g.digita(1, 2, "1234");
        }
        auto* w = d.j.MostraFicha("02");
        digita(w, "TDBTNome", "EMPRESA X");
        filho<QLineEdit>(w, "TDBTNome")->clearFocus();
        QApplication::processEvents();
        QCOMPARE(d.pilha().count(), 2);
        d.desfaz();
        d.desfaz();
        QMdiSubWindow* sub = d.j.janelaFichaAberta();
        QCOMPARE(sub->property("ficha").toString(), QString("04A"));
        auto* g = qobject_cast<ui::JanelaGrade*>(sub->widget());
        QVERIFY(g);
        QCOMPARE(TextoParaEdicao(g->ficha(), g->ficha().linhaDoItem(1), 2), std::string("0,00"));
        QCOMPARE(d.declaracao("No_Nome_Empresarial"), QString(""));

        d.refaz();
        QCOMPARE(d.pilha().index(), 1);
        d.j.executa(Comando::Fechar);
        QVERIFY(!d.p().DeclaracaoAberta.aberta());
        QCOMPARE(d.pilha().count(), 0);
        QVERIFY(!d.j.desfazer()->acaoDesfazer()->isEnabled());
        QVERIFY(!d.j.desfazer()->acaoRefazer()->isEnabled());
    }
};

QTEST_MAIN(TesteDesfazer)
#include "test_desfazer.moc"
