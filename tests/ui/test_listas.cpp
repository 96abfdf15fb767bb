// Window tests of the list forms 05, 06, 08 and 09: modes and buttons, the
// checks as fields are left and on Ok, focus, totals, deletion, the 999-row
// limit, the type and motive rules, and the main window refusing to close
// while a row is being included. VELT_CAPTURA_LISTAS=DIR saves screenshots.
#include "construtor_declaracao.hpp"
#include "apoio_testes.hpp"
#include "forms/janela_bens_exterior.hpp"
#include "forms/janela_compensacoes.hpp"
#include "forms/janela_socios.hpp"
#include "forms/janela_suspensas.hpp"
#include "shell/janela_principal.hpp"
#include "store/perfil.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace velt;

namespace {

// 24 digits, the length the DComp number field keeps; in the compensations it is taken as a March
// DComp and shows in the grid as "12345.12345.000307.1.3.00-4093".
constexpr const char* kDCompMarco = "123451234500030713004093";  // valid for 11222333000181
// 15 digits, shown in the grids as "12345.123456/12-14"; form 08 also receives it with "00" in
// front.
constexpr const char* kProcesso15 = "123451234561214";

// A program started in a temporary folder with scripted answers, and one declaration with
// In_AtivosExterior = 1 loaded as the open declaration. pasta and ui are declared before p, so
// they exist when the constructor body uses them and are destroyed after p.
struct Ambiente {
    Ambiente() {
        p = teste::iniciaEm(pasta, ui);
        // The key returned by InsereDeclaracao is loaded into DeclaracaoAberta; the result of
        // CarregaPerfil is not checked here.
        CarregaPerfil(p->DeclaracaoAberta, *p->banco, teste::InsereDeclaracao(*p->banco, {{"In_AtivosExterior", "1"}}));
    }
    teste::PastaTemporaria pasta;
    teste::InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;
};

// Stops the whole run with qFatal, naming the control, when no child has that object name, instead
// of returning null into the test.
template <class T>
T* filho(QWidget& w, const char* nome) {
    T* c = w.findChild<T*>(nome);
    if (!c) qFatal("sem %s", nome);
    return c;
}
QLineEdit* campo(QWidget& w, const char* nome) { return filho<QLineEdit>(w, nome); }
QPushButton* botao(QWidget& w, const char* nome) { return filho<QPushButton>(w, nome); }

// Focus, select all, then real key clicks, so the typed text replaces the old one and passes
// through the field's own key handling. Tests that use setText send no key events, so only checks
// made on Ok or on leaving the field apply there.
void digita(QWidget& w, const char* nome, const QString& texto) {
    QLineEdit* e = campo(w, nome);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// Saves DIR/nome.png only when VELT_CAPTURA_LISTAS is set and non-empty; otherwise it does
// nothing.
void captura(QWidget& w, const QString& nome) {
    const char* pasta = std::getenv("VELT_CAPTURA_LISTAS");
    if (pasta && *pasta) w.grab().save(QString(pasta) + "/" + nome + ".png");
}

// Reads the text the model gives for the cell with data()'s default display role, which is the
// formatted text the user sees.
QString celula(const QTableView* t, int linha, int coluna) {
    return t->model()->index(linha, coluna).data().toString();
}

}  // namespace

class TesteListas : public QObject {
    Q_OBJECT
private slots:
    // Form 06: grid state at start, field checks on leaving and on Ok with their message codes,
    // the total, header widths, and deletion with both answers.
    void socios() {
        Ambiente a;
        ui::JanelaSocios j(*a.p, nullptr);
        j.resize(1000, 600);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.estado(), std::string("GRID"));
        QVERIFY(!botao(j, "cmdAlterar")->isEnabled());
        QVERIFY(!botao(j, "cmdExcluir")->isEnabled());
        QTRY_VERIFY(botao(j, "cmdIncluir")->hasFocus());
        QVERIFY(!filho<QWidget>(j, "areaEdicao")->isEnabled());

        j.Incluir();
        QCOMPARE(j.property("estadoEdicao").toString(), QString("INCLUIR"));
        QVERIFY(botao(j, "cmdOk")->isVisible());
        QVERIFY(!botao(j, "cmdIncluir")->isVisible());
        QVERIFY(!j.grade()->isEnabled());
        QVERIFY(campo(j, "TDBMNu_CPF")->hasFocus());
        QCOMPARE(campo(j, "TDBNVa_Lucro")->text(), QString("0,00"));
        // the CPF field takes digits only and refuses an invalid CPF as it is left
        digita(j, "TDBMNu_CPF", "123.456.789-00");
        // The dots and the dash are dropped as they are typed, leaving the 11 digits.
        QCOMPARE(campo(j, "TDBMNu_CPF")->text(), QString("12345678900"));
        // Moving focus away runs the exit check on the CPF: message 000490, then the field is
        // emptied and focus returns to it.
        campo(j, "TDBTNo_PF")->setFocus();
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"000490"});
        QTRY_VERIFY(campo(j, "TDBMNu_CPF")->hasFocus());
        QCOMPARE(campo(j, "TDBMNu_CPF")->text(), QString());
        a.ui.limpa();
        digita(j, "TDBMNu_CPF", "12345678909");
        digita(j, "TDBTNo_PF", "JOSE DA SILVA");
        digita(j, "TDBNVa_Percentual_Total", "60");
        // Shown as "1.000,5" in the field; the total reads 1.000,50, so the value was taken as
        // 1000.5.
        digita(j, "TDBNVa_Lucro", "1.000,5");  // "." of the main keyboard separates thousands
        QCOMPARE(campo(j, "TDBNVa_Lucro")->text(), QString("1.000,5"));
        captura(j, "ficha06_edicao");
        QVERIFY(j.Ok());
        QVERIFY(a.ui.codigos().empty());
        QCOMPARE(j.estado(), std::string("GRID"));
        QVERIFY(j.grade()->hasFocus());
        QCOMPARE(filho<QLabel>(j, "lblTotal")->text(), QString("Total Rendimentos :  1.000,50"));
        QCOMPARE(celula(j.grade(), 0, 1), QString("123.456.789-09"));

        // the same CPF again: 001530 on Ok, focus on the CPF; then "12" and "123" as names
        j.Incluir();
        // setText is used, so nothing is checked on leaving; every refusal below comes from Ok.
        campo(j, "TDBMNu_CPF")->setText("12345678909");
        campo(j, "TDBTNo_PF")->setText("OUTRO");
        QVERIFY(!j.Ok());
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"001530"});
        QVERIFY(campo(j, "TDBMNu_CPF")->hasFocus());
        // Each case uses a new CPF, so the duplicate check (001530) does not fire. Name "12" gives
        // 000455, name "123" gives 000465, and percentage 100,01 gives 001250; each case expects
        // exactly one code.
        const struct {
            const char* cpf;
            const char* nome;
            const char* pct;
            const char* codigo;
        } casos[] = {{"98765432100", "12", "0", "000455"},
                     {"98765432100", "123", "0", "000465"},
                     {"98765432100", "MARIA", "100,01", "001250"}};
        for (const auto& c : casos) {
            a.ui.limpa();
            campo(j, "TDBMNu_CPF")->setText(c.cpf);
            campo(j, "TDBTNo_PF")->setText(c.nome);
            campo(j, "TDBNVa_Percentual_Total")->setText(c.pct);
            QVERIFY(!j.Ok());
            QCOMPARE(a.ui.codigos(), std::vector<std::string>{c.codigo});
        }
        // With percentage 40 the same row passes and the list then has two rows.
        campo(j, "TDBNVa_Percentual_Total")->setText("40");
        QVERIFY(j.Ok());
        captura(j, "ficha06_lista");
        // every heading is read whole at the window's width, the last one too
        QApplication::processEvents();
        // A header may span several lines split on '\n'; its section must be at least as wide as
        // its widest line plus 4 pixels.
        QHeaderView* cab = j.grade()->horizontalHeader();
        for (int c = 0; c < cab->count(); ++c) {
            const QString t = j.grade()->model()->headerData(c, Qt::Horizontal).toString();
            int largura = 0;
            for (const QString& l : t.split('\n')) largura = std::max(largura, QFontMetrics(cab->font()).horizontalAdvance(l));
            QVERIFY2(cab->sectionSize(c) >= largura + 4, qPrintable(t));
        }

        // deleting asks 001160; No keeps the row, Yes deletes it
        a.ui.limpa();
        // Each Excluir asks 001160 once: the first answer, Nao, keeps two rows; the second, Sim,
        // leaves one.
        a.ui.roteiro({Resposta::Nao, Resposta::Sim});
        j.Excluir();
        QCOMPARE(j.lista().quantidade(), 2);
        j.Excluir();
        QCOMPARE(a.ui.codigos(), (std::vector<std::string>{"001160", "001160"}));
        QCOMPARE(j.lista().quantidade(), 1);
    }

    // Return on the focused Ok button accepts the row. Escape in a field cancels the inclusion
    // without adding a row or showing any message.
    void enterNoOkComFocoEEscCancela() {
        Ambiente a;
        ui::JanelaSocios j(*a.p, nullptr);
        j.resize(1000, 600);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Incluir();
        digita(j, "TDBMNu_CPF", "12345678909");
        digita(j, "TDBTNo_PF", "JOSE DA SILVA");
        botao(j, "cmdOk")->setFocus();
        captura(j, "ficha06_ok_com_foco");
        QTest::keyClick(botao(j, "cmdOk"), Qt::Key_Return);
        QCOMPARE(j.estado(), std::string("GRID"));
        QCOMPARE(j.lista().quantidade(), 1);

        j.Incluir();
        QVERIFY(campo(j, "TDBMNu_CPF")->hasFocus());
        QTest::keyClick(campo(j, "TDBMNu_CPF"), Qt::Key_Escape);
        QCOMPARE(j.estado(), std::string("GRID"));
        QCOMPARE(j.lista().quantidade(), 1);
        QVERIFY(a.ui.codigos().empty());
    }

    // Totals accumulate across the accepted cases: 30.000,00 + 1.234.567,89 = 1.264.567,89, then +
    // 2,5 = 1.264.570,39. "3.5" and "30,000,00" keep their text but are refused on Ok with 170100.
    void valoresComSeparadorDeMilhar() {
        Ambiente a;
        ui::JanelaSocios j(*a.p, nullptr);
        j.resize(1000, 600);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        const struct {
            const char* teclas;  // "K": the point of the numeric keypad
            const char* texto;
            const char* total;   // empty: refused with 170100
        } casos[] = {{"30.000,00", "30.000,00", "30.000,00"},
                     {"1.234.567,89", "1.234.567,89", "1.264.567,89"},
                     {"2K5", "2,5", "1.264.570,39"},
                     {"3.5", "3.5", ""},
                     {"30,000,00", "30,000,00", ""}};
        int documento = 0;
        for (const auto& c : casos) {
            a.ui.limpa();
            j.Incluir();
            // One distinct CPF per case, indexed by documento, so no case is refused as a repeated
            // CPF.
            const char* cpfs[] = {"12345678909", "98765432100", "11144477735", "52998224725", "39053344705"};
            digita(j, "TDBMNu_CPF", cpfs[documento++]);
            digita(j, "TDBTNo_PF", "SOCIO");
            QLineEdit* lucro = campo(j, "TDBNVa_Lucro");
            lucro->setFocus();
            lucro->selectAll();
            for (const char* t = c.teclas; *t; ++t) {
                // 'K' is sent as the keypad period, which the field turns into "," ("2K5" shows
                // "2,5"); every other character is sent as typed.
                if (*t == 'K') QTest::keyClick(lucro, Qt::Key_Period, Qt::KeypadModifier);
                else QTest::keyClick(lucro, *t);
            }
            QCOMPARE(lucro->text(), QString(c.texto));
            // An empty expected total marks a case that Ok must refuse.
            const bool aceito = c.total[0] != '\0';
            QCOMPARE(j.Ok(), aceito);
            if (aceito) {
                QVERIFY(a.ui.codigos().empty());
                QVERIFY2(filho<QLabel>(j, "lblTotal")->text().endsWith(c.total),
                         qPrintable(filho<QLabel>(j, "lblTotal")->text()));
            } else {
                QCOMPARE(a.ui.codigos(), std::vector<std::string>{"170100"});
                QVERIFY(lucro->hasFocus());
                // Cancelling after a refusal returns to the grid, so the next case's Incluir
                // starts a fresh row.
                j.Cancelar();
            }
        }
    }

    // With 999 rows already stored, Incluir is disabled and a direct call to Incluir stays in
    // GRID; Alterar stays enabled because rows exist. The window is not shown.
    void sociosCom999LinhasNaoIncluem() {
        Ambiente a;
        SQLite::Statement st(a.p->banco->db(),
                             "INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF) VALUES (?, ?, ?, 'X')");
        // Without commit() the inserts would be rolled back when t is destroyed; a single
        // transaction keeps 999 inserts quick.
        SQLite::Transaction t(a.p->banco->db());
        for (int i = 1; i <= 999; ++i) {
            st.bind(1, a.p->DeclaracaoAberta.In_Declaracao);
            st.bind(2, i);
            // CPF text runs "1001" to "1999" with N from 1 to 999; reset() lets the same statement
            // run again with new bindings.
            st.bind(3, std::to_string(1000 + i));
            st.exec();
            st.reset();
        }
        t.commit();
        ui::JanelaSocios j(*a.p, nullptr);
        QVERIFY(!botao(j, "cmdIncluir")->isEnabled());
        QVERIFY(botao(j, "cmdAlterar")->isEnabled());
        j.Incluir();
        QCOMPARE(j.estado(), std::string("GRID"));
    }

    // Form 05: the type tree, the type code and its label, checks on Ok, the totals kept under
    // their grid columns, and deleting the last row.
    void bensExterior() {
        Ambiente a;
        ui::JanelaBensExterior j(*a.p, nullptr);
        j.resize(1000, 600);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(filho<QLabel>(j, "lblTotalAtual")->text(), QString());
        j.Incluir();
        QVERIFY(filho<QPushButton>(j, "cmdTipoAtivo")->hasFocus());
        j.AbreArvore();
        QTreeWidget* t = j.arvore();
        QVERIFY(t->isVisible());
        QVERIFY(t->topLevelItemCount() > 0);
        QTreeWidgetItem* classe = t->topLevelItem(0);
        QVERIFY(classe->childCount() > 0);
        classe->setExpanded(true);
        captura(j, "ficha05_arvore");
        // a class cannot be chosen; a type can
        t->setCurrentItem(classe);
        QTest::keyClick(t, Qt::Key_Return);
        QVERIFY(t->isVisible());
        QTreeWidgetItem* tipo = classe->child(0);
        t->setCurrentItem(tipo);
        QTest::keyClick(t, Qt::Key_Return);
        QVERIFY(!t->isVisible());
        QCOMPARE(campo(j, "TDBMTipoAtivo")->text(), tipo->text(0).left(4));
        const QString rotulo = filho<QLabel>(j, "lblTipoAtivo")->text();
        QVERIFY(rotulo.size() <= 38);
        QVERIFY(tipo->text(0).mid(7).startsWith(rotulo.endsWith("...") ? rotulo.chopped(3) : rotulo));
        // a typed unknown code: 001175 and the last valid code back
        digita(j, "TDBMTipoAtivo", "9999");
        filho<QComboBox>(j, "cmbPais")->setFocus();
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"001175"});
        QCOMPARE(campo(j, "TDBMTipoAtivo")->text(), tipo->text(0).left(4));
        a.ui.limpa();
        QComboBox* pais = filho<QComboBox>(j, "cmbPais");
        // Country code "105" is not among the combo's entries.
        QCOMPARE(pais->findData("105"), -1);
        pais->setCurrentIndex(1);
        // "AB" is refused on Ok with 001200 and focus goes to the description; with a longer
        // description, two zero values give 001210 and focus goes to the previous-year value.
        campo(j, "TDBTDescricao")->setText("AB");
        QVERIFY(!j.Ok());
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"001200"});
        QVERIFY(campo(j, "TDBTDescricao")->hasFocus());
        a.ui.limpa();
        campo(j, "TDBTDescricao")->setText("APARTAMENTO EM LISBOA");
        QVERIFY(!j.Ok());  // both values 0
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"001210"});
        QVERIFY(campo(j, "TDBNVa_AnoAnterior")->hasFocus());
        campo(j, "TDBNVa_AnoCalendario")->setText("150000");
        captura(j, "ficha05_edicao");
        QVERIFY(j.Ok());
        QCOMPARE(filho<QLabel>(j, "lblTotalAtual")->text(), QString("150.000,00"));
        // each total spans its column of the grid, also after the columns scroll
        auto sobAColuna = [&](const char* total, int coluna) {
            QHeaderView* cab = j.grade()->horizontalHeader();
            const QLabel* l = filho<QLabel>(j, total);
            const QPoint coluna0 = j.grade()->viewport()->mapTo(&j, QPoint(cab->sectionViewportPosition(coluna), 0));
            const QPoint total0 = l->mapTo(&j, QPoint(0, 0));
            return total0.x() == coluna0.x() && l->width() == cab->sectionSize(coluna) && l->isVisible();
        };
        QApplication::processEvents();
        captura(j, "ficha05_lista");
        QVERIFY(sobAColuna("lblTotalAnterior", 4));
        QVERIFY(sobAColuna("lblTotalAtual", 5));
        j.resize(700, 600);
        j.grade()->horizontalScrollBar()->setValue(j.grade()->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        QVERIFY(sobAColuna("lblTotalAtual", 5));
        // deleting the only row: Alterar and Excluir off, totals empty
        a.ui.roteiro({Resposta::Sim});
        j.Excluir();
        QVERIFY(!botao(j, "cmdAlterar")->isEnabled());
        QVERIFY(!botao(j, "cmdExcluir")->isEnabled());
        QCOMPARE(filho<QLabel>(j, "lblTotalAtual")->text(), QString());
    }

    // Form 08: type rules for the process number, the month checked against a DComp, and how
    // numbers are shown once saved.
    void compensacoes() {
        Ambiente a;
        ui::JanelaCompensacoes j(*a.p, nullptr);
        j.resize(1000, 600);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        // The number area is off before Incluir; Incluir starts with type "2", which turns it on.
        QVERIFY(!filho<QWidget>(j, "picNuProcesso")->isEnabled());
        j.Incluir();
        QComboBox* tipo = filho<QComboBox>(j, "cmbProcesso");
        QCOMPARE(tipo->currentData().toString(), QString("2"));
        QVERIFY(filho<QWidget>(j, "picNuProcesso")->isEnabled());
        QVERIFY(filho<QComboBox>(j, "cmbIn_Mes")->hasFocus());
        // a DComp number takes 24 digits
        digita(j, "TDBMNuProcesso", QString(kDCompMarco) + "99");
        QCOMPARE(campo(j, "TDBMNuProcesso")->text(), QString(kDCompMarco));
        // type 2 -> 0 empties and disables the number
        j.EscolheTipo("0");
        QVERIFY(!filho<QWidget>(j, "picNuProcesso")->isEnabled());
        QCOMPARE(campo(j, "TDBMNuProcesso")->text(), QString());
        // a type only scrolled to goes back to the chosen one as the list is left
        tipo->setFocus();
        tipo->setCurrentIndex(tipo->findData("1"));
        filho<QComboBox>(j, "cmbIn_Mes")->setFocus();
        QCOMPARE(tipo->currentData().toString(), QString("0"));
        // Enter chooses the type shown and moves on
        tipo->setFocus();
        tipo->setCurrentIndex(tipo->findData("1"));
        // Return keeps the shown type "1", moves focus on, and turns the number area on again.
        QTest::keyClick(tipo, Qt::Key_Return);
        QVERIFY(!tipo->hasFocus());
        QCOMPARE(tipo->currentData().toString(), QString("1"));
        QVERIFY(filho<QWidget>(j, "picNuProcesso")->isEnabled());
        j.EscolheTipo("0");

        QComboBox* mes = filho<QComboBox>(j, "cmbIn_Mes");
        // An April row with a debt of 1500 under type 0 is refused with 001320; with type 2 and
        // the March DComp it gives 001410; changing the month to March makes Ok pass.
        mes->setCurrentIndex(mes->findData("04"));
        campo(j, "tdbnVaCompDeb")->setText("1500");
        QVERIFY(!j.Ok());
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"001320"});
        a.ui.limpa();
        j.EscolheTipo("2");
        campo(j, "TDBMNuProcesso")->setText(kDCompMarco);
        QVERIFY(!j.Ok());  // an April debt with a March DComp
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"001410"});
        a.ui.limpa();
        mes->setCurrentIndex(mes->findData("03"));
        captura(j, "ficha08_edicao");
        QVERIFY(j.Ok());
        // Once saved, the month shows by name, and the DComp number is shown formatted both in the
        // grid and in the field.
        QCOMPARE(celula(j.grade(), 0, 1), QString("Março"));
        QCOMPARE(celula(j.grade(), 0, 4), QString("12345.12345.000307.1.3.00-4093"));
        QCOMPARE(campo(j, "TDBMNuProcesso")->text(), QString("12345.12345.000307.1.3.00-4093"));
        QCOMPARE(filho<QLabel>(j, "lblTotCompens")->text(), QString("Total Compensado :  1.500,00"));
        // type 1 with "00" + 15 digits: information 001420, saved as the 15 digits
        j.Incluir();
        // A January row with type 1 and "00" plus 15 digits passes Ok with information 001420. It
        // becomes row 0, showing the 15-digit format.
        mes->setCurrentIndex(mes->findData("01"));
        campo(j, "tdbnVaCompDeb")->setText("10");
        j.EscolheTipo("1");
        digita(j, "TDBMNuProcesso", QString("00") + kProcesso15);
        QVERIFY(j.Ok());
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"001420"});
        QCOMPARE(celula(j.grade(), 0, 4), QString("12345.123456/12-14"));
        captura(j, "ficha08_lista");
    }

    // Form 09: the motives turn the deposit box and the court fields on and off; the state field
    // is checked as it is left; motive 5 saves without court data.
    void suspensas() {
        Ambiente a;
        ui::JanelaSuspensas j(*a.p, nullptr);
        j.resize(1100, 600);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.Incluir();
        QCheckBox* dep = filho<QCheckBox>(j, "chkCDeposito");
        QWidget* vara = filho<QWidget>(j, "Picture3");
        QVERIFY(!vara->isEnabled());
        QVERIFY(campo(j, "TDBMNuProcesso")->isEnabled());
        // Motive 2 checks and locks the deposit box and turns on the court area (Picture3). Motive
        // 1 unchecks and unlocks the box. Clicking the label checks the box.
        j.EscolheMotivo("2");
        QVERIFY(dep->isChecked());
        QVERIFY(!dep->isEnabled());
        QVERIFY(vara->isEnabled());
        j.EscolheMotivo("1");
        QVERIFY(!dep->isChecked());
        QVERIFY(dep->isEnabled());
        QTest::mouseClick(filho<QLabel>(j, "lblDeposito"), Qt::LeftButton);
        QVERIFY(dep->isChecked());
        // the state is upper-cased and checked as it is left
        digita(j, "TDBMCo_UF", "xx");
        QCOMPARE(campo(j, "TDBMCo_UF")->text(), QString("XX"));
        campo(j, "TDBMVara")->setFocus();
        QCOMPARE(a.ui.codigos(), std::vector<std::string>{"999992"});
        QCOMPARE(campo(j, "TDBMCo_UF")->text(), QString());
        a.ui.limpa();
        // motive 5: the court fields off, and the row needs none of them
        j.EscolheMotivo("5");
        QVERIFY(!vara->isEnabled());
        QVERIFY(dep->isChecked());
        QComboBox* mes = filho<QComboBox>(j, "cmbIn_Mes");
        mes->setCurrentIndex(mes->findData("06"));
        campo(j, "TDBNVaSuspDeb")->setText("800");
        digita(j, "TDBMNuProcesso", kProcesso15);
        captura(j, "ficha09_edicao");
        QVERIFY(j.Ok());
        QVERIFY(a.ui.codigos().empty());
        QCOMPARE(celula(j.grade(), 0, 4), QString("Sim"));
        QCOMPARE(celula(j.grade(), 0, 5), QString("12345.123456/12-14"));
        QCOMPARE(filho<QLabel>(j, "lblTotSuspDeb")->text(), QString("Total Suspenso :  800,00"));
        captura(j, "ficha09_lista");
    }

    // Opens a declaration through the main window, switches to folder 2, and starts an inclusion
    // on its list form. During the inclusion the navigation bar is off and close() is refused;
    // after Cancelar the window closes.
    void principalNaoFechaDuranteInclusao() {
        Ambiente a;
        ui::JanelaPrincipal j(*a.p, &a.ui);
        j.show();
        const int chave = a.p->DeclaracaoAberta.In_Declaracao;
        // Replaces the Abrir dialog with a function that loads the declaration Ambiente created,
        // by its key, so executa opens it without any window.
        j.defineDialogo(Comando::Abrir, [&](ui::ContextoDialogo& c) {
            CarregaPerfil(c.programa.DeclaracaoAberta, *c.programa.banco, chave);
            return ResultadoDialogo{true};
        });
        j.quadro().Carrega();
        j.executa(Comando::Abrir);
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QWidget* barra = j.findChild<QWidget*>("picNavegacao");
        QVERIFY(barra && barra->isEnabled());
        QTest::mouseClick(filho<QPushButton>(j, "cmdPasta2"), Qt::LeftButton);
        QMdiSubWindow* sub = j.janelaFichaAberta();
        QVERIFY(sub);
        QCOMPARE(sub->objectName(), QString("frmBE_RelBensExterior"));  // the folder's first form
        auto* lista = qobject_cast<ui::JanelaLista*>(sub->widget());
        QVERIFY(lista);
        lista->Incluir();
        QVERIFY(!barra->isEnabled());
        // close() returns false while the row is being included.
        QVERIFY(!j.close());
        lista->Cancelar();
        QVERIFY(barra->isEnabled());
        QVERIFY(j.close());
    }
};

QTEST_MAIN(TesteListas)
#include "test_listas.moc"
