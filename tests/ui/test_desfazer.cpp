// Undo and redo in the main window: typing, Ctrl+Z and Ctrl+Y in forms 04A, 02
// and 06 with the database and the computed lines checked after each step, a
// step undone on a form that is not on screen, and the stack emptied when the
// declaration closes.
#include "../core/lifecycle/apoio_ciclo.hpp"
#include "decfile/gravar_kvb.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "forms/entrada_valor.hpp"
#include "import/leitura.hpp"
#include "store/perfil.hpp"
#include "verify/verificacao.hpp"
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

#include <filesystem>
#include <fstream>
#include <iterator>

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

// The main window with the golden ME declaration (30.000,00 a month of other
// activities, January to June) imported and open.
struct Importada {
    ProgramaNaJanela t;
    ui::JanelaPrincipal& j = *t.janela;
    std::filesystem::path caso = std::filesystem::path(VELT_FONTE_DIR) / "tests/golden/me_seis_meses";
    Importada() {
        j.defineDialogo(Comando::Nova, [this](ui::ContextoDialogo& c) {
            const auto r = LerDisquete(c.programa, t.roteiro, caso / "entrada.txt");
            return ResultadoDialogo{CarregaPerfil(c.programa.DeclaracaoAberta, *c.programa.banco, r.chave)};
        });
        j.executa(Comando::Nova);
        QApplication::setActiveWindow(&j);
        if (!QTest::qWaitForWindowActive(&j)) qWarning("janela principal não ativa");
    }
    Programa& p() { return *t.programa; }
    std::int64_t chave() { return p().DeclaracaoAberta.In_Declaracao; }
    // Lines 08 and 09 (the ME rate and Simples due) of a month as stored: "08/09".
    QString simples(int mes) {
        const auto r = p().banco->consulta(
            "SELECT Linha_08, Linha_09 FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? "
            "AND CAST(In_Mes AS INTEGER) = ?",
            chave(), mes);
        QStringList v;
        for (const char* c : {"Linha_08", "Linha_09"})
            v << QString::fromStdString(r.vazio() ? "?" : r.texto(0, c));
        return v.join('/');
    }
    void atalho(Qt::Key k) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : &j;
        QTest::keyClick(alvo, k, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // The declaration verified, then written; the file's bytes.
    std::string gravaDec(int& avisosPercentual) {
        ChamadorInteracao chamador(t.roteiro);
        VerificaDeclaracao(p(), p().DeclaracaoAberta, chamador);
        avisosPercentual = static_cast<int>(inteiroDe(
            p().banco->consulta("SELECT Count(*) AS n FROM ERRO_PENDENCIA WHERE Nu_Mensagem = '000530'").campo(0, "n")));
        const Unidade u{"teste", t.pasta.caminho() / "destino", false};
        std::filesystem::create_directories(u.raiz);
        t.roteiro.respostaPadrao(Resposta::Sim);
        const auto r = GravarDeclaracaoKVB(p(), t.roteiro, chave(),
                                           ListaFichasGravacao(p().DeclaracaoAberta, *p().dicionario), u);
        std::ifstream f(r.arquivo, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // The golden file, or the one of the command line's edits ("editada").
    std::string esperado(const char* pasta = "") {
        for (const auto& e : std::filesystem::directory_iterator(caso / pasta))
            if (e.path().extension() == ".DEC") {
                std::ifstream f(e.path(), std::ios::binary);
                return {std::istreambuf_iterator<char>(f), {}};
            }
        return {};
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

// An ICMS taxpayer with a state agreement from January.
void convenioEstadual(FormularioNova& f) {
    f.MarcaCaixa(Caixa::ICMS, true);
    f.MarcaCaixa(Caixa::ConvenioEstado, true);
    f.DefineMesConvenio(true, "01");
}

// Lines 10 and 11 (agreement band and its rate) of every month as stored.
QStringList linhas10e11(Declaracao& d) {
    const auto r = d.p().banco->consulta(
        "SELECT Linha_10, Linha_11 FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? ORDER BY CAST(In_Mes AS INTEGER)",
        d.chave());
    QStringList v;
    for (size_t i = 0; i < r.tamanho(); ++i)
        v << QString::fromStdString(r.texto(i, "Linha_10") + "/" + r.texto(i, "Linha_11"));
    return v;
}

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
        // the items name the line and the month they undo or redo
        QAction* desfazer = d.j.desfazer()->acaoDesfazer();
        QAction* refazer = d.j.desfazer()->acaoRefazer();
        const QString receita = QString::fromStdString(g.m().linha(g.linha(1)).descricao).trimmed();
        QCOMPARE(desfazer->text(), "&Desfazer " + receita + " de Janeiro");
        QCOMPARE(refazer->text(), QString("&Refazer"));

        // Ctrl+Z: every computed line of every month as it was, and stored
        d.desfaz();
        QCOMPARE(desfazer->text(), "&Desfazer " + receita + " de Fevereiro");
        QCOMPARE(refazer->text(), "&Refazer " + receita + " de Janeiro");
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

    // A change of January in the window is stored whole at once: February's
    // rate and Simples follow the new accumulated revenue although the cursor
    // never went there; undo and redo store every computed line again; the
    // declaration then verifies without rate warnings and is written byte for
    // byte as the command line writes it (the golden file of the law's figures).
    void janeiroMudadoGravaOsMesesSeguintes() {
        Importada d;
        auto* g = qobject_cast<ui::JanelaGrade*>(d.j.MostraFicha("04A"));
        QVERIFY(g);
        const QString fevereiro = d.simples(2), maio = d.simples(5);
        QCOMPARE(fevereiro, QString("3/900"));
        QCOMPARE(maio, QString("5.4/1620"));
        auto digita = [&](const char* texto) {
            g->grade()->setFocus();
            g->grade()->posiciona({g->ficha().linhaDoItem(2), kPrimeiraColunaValor});
            for (const char* c = texto; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        digita("90000");
        // 120.000,00 accumulated in February: 5 %
        QCOMPARE(d.simples(2), QString("5/1500"));
        QCOMPARE(d.simples(5), QString("5.4/1620"));
        d.atalho(Qt::Key_Z);
        QCOMPARE(d.simples(2), fevereiro);
        d.atalho(Qt::Key_Y);
        QCOMPARE(d.simples(2), QString("5/1500"));
        d.atalho(Qt::Key_Z);
        QCOMPARE(d.simples(2), fevereiro);
        QCOMPARE(d.simples(5), maio);

        int avisos = -1;
        const std::string dec = d.gravaDec(avisos);
        QCOMPARE(avisos, 0);
        QVERIFY(!dec.empty());
        QVERIFY(dec == d.esperado());
    }

    // The command line's edits of every form (tests/cli/edicoes_fichas.sh) made
    // in the windows: a partner included, changed and deleted (and the deletion
    // undone and redone), form 07 typed,
    // the district changed, January changed and typed back. Form 07's line 05
    // follows the partners as stored at once, and the file written is byte for
    // byte the one the script writes.
    void mesmasEdicoesDaLinhaDeComando() {
        Importada d;
        auto l07 = [&] {
            return QString::fromStdString(
                d.p().banco->consulta("SELECT Linha_05 FROM DADOS_SIMPLES WHERE In_Declaracao = ?", d.chave())
                    .texto(0, "Linha_05"));
        };
        auto* s = qobject_cast<ui::JanelaSocios*>(d.j.MostraFicha("06"));
        QVERIFY(s);
        auto inclui = [&](const char* cpf, const char* nome, const char* isentos, const char* tributaveis) {
            s->Incluir();
            digita(s, "TDBMNu_CPF", cpf);
            digita(s, "TDBTNo_PF", nome);
            for (const auto& [campo, valor] : {std::pair{"TDBNVa_Lucro", isentos}, {"TDBNVa_Rendimentos", tributaveis}}) {
                filho<QLineEdit>(s, campo)->clear();
                digita(s, campo, valor);
            }
            QVERIFY(s->Ok());
        };
        inclui("12345678909", "ANA SOUZA", "234,56", "1000");
        QCOMPARE(l07(), QString("2734.56"));
        inclui("98765432100", "BRUNO LIMA", "0", "500");
        QCOMPARE(l07(), QString("3234.56"));
        s->grade()->selectRow(2);
        s->Alterar();
        filho<QLineEdit>(s, "TDBNVa_Rendimentos")->setText("700");
        QVERIFY(s->Ok());
        QCOMPARE(l07(), QString("3434.56"));
        s->grade()->selectRow(2);
        d.t.roteiro.roteiro({Resposta::Sim});
        s->Excluir();
        QCOMPARE(l07(), QString("2734.56"));
        s->grade()->setFocus();
        d.atalho(Qt::Key_Z);  // Bruno back: form 07 with him
        QCOMPARE(l07(), QString("3434.56"));
        d.atalho(Qt::Key_Y);
        QCOMPARE(l07(), QString("2734.56"));

        auto digitaNaGrade = [](ui::JanelaGrade* g, int item, const char* texto) {
            g->grade()->setFocus();
            g->grade()->posiciona({g->ficha().linhaDoItem(item), kPrimeiraColunaValor});
            for (const char* c = texto; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        auto* g07 = qobject_cast<ui::JanelaGrade*>(d.j.MostraFicha("07"));
        QVERIFY(g07);
        digitaNaGrade(g07, 1, "5000");

        auto* pj = qobject_cast<ui::JanelaDadosPJ*>(d.j.MostraFicha("02"));
        QVERIFY(pj);
        filho<QLineEdit>(pj, "TDBTBairro")->clear();
        digita(pj, "TDBTBairro", "JARDIM NOVO");
        filho<QLineEdit>(pj, "TDBTBairro")->clearFocus();
        QApplication::processEvents();

        auto* g04 = qobject_cast<ui::JanelaGrade*>(d.j.MostraFicha("04A"));
        QVERIFY(g04);
        digitaNaGrade(g04, 2, "90000");
        QCOMPARE(d.simples(2), QString("5/1500"));
        digitaNaGrade(g04, 2, "30000");
        QCOMPARE(d.simples(2), QString("3/900"));

        int avisos = -1;
        const std::string dec = d.gravaDec(avisos);
        QCOMPARE(avisos, 0);
        QVERIFY(!dec.empty());
        QVERIFY(dec == d.esperado("editada"));
    }

    // An ME with a state agreement: January raised puts later months in the
    // agreement band; Ctrl+Z, Ctrl+Y, Ctrl+Z leaves every month as before the
    // change, on screen and stored, and no rate without its base.
    void desfazerRefazerDesfazerConvenio() {
        Declaracao d(convenioEstadual);
        Grade g(d);
        for (int c = 2; c <= 13; ++c) {
            g.g->grade()->posiciona({g.linha(1), c});
            QCheckBox* icms = g.g->findChild<QCheckBox*>("chkIn_ICMS");
            if (icms->isEnabled() && !icms->isChecked()) QTest::mouseClick(icms, Qt::LeftButton);
            g.digita(1, c, "30000");
        }
        g.vai(2);
        const auto antes = g.celulas();
        const auto gravadoAntes = linhas10e11(d);
        g.digita(1, 2, "200000");
        QVERIFY(g.celulas() != antes);
        QVERIFY(linhas10e11(d) != gravadoAntes);
        d.desfaz();
        d.refaz();
        d.desfaz();
        QCOMPARE(g.celulas(), antes);
        QCOMPARE(linhas10e11(d), gravadoAntes);
        for (const QString& mes : linhas10e11(d))
            QVERIFY2(!mes.startsWith("0/") || mes == "0/0", qPrintable(mes));
    }

    // A month's box: undone and redone with the month's flag stored.
    void caixaDoMes04A() {
        Declaracao d(convenioEstadual);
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
        QCOMPARE(d.j.desfazer()->acaoDesfazer()->text(), QString("&Desfazer Contribuinte do ICMS de Janeiro"));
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
