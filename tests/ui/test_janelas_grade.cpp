// Window tests of the grid forms (04A, 04B, 07, 10): typing as a user types,
// the cursor rules, the month boxes, saving and the folder bar opening them.
#include "../core/calc/apoio_calculo.hpp"
#include "forms/grade_ficha.hpp"
#include "forms/janela_grade.hpp"
#include "forms/modelo_grade.hpp"
#include "shell/barra_pastas.hpp"
#include "shell/janela_principal.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include <set>

using namespace velt;
using namespace velt::teste;

namespace {

const char* janelaDe(const std::string& ficha) { return ficha[0] == '0' && ficha[1] == '4' ? "frm04ApuracaoSimples" : "frmGenericoUmaColuna"; }

// A grid window shown, active and with the grid focused.
struct Tela {
    // The window is a member, so each Tela owns its window, and the window goes away when the Tela
    // leaves scope. Each loop case therefore starts on a fresh window.
    ui::JanelaGrade j;
    Tela(AmbienteCalculo& a, const std::string& ficha) : j(*a.p, ficha, janelaDe(ficha), 0) {
        j.resize(1000, 700);
        j.show();
        // The window must be active, because the key helpers below send their keys to
        // QApplication::focusWidget(). If activation fails, the constructor only warns, and the
        // checks that follow are left to fail.
        QApplication::setActiveWindow(&j);
        if (!QTest::qWaitForWindowActive(&j)) qWarning("janela não ativa");
        // The grid needs the focus so that the first typed key opens its editor.
        j.grade()->setFocus();
    }
    ui::GradeFicha& g() { return *j.grade(); }
    ModeloFicha& m() { return j.ficha(); }
    // Item numbers are not row numbers. Every test goes through this mapping before it touches a
    // cell.
    int linha(int item) { return m().linhaDoItem(item); }
    // Places the cursor at the row of item `item` and model column `coluna`.
    void vai(int item, int coluna) { g().posiciona({linha(item), coluna}); }
    // Keys typed one by one into whatever has the focus (the grid, then its editor);
    // "K" is the point of the numeric keypad.
    void digita(const QString& teclas) {
        for (QChar c : teclas) {
            // "1K5" therefore sends 1, the keypad point and 5. The first case of
            // digitacaoComoUmUsuario expects this to reach the editor as "1,5".
            if (c == 'K') QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period, Qt::KeypadModifier);
            else QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }
    // Sends the key to the current focus widget, so the same call reaches the grid or its open
    // editor.
    void tecla(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    QString editor() {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return e ? e->text() : QStringLiteral("<sem editor>");
    }
    // Reads the formatted text the grid displays, trimmed, rather than the value stored in the
    // model.
    QString mostrado(int item, int coluna) {
        return g().model()->index(linha(item), coluna).data().toString().trimmed();
    }
};

CamposDeclaracao marcoAJunho() {
    return {{"Da_PeriodoInicial", "0103"}, {"Da_PeriodoFinal", "3006"}, {"Nu_PriMesPeriodo", "3"},
            {"Nu_UltMesPeriodo", "6"},     {"Nu_MesesPeriodo", "4"},    {"In_MesesPeriodo", "001111000000"},
            {"In_Refis", "1"}};
}

}  // namespace

class TesteJanelasGrade : public QObject {
    Q_OBJECT
private slots:
    // Each case builds its own environment, declaration and window, so the scripted answers and
    // message codes never carry over from one case to the next.
    void digitacaoComoUmUsuario() {
        struct Caso {
            const char* nome;
            const char* regraSinal;
            QString teclas;
            QString noEditor;     // the editor's text before Enter
            QString mostrado;     // the cell after Enter
            std::vector<std::string> mensagens;
        } casos[] = {
            {"ponto do teclado numérico vira vírgula", "0", "1K5", "1,5", "1,50", {}},
            {"milhar com decimais", "0", "30.000,00", "30.000,00", "30.000,00", {}},
            {"milhões", "0", "1.234.567,89", "1.234.567,89", "1.234.567,89", {}},
            {"milhar sem decimais", "0", "30.000", "30.000", "30.000,00", {}},
            {"ponto que não separa milhar recusado", "0", "3.5", "3.5", "7,00", {"170100"}},
            {"terceira decimal ignorada", "0", "1,257", "1,25", "1,25", {}},
            {"letras e espaços ignorados", "0", "1a 2", "12", "12,00", {}},
            {"menos sem regra de sinal", "0", "-3", "3", "3,00", {}},
            {"menos com regra 2, resposta Não", "2", "-", "7,00", "7,00", {"001411"}},
            {"menos com regra 2, resposta Sim", "2", "-4", "-4", "-4,00", {"001411"}},
        };
        for (const auto& c : casos) {
            AmbienteCalculo a;
            a.declara();
            Tela t(a, "04A");
            // Applies the case's sign rule to the row of item 1 only.
            auto& l = t.m().linhas.aLinhas[static_cast<size_t>(t.linha(1))];
            l.regraSinal = c.regraSinal;
            // Presets the cell to "7,00". Refused or abandoned input then shows up as 7,00: for
            // example, "3.5" is refused with 170100 and the cell keeps 7,00.
            t.m().celula(t.linha(1), 2) = "7,00";
            t.vai(1, 2);
            // Only the case whose name ends in "Sim" answers Sim; every other case answers Não.
            // With rule 2, typing "-" and answering Não leaves "7,00" in the editor. Answering Sim
            // lets "-4" through.
            a.ui.roteiro({std::string(c.nome).ends_with("Sim") ? Resposta::Sim : Resposta::Nao});
            t.digita(c.teclas);
            QVERIFY2(t.editor() == c.noEditor, qPrintable(QString(c.nome) + ": " + t.editor()));
            t.tecla(Qt::Key_Return);
            QVERIFY2(t.mostrado(1, 2) == c.mostrado, qPrintable(QString(c.nome) + ": " + t.mostrado(1, 2)));
            // Every message code raised during the case must match the list, and an empty list
            // means that no message may appear.
            QCOMPARE(a.ui.codigos(), c.mensagens);
        }
    }

    void esvaziarCelulaGravaZero() {
        AmbienteCalculo a;
        a.declara();
        Tela t(a, "04A");
        t.vai(1, 2);
        t.digita("500");
        t.tecla(Qt::Key_Return);
        // The value is stored as it was typed ("500") and is not formatted.
        QCOMPARE(t.m().celula(t.linha(1), 2), std::string("500"));
        t.vai(1, 2);
        t.g().edit(t.g().currentIndex());
        t.tecla(Qt::Key_Backspace);
        QCOMPARE(t.editor(), QString());
        t.tecla(Qt::Key_Return);
        // Confirming an empty editor stores "0,00", not an empty string.
        QCOMPARE(t.m().celula(t.linha(1), 2), std::string("0,00"));
    }

    void perderOFocoGravaAFicha() {
        AmbienteCalculo a;
        const int64_t d = a.declara();
        Tela t(a, "07");
        t.vai(1, 2);
        t.digita("4321");
        t.tecla(Qt::Key_Return);
        // Reads Linha_01 of the form's table for this declaration straight from the database. It
        // returns -1.0 when there is no row, so a missing record fails the comparison.
        auto gravado = [&] {
            SQLite::Statement q(a.p->banco->db(),
                                "SELECT Linha_01 FROM " + t.m().atributos.tabela() + " WHERE In_Declaracao = ?");
            q.bind(1, d);
            return q.executeStep() ? MoedaDaColuna(q.getColumn(0)).paraDouble() : -1.0;
        };
        // a confirmed value is stored at once, and saved again when the window loses the focus
        QCOMPARE(gravado(), 4321.0);
        // This changes only the model and bypasses the editor. The database keeps 4321 until the
        // window loses the focus.
        t.m().celula(t.linha(1), 2) = "1234";
        QLineEdit outra;
        outra.show();
        QApplication::setActiveWindow(&outra);
        outra.setFocus();
        QCOMPARE(gravado(), 1234.0);
    }

    void teclasRecusadasNaoMudamNada() {
        AmbienteCalculo a;
        a.declara();
        Tela t(a, "04A");
        t.vai(1, 2);
        // None of these keys may open the editor.
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F12, Qt::Key_Pause, Qt::Key_Menu}) t.tecla(k);
        QVERIFY(!t.g().editando());
        t.digita("12");
        // Both paste shortcuts, Ctrl+V and Shift+Insert, must leave the typed "12" unchanged.
        t.tecla(Qt::Key_V, Qt::ControlModifier);
        t.tecla(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(t.editor(), QString("12"));
        t.tecla(Qt::Key_Pause);  // cancels editing
        QVERIFY(!t.g().editando());
        // After the cancel, the cell still holds the "0" it had after declara(), so the typed 12
        // was dropped.
        QCOMPARE(t.m().celula(t.linha(1), 2), std::string("0"));
    }

    void tabPercorreLinhasCaptadasEPassaAoMesSeguinte() {
        AmbienteCalculo a;
        a.declara();
        Tela t(a, "04A");
        std::vector<int> captadas;
        // The entry lines, in the order that Tab visits them.
        for (int i : t.m().linhas.aLinhasCaptadas) captadas.push_back(i);
        // At least two lines are needed to see Tab move from one to the next.
        QVERIFY(captadas.size() >= 2);
        t.g().posiciona({captadas.front(), 2});
        std::vector<int> visitadas{t.g().posicao().linha};
        for (size_t k = 1; k < captadas.size(); ++k) {
            t.tecla(Qt::Key_Tab);
            visitadas.push_back(t.g().posicao().linha);
            QCOMPARE(t.g().posicao().coluna, 2);
        }
        QCOMPARE(visitadas, captadas);
        // Tab from the last entry line wraps to the first entry line of the next column (column
        // 3).
        t.tecla(Qt::Key_Tab);
        QCOMPARE(t.g().posicao(), (PosicaoCursor{captadas.front(), 3}));
        // Backtab from there goes back to the last entry line of column 2.
        t.tecla(Qt::Key_Backtab);
        QCOMPARE(t.g().posicao(), (PosicaoCursor{captadas.back(), 2}));
        // typing then Tab confirms and moves on
        t.g().posiciona({captadas.front(), 2});
        // Text left in the editor is committed by Tab. The cell stores "10" and the cursor lands
        // on the second entry line.
        t.digita("10");
        t.tecla(Qt::Key_Tab);
        QCOMPARE(t.g().posicao(), (PosicaoCursor{captadas[1], 2}));
        QCOMPARE(t.m().celula(captadas.front(), 2), std::string("10"));
        // a click on a computed line lands on the nearest entered line below it
        const QModelIndex calculada = t.g().model()->index(t.linha(9), 4);
        // Clicks the centre of item 9's cell in column 4. The cursor keeps the clicked column, and
        // its row becomes whatever PousaLinha picks for that row.
        QTest::mouseClick(t.g().viewport(), Qt::LeftButton, {}, t.g().visualRect(calculada).center());
        QCOMPARE(t.g().posicao().coluna, 4);
        QCOMPARE(t.g().posicao().linha, PousaLinha(t.m().linhas, t.linha(9)));
        // End and Home jump to the last and first entry lines.
        t.tecla(Qt::Key_End);
        QCOMPARE(t.g().posicao().linha, captadas.back());
        t.tecla(Qt::Key_Home);
        QCOMPARE(t.g().posicao().linha, captadas.front());
        // Three Lefts from column 4 go to 3, then 2, and the third stays at 2.
        t.tecla(Qt::Key_Left);
        t.tecla(Qt::Key_Left);
        t.tecla(Qt::Key_Left);
        QCOMPARE(t.g().posicao().coluna, 2);  // not before the first capture column
    }

    void dataInvalidaVoltaOValorAnterior() {
        AmbienteCalculo a;
        a.declara();
        Tela t(a, "10");
        // no grid form of this year has date lines: one line takes the date mask here
        t.m().linhas.aLinhas[static_cast<size_t>(t.linha(3))].mascaraExibicao = "@@/@@/@@@@";
        t.m().celula(t.linha(3), 2) = "31122007";
        t.vai(3, 2);
        // The letter and the slash are dropped, which leaves "31022007": 31 February.
        t.digita("31a/022007");
        QCOMPARE(t.editor(), QString("31022007"));
        t.tecla(Qt::Key_Return);
        // The invalid date raises 170090. The cell goes back to "31122007", which the mask
        // displays as "31/12/2007".
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"170090"});
        QCOMPARE(t.m().celula(t.linha(3), 2), std::string("31122007"));
        QCOMPARE(t.mostrado(3, 2), QString("31/12/2007"));
        QCOMPARE(t.g().posicao().linha, t.linha(3));  // the refused value keeps the cursor
    }

    void ficha10DeMarcoAJunhoTemQuatroMeses() {
        AmbienteCalculo a;
        a.declara(marcoAJunho());
        Tela t(a, "10");
        // Six columns: two fixed columns, then one per month of the period (columns 2 to 5, March
        // to June).
        QCOMPARE(t.g().model()->columnCount(), 6);
        QStringList meses;
        for (int c = 2; c < 6; ++c) meses << t.g().model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(meses, (QStringList{"Março", "Abril", "Maio", "Junho"}));
        // The form's title label shows the form description with surrounding spaces trimmed.
        QCOMPARE(t.j.findChild<QLabel*>("lblTituloForm")->text(),
                 QString::fromStdString(t.m().atributos.texto(AF_No_Descricao)).trimmed());
    }

    void icmsDeMaioMudaSoMaio() {
        AmbienteCalculo a;
        a.declara({{"In_ICMS", "1"}, {"In_ConvenioEstado", "1"}, {"Da_MesInicioConvenioEstado", "05"}});
        Tela t(a, "04A");
        // Columns 2 to 13 are the twelve months (column 5 is April, column 6 is May). The convênio
        // starts in month 05.
        for (int c = 2; c <= 13; ++c) t.m().celula(t.linha(1), c) = "20.000,00";
        RecalculaColuna(*a.ctx, t.m());
        auto* icms = t.j.findChild<QCheckBox*>("chkIn_ICMS");
        QVERIFY(icms);
        t.vai(1, 5);  // April: before the convênio
        // The box is disabled in months before the convênio and enabled from May on.
        QVERIFY(!icms->isEnabled());
        t.vai(1, 6);  // May
        QVERIFY(icms->isEnabled());
        QVERIFY(!icms->isChecked());
        const auto antes = t.m().aCelulas;
        QTest::mouseClick(icms, Qt::LeftButton);
        QVERIFY(icms->isChecked());
        QCOMPARE(t.m().meses[5].icms, std::string("1"));
        std::set<int> mudadas;
        // Every cell that differs from the snapshot must be in column 6. The item numbers of the
        // changed rows are collected for the checks below.
        for (int i = 0; i < t.m().quantidadeLinhas(); ++i)
            for (int c = 2; c <= 13; ++c)
                if (t.m().celula(i, c) != antes[static_cast<size_t>(i)][static_cast<size_t>(c)]) {
                    QCOMPARE(c, 6);
                    mudadas.insert(t.m().linha(i).nuItem);
                }
        QVERIFY(!mudadas.empty());
        QVERIFY(mudadas.count(8));   // the month's rate
        QVERIFY(mudadas.count(9));   // and the tax on it
        // Tab in the box returns to the grid, on the first focus line of May
        icms->setFocus();
        // Tab from the box puts the focus back on the grid, at the starting row given by
        // PosicaoInicial and in the month of the box (column 6).
        QTest::keyClick(icms, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&t.g()));
        QCOMPARE(t.g().posicao(), (PosicaoCursor{PosicaoInicial(t.m()).linha, 6}));
    }

    void linha19DeUmaMicroempresa() {
        AmbienteCalculo a;
        a.declara();
        Tela t(a, "04A");
        // Types 30.000,00 into item 2 for the first six months (columns 2 to 7), confirming each
        // one with Enter.
        for (int c = 2; c <= 7; ++c) {
            t.vai(2, c);
            t.digita("30000,00");
            t.tecla(Qt::Key_Return);
        }
        t.vai(2, 2);
        QStringList linha19;
        for (int c = 2; c <= 7; ++c) linha19 << t.mostrado(19, c);
        // Item 19's displayed values for those six months, after the entries.
        QCOMPARE(linha19, (QStringList{"900,00", "900,00", "1.200,00", "1.500,00", "1.620,00", "1.620,00"}));
    }

    void valorDigitadoSobreviveAoFechamentoEReabertura() {
        AmbienteCalculo a;
        const int64_t d = a.declara();
        ui::JanelaPrincipal principal(*a.p, &a.ui);
        principal.resize(1280, 800);
        principal.show();
        // Shows the first declaration, so that the folder bar has a declaration whose forms it can
        // open.
        principal.quadro().MostraDeclaracao(0);
        // the Simples folder opens its node: the real window of 04A
        principal.AbrePasta(1);
        QMdiSubWindow* sub = principal.janelaFichaAberta();
        QVERIFY(sub);
        QCOMPARE(sub->objectName(), QString("frm04ApuracaoSimples"));
        auto* j = qobject_cast<ui::JanelaGrade*>(sub->widget());
        QVERIFY(j);
        // The sub-window carries its help topic as a property. For 04A it is 5140.
        QCOMPARE(sub->property("topicoAjuda").toInt(), 5140);
        QApplication::setActiveWindow(&principal);
        (void)QTest::qWaitForWindowActive(&principal);
        j->grade()->setFocus();
        j->grade()->posiciona({j->ficha().linhaDoItem(1), 3});
        // The keys are typed without Enter, so "1234,5" is still only in the editor when Fechar
        // runs.
        for (char c : std::string("1234,5")) QTest::keyClick(QApplication::focusWidget(), c);
        // the value still in the editor is committed by the close command
        principal.executa(Comando::Fechar);
        // Fechar closes the declaration itself, not just the form window.
        QVERIFY(!a.p->DeclaracaoAberta.aberta());

        // Reloads declaration d from the database and reopens the form. Seeing "1.234,50" proves
        // that the uncommitted text was stored.
        CarregaPerfil(a.p->DeclaracaoAberta, *a.p->banco, d);
        principal.quadro().MostraDeclaracao(0);
        principal.AbrePasta(1);
        j = qobject_cast<ui::JanelaGrade*>(principal.janelaFichaAberta()->widget());
        QVERIFY(j);
        QCOMPARE(j->grade()->model()->index(j->ficha().linhaDoItem(1), 3).data().toString().trimmed(),
                 QString("1.234,50"));
    }

    void noDaArvoreAbreAsFichas07e10() {
        AmbienteCalculo a;
        a.declara({{"In_Refis", "1"}});
        ui::JanelaPrincipal principal(*a.p, &a.ui);
        principal.show();
        principal.quadro().MostraDeclaracao(0);
        principal.AbrePasta(2);
        QTreeWidget* arvore = principal.barraPastas()->arvore(2);
        // Each form is paired with the help topic its sub-window must carry.
        for (const auto& [ficha, topico] : {std::pair{std::string("07"), 5160}, std::pair{std::string("10"), 5174}}) {
            int no = -1;
            // Keeps the last top-level node whose text ends in "F07" or "F10". `no` stays -1 when
            // no node matches.
            for (int i = 0; i < arvore->topLevelItemCount(); ++i)
                if (arvore->topLevelItem(i)->text(0).endsWith(QString::fromStdString("F" + ficha))) no = i;
            QVERIFY(no >= 0);
            // A single click on the node's centre must be enough to open the form.
            QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(arvore->topLevelItem(no)).center());
            QMdiSubWindow* sub = principal.janelaFichaAberta();
            QVERIFY(sub);
            QCOMPARE(sub->objectName(), QString("frmGenericoUmaColuna"));
            QVERIFY(qobject_cast<ui::JanelaGrade*>(sub->widget()));
            QCOMPARE(sub->property("topicoAjuda").toInt(), topico);
            QCOMPARE(qobject_cast<ui::JanelaGrade*>(sub->widget())->ficha().ficha, ficha);
        }
        // Enter on the current node opens it as well
        arvore->setCurrentItem(arvore->topLevelItem(1));
        arvore->setFocus();
        QTest::keyClick(arvore, Qt::Key_Return);
        QCOMPARE(qobject_cast<ui::JanelaGrade*>(principal.janelaFichaAberta()->widget())->ficha().ficha, std::string("07"));
    }

    // Verification from an open form: the value being typed is stored before the
    // command reads the database, and the grid is restored afterwards.
    void comandoDaFichaGravaAntesERestauraDepois() {
        AmbienteCalculo a;
        const int64_t d = a.declara();
        ui::JanelaPrincipal principal(*a.p, &a.ui);
        principal.show();
        QApplication::setActiveWindow(&principal);
        (void)QTest::qWaitForWindowActive(&principal);
        principal.quadro().MostraDeclaracao(0);
        principal.AbrePasta(1);
        auto* j = qobject_cast<ui::JanelaGrade*>(principal.janelaFichaAberta()->widget());
        QVERIFY(j);
        j->grade()->setFocus();
        j->grade()->posiciona({j->ficha().linhaDoItem(2), 4});
        for (char c : std::string("777")) QTest::keyClick(QApplication::focusWidget(), c);
        QVERIFY(j->grade()->editando());
        double gravado = -1;
        // Replaces the command's dialog with a probe that reads item 2 from the database. Column 4
        // is month 3, because column 2 is January, hence In_Mes = 3. The probe returns an empty
        // result.
        principal.defineDialogo(Comando::VerificarPendencias, [&](ui::ContextoDialogo& c) {
            SQLite::Statement q(c.programa.banco->db(),
                                "SELECT Linha_02 FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? AND In_Mes = 3");
            q.bind(1, d);
            if (q.executeStep()) gravado = MoedaDaColuna(q.getColumn(0)).paraDouble();
            return ResultadoDialogo{};
        });
        principal.executa(Comando::VerificarPendencias);
        // The probe saw 777, so the editor's text was stored before the command ran.
        QCOMPARE(gravado, 777.0);
        QCOMPARE(j->grade()->posicao(), PosicaoInicial(j->ficha()));  // RestauraGrid
        QCOMPARE(j->grade()->model()->index(j->ficha().linhaDoItem(2), 4).data().toString().trimmed(), QString("777,00"));
    }

    // Pictures of the windows in the main window (1280x800) when VELT_CAPTURAS names a folder.
    void capturas() {
        const QString pasta = qEnvironmentVariable("VELT_CAPTURAS");
        // Without the variable, the test is skipped and no file is written.
        if (pasta.isEmpty()) QSKIP("VELT_CAPTURAS não definida");
        struct Caso {
            const char* arquivo;
            CamposDeclaracao campos;
            int pastaArvore;
            const char* ficha;
        } casos[] = {
            {"04A_me.png", {{"In_Refis", "1"}}, 1, "04A"},
            {"04B_epp.png", {{"In_Enquadramento", "2"}, {"In_PercentuaisMajorados", "1"}, {"In_ICMS", "1"}}, 1, "04B"},
            {"07.png", {}, 2, "07"},
            {"10.png", {{"In_Refis", "1"}}, 2, "10"},
        };
        for (const auto& c : casos) {
            AmbienteCalculo a;
            a.declara(c.campos);
            ui::JanelaPrincipal principal(*a.p, &a.ui);
            principal.resize(1280, 800);
            principal.show();
            (void)QTest::qWaitForWindowExposed(&principal);
            QApplication::setActiveWindow(&principal);
            principal.quadro().MostraDeclaracao(0);
            principal.AbrePasta(c.pastaArvore);
            QTreeWidget* arvore = principal.barraPastas()->arvore(c.pastaArvore);
            for (int i = 0; i < arvore->topLevelItemCount(); ++i)
                if (arvore->topLevelItem(i)->text(0).endsWith(QString("F") + c.ficha)) principal.AbreFichaDoNo(c.pastaArvore, i);
            auto* j = qobject_cast<ui::JanelaGrade*>(principal.janelaFichaAberta()->widget());
            QVERIFY(j);
            const int l = j->ficha().linhaDoItem(1);
            j->grade()->posiciona({l, 2});
            j->grade()->setFocus();
            for (char k : std::string("123456,78")) QTest::keyClick(QApplication::focusWidget(), k);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The short wait lets the grid repaint the confirmed value before the window is
            // grabbed.
            QTest::qWait(50);
            // Fails when the picture cannot be saved in the folder.
            QVERIFY(principal.grab().save(pasta + "/" + c.arquivo));
        }
    }

    // Typing a value and moving to the next month of a twelve-month 04B, from the
    // keys to the repaint of the grid.
    void custoDeDigitarEMudarDeMes() {
        AmbienteCalculo a;
        a.declara({{"In_PercentuaisMajorados", "1"}, {"In_IPI", "1"}, {"In_ICMS", "1"}, {"In_ISS", "1"},
                   {"In_ConvenioEstado", "1"}, {"Da_MesInicioConvenioEstado", "01"}});
        Tela t(a, "04B");
        const int n = 24;
        QElapsedTimer relogio;
        qint64 total = 0, pintura = 0;
        for (int k = 0; k < n; ++k) {
            // Cycles through columns 2 to 12, so that Right always lands on columns 3 to 13. For
            // example, k = 10 gives column 12 and Right moves to 13, and k = 11 starts again at
            // column 2.
            const int coluna = 2 + k % 11;
            t.vai(1, coluna);
            // Each measurement covers the typed keys, Enter, Right and one forced repaint.
            relogio.start();
            t.digita(QString::number(100000 + k) + ",00");
            t.tecla(Qt::Key_Return);
            t.tecla(Qt::Key_Right);
            // The time spent painting is split off from the rest. Both totals are in nanoseconds
            // and are divided by n and 1e6 to give milliseconds per value.
            const qint64 antesDaPintura = relogio.nsecsElapsed();
            t.g().viewport()->repaint();
            const qint64 fim = relogio.nsecsElapsed();
            total += fim;
            pintura += fim - antesDaPintura;
            QCOMPARE(t.g().posicao().coluna, coluna + 1);
        }
        qInfo("digitar e mudar de mês (04B, 12 meses): %.2f ms por valor, dos quais %.2f ms de pintura",
              static_cast<double>(total) / n / 1e6, static_cast<double>(pintura) / n / 1e6);
        // No message may appear during all the typing.
        QVERIFY(a.ui.codigos().empty());
    }
};

QTEST_MAIN(TesteJanelasGrade)
#include "test_janelas_grade.moc"
