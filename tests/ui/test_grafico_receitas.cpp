// The revenue chart beside form 04A: it follows every typed value, marks the
// month that passes a limit, can be hidden, and the current form's printing
// takes it while it is shown. Screenshots (VELT_CAPTURAS): an ME passing its
// limit in April, an EPP with a convênio starting in March.
#include "../core/lifecycle/apoio_ciclo.hpp"
#include "forms/grade_ficha.hpp"
#include "forms/janela_grade.hpp"
#include "forms/painel_receitas.hpp"
#include "lifecycle/registro_nova.hpp"
#include "print/impressao_fichas.hpp"
#include "print/renderizador.hpp"
#include "../core/print/apoio_impressao.hpp"
#include "shell/janela_principal.hpp"

#include "apoio_janelas.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace velt;
using namespace velt::teste;

namespace {

struct Tela {
    ProgramaNaJanela t;
    ui::JanelaPrincipal& j = *t.janela;
    ui::JanelaGrade* g = nullptr;
    explicit Tela(const std::function<void(FormularioNova&)>& ajusta = {}, QSize tamanho = {1500, 820}) {
        j.defineDialogo(Comando::Nova, [ajusta](ui::ContextoDialogo& c) {
            criaDeclaracao(c.programa, kCnpjA, ajusta);
            return ResultadoDialogo{true};
        });
        j.executa(Comando::Nova);
        j.resize(tamanho);
        g = qobject_cast<ui::JanelaGrade*>(j.MostraFicha("04A"));
        if (!g) qFatal("ficha 04A ausente");
    }
    // Typed into line 1 of a month column, then the cursor on the next month.
    void digita(int coluna, const char* texto) {
        g->grade()->setFocus();
        g->grade()->posiciona({g->ficha().linhaDoItem(1), coluna});
        for (const char* c = texto; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        g->grade()->posiciona({g->ficha().linhaDoItem(1), std::min(coluna + 1, g->ficha().ultimaColuna)});
        QApplication::processEvents();
    }
    const SerieReceitas& serie() { return g->grafico()->serie(); }
    std::string limites() {
        std::string r;
        for (const auto& l : serie().limites) r += l.nome + ":" + std::to_string(l.mesCruzamento) + ";";
        return r;
    }
};

}  // namespace

class TesteGraficoReceitas : public QObject {
    Q_OBJECT
private slots:
    void mePassaOLimiteEmAbril() {
        Tela t;
        QCheckBox* caixa = t.g->caixaGrafico();
        QVERIFY(caixa && caixa->isChecked());
        QCOMPARE(caixa->accessibleName(), QString("Mostrar gráfico de receitas"));
        QVERIFY(t.g->grafico()->isVisible());
        QCOMPARE(t.limites(), std::string("Limite ME:0;Limite EPP:0;"));

        t.digita(2, "70000");
        QCOMPARE(t.serie().acumulada.front(), Moeda::deInteiro(70000));
        for (int c = 3; c <= 5; ++c) t.digita(c, "70000");
        QCOMPARE(t.serie().acumulada[3], Moeda::deInteiro(280000));
        QCOMPARE(t.limites(), std::string("Limite ME:4;Limite EPP:0;"));
        QVERIFY(t.g->grafico()->legenda()->text().contains("Limite ME (R$ 240.000,00) ultrapassado em Abril"));
        QTest::qWait(100);
        captura(&t.j, "grafico_me_abril.png");

        // the current form printed while the chart is shown: its page follows the months
        t.g->GravaFichaCorrente();
        PedidoImpressao pedido;
        pedido.ImpressaoFichaCorrente = true;
        pedido.fichaCorrente = "04A";
        pedido.GraficoReceitas = ui::GraficoReceitasVisivel(*t.t.programa);
        Impressora imp(&t.t.roteiro);
        ImpressaoFichas(*t.t.programa, imp, t.t.programa->DeclaracaoAberta).ImprimeDeclaracoes(pedido);
        QCOMPARE(imp.documentos().size(), size_t{1});
        const auto& paginas = imp.documentos().front().paginas;
        QCOMPARE(paginas.size(), size_t{7});
        QCOMPARE(Conta(paginas.back(), "Limite ME (R$ 240.000,00) ultrapassado em Abril"), 1);
        if (const char* pasta = std::getenv("VELT_CAPTURAS")) {
            std::error_code ec;
            QVERIFY(ui::GravaPdf(imp.documentos(), std::string(pasta) + "/grafico_me_abril.pdf", ec));
        }

        // hidden, it stays hidden for the next form window and the printing leaves it out
        caixa->click();
        QVERIFY(!t.g->grafico()->isVisible());
        QVERIFY(!ui::GraficoReceitasVisivel(*t.t.programa));
        t.j.MostraFicha("02");
        auto* outra = qobject_cast<ui::JanelaGrade*>(t.j.MostraFicha("04A"));
        QVERIFY(outra && !outra->caixaGrafico()->isChecked() && !outra->grafico()->isVisible());
        outra->caixaGrafico()->click();
        QVERIFY(ui::GraficoReceitasVisivel(*t.t.programa));
        QCOMPARE(outra->grafico()->serie().acumulada[3], Moeda::deInteiro(280000));
    }

    // At 1280x800 with the chart shown, the six months fit the grid side by side
    // and each value fits its cell; the chart sits below the grid.
    void seisMesesInteirosEm1280x800() {
        Tela t({}, {1280, 800});
        QTest::qWait(50);
        for (int c = 2; c <= 7; ++c) t.digita(c, "2400000");
        t.g->grade()->posiciona({t.g->ficha().linhaDoItem(1), 2});
        QApplication::processEvents();
        QTest::qWait(50);
        captura(&t.j, "grade_04a_1280x800.png");
        ui::GradeFicha* g = t.g->grade();
        QVERIFY(t.g->grafico()->isVisible());
        QCOMPARE(t.g->ficha().ultimaColuna, 7);
        QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
        const QFontMetrics fm(g->font());
        for (int c = 2; c <= 7; ++c) {
            for (int linha = 0; linha < g->model()->rowCount(); ++linha) {
                const QModelIndex i = g->model()->index(linha, c);
                const QRect r = g->visualRect(i);
                QVERIFY2(r.left() >= g->larguraFixa() && r.right() <= g->viewport()->width(),
                         qPrintable(QString("coluna %1 fora da vista").arg(c)));
                const QString texto = i.data().toString();
                QVERIFY2(fm.horizontalAdvance(texto) <= r.width() - 4, qPrintable(texto + " cortado"));
            }
        }
        const QPoint baseGrade = g->mapTo(t.g, QPoint(0, g->height()));
        QVERIFY(t.g->grafico()->mapTo(t.g, QPoint(0, 0)).y() >= baseGrade.y());
    }

    void eppComConvenioDesdeMarco() {
        Tela t([](FormularioNova& f) {
            f.AlteraInicio("0103");
            f.SaiInicio("0103");
            f.DefineEnquadramento("2");
            f.MarcaCaixa(Caixa::ICMS, true);
            f.MarcaCaixa(Caixa::ConvenioEstado, true);
            f.DefineMesConvenio(true, "03");
        });
        QCOMPARE(t.g->ficha().ultimaColuna - kPrimeiraColunaValor + 1, 4);  // March to June
        for (int c = 2; c <= t.g->ficha().ultimaColuna; ++c) t.digita(c, "600000");
        // limits of ten months: convênio 600.000,00 passed in April (equal in March), EPP 2.000.000,00 in June
        QCOMPARE(t.limites(), std::string("Limite do convênio:4;Limite EPP:6;"));
        QCOMPARE(t.serie().limites[0].valor, Moeda::deInteiro(600000));
        QCOMPARE(t.serie().limites[1].valor, Moeda::deInteiro(2000000));
        QVERIFY(t.g->grafico()->legenda()->text().contains("Limite do convênio (R$ 600.000,00) ultrapassado em Abril"));
        QTest::qWait(100);
        captura(&t.j, "grafico_epp_convenio.png");
    }
};

QTEST_MAIN(TesteGraficoReceitas)
#include "test_grafico_receitas.moc"
