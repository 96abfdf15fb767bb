// Window test of the declarations' panel over a folder of declarations in
// mixed states: the model under Qt's model tester, sorting by value, the text
// and state filters and Esc, opening by double click and Enter, the batch
// summary and the names a screen reader reads.
#include "apoio_janelas.hpp"
#include "construtor_declaracao.hpp"
#include "decfile/gravar_kvb.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "painel/impressao_painel.hpp"
#include "painel/janela_painel.hpp"
#include "painel/lote_painel.hpp"
#include "painel/modelo_painel.hpp"
#include "shell/janela_principal.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "store/programa.hpp"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>


using namespace velt;

namespace {

// The column `coluna` of the rows shown, top to bottom.
QStringList coluna(QTableView* g, int c) {
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i) r << g->model()->index(i, c).data().toString();
    return r;
}

int linhaDoNome(QTableView* g, const QString& nome) {
    return static_cast<int>(coluna(g, ui::ModeloPainel::Nome).indexOf(nome));
}

}  // namespace

class TestePainel : public QObject {
    Q_OBJECT

    // A declaration written for delivery (without verification, as the core's tests write one)
    // and two bare ones; verification refuses all three.
    struct Pasta {
        teste::ProgramaNaJanela t;
        std::int64_t completa = 0, beta = 0, gama = 0;
        bool gravada = false;
        ui::JanelaPainel* painel = nullptr;
        QTableView* grade = nullptr;
        Pasta() {
            completa = teste::InsereDeclaracao(*t.programa->banco, {{"In_FormaTributacao", "6"},
                                                                    {"No_Nome_Empresarial", "ALFA INDUSTRIA LTDA"},
                                                                    {"In_Importacao", "0"}});
            teste::InsereLinha(*t.programa->banco, "REPRESENTANTE_RESPONSAVEL",
                               {{"In_Declaracao", std::to_string(completa)},
                                {"No_Representante", "JOSE DA SILVA"},
                                {"Nu_CPF_Representante", "12345678909"}});
            PerfilDeclaracao perfil;
            CarregaPerfil(perfil, *t.programa->banco, completa);
            t.roteiro.respostaPadrao(Resposta::Ok);
            gravada = GravarDeclaracaoKVB(*t.programa, t.roteiro, completa,
                                          ListaFichasGravacao(perfil, *t.programa->dicionario),
                                          UnidadePrograma(t.programa->CaminhoPrograma))
                          .fim == FimGravacao::Gravada;
            beta = teste::InsereDeclaracao(*t.programa->banco,
                                           {{"Nu_CNPJ", "12345678000195"}, {"No_Nome_Empresarial", "BETA COMERCIO LTDA"}});
            gama = teste::InsereDeclaracao(*t.programa->banco,
                                           {{"Nu_CNPJ", "11444777000161"}, {"No_Nome_Empresarial", "GAMA SERVICOS LTDA"}});
            t.janela->quadro().Carrega();
            painel = t.janela->painelDeclaracoes();
            grade = painel->grade();
            painel->recarrega();
            t.roteiro.limpa();
        }
    };

private slots:
    void ordenaValoresEDatasPeloValor() {
        // shown as 9,00 / 10,00 / 100,00 and dd/mm/aaaa, which sort wrong as text
        auto linha = [](std::int64_t chave, const char* nome, std::int64_t reais, const char* gravada) {
            LinhaPainel l;
            l.declaracao = chave;
            l.nome = nome;
            l.simplesDevido = Moeda::deInteiro(reais);
            l.dataGravacao = gravada;
            l.arquivo = std::string("/x/") + nome + ".DEC";
            return l;
        };
        ui::ModeloPainel modelo;
        ui::FiltroPainel filtro;
        filtro.setSourceModel(&modelo);
        QAbstractItemModelTester testaModelo(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester testaFiltro(&filtro, QAbstractItemModelTester::FailureReportingMode::QtTest);
        modelo.defineLinhas({linha(1, "A", 100, "2025-12-31T10:00:00"), linha(2, "B", 9, ""),
                             linha(3, "C", 10, "2026-01-05T09:00:00")});
        filtro.sort(ui::ModeloPainel::SimplesDevido, Qt::AscendingOrder);
        auto coluna = [&](int c) {
            QStringList r;
            for (int i = 0; i < filtro.rowCount(); ++i) r << filtro.index(i, c).data().toString();
            return r;
        };
        QCOMPARE(coluna(ui::ModeloPainel::SimplesDevido), (QStringList{"9,00", "10,00", "100,00"}));
        filtro.sort(ui::ModeloPainel::GravadaEm, Qt::AscendingOrder);
        QCOMPARE(coluna(ui::ModeloPainel::GravadaEm), (QStringList{QString::fromUtf8("Não gravada"), "31/12/2025", "05/01/2026"}));
        // newer rows of the same declarations update in place; the sorting follows
        auto novas = modelo.linhas();
        novas[1].simplesDevido = Moeda::deInteiro(1000);
        modelo.atualizaLinhas(novas);
        filtro.sort(ui::ModeloPainel::SimplesDevido, Qt::DescendingOrder);
        QCOMPARE(coluna(ui::ModeloPainel::Nome), (QStringList{"B", "A", "C"}));
        filtro.defineEstado(FiltroEstado::NaoGravadas);
        QCOMPARE(coluna(ui::ModeloPainel::Nome), QStringList{"B"});
        modelo.atualizaLinhas({});
        QCOMPARE(filtro.rowCount(), 0);
    }

    void ordenaFiltraEAtualizaAoFundo() {
        Pasta f;
        QVERIFY(f.t.exposta);
        QVERIFY(f.completa > 0);
        QAbstractItemModelTester testaModelo(f.painel->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester testaFiltro(f.painel->filtro(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(f.painel->isVisible());
        QCOMPARE(f.grade->model()->rowCount(), 3);

        // stale verifications are brought up to date in the background, then the filter finds the refused ones
        QTRY_VERIFY_WITH_TIMEOUT(!f.painel->atualizando(), 60000);
        QVERIFY(!f.painel->findChild<QWidget*>("barAndamento")->isVisible());
        const int beta = linhaDoNome(f.grade, "BETA COMERCIO LTDA");
        QVERIFY(beta >= 0);
        QVERIFY2(f.grade->model()->index(beta, ui::ModeloPainel::Pendencias).data().toString().contains("erro"),
                 qPrintable(coluna(f.grade, ui::ModeloPainel::Pendencias).join(" | ")));

        // a click on a heading sorts by it, a second click the other way
        QHeaderView* cabecalho = f.grade->horizontalHeader();
        const int xNome = cabecalho->sectionViewportPosition(ui::ModeloPainel::Nome) + 10;
        QCOMPARE(coluna(f.grade, ui::ModeloPainel::Nome),
                 (QStringList{"ALFA INDUSTRIA LTDA", "BETA COMERCIO LTDA", "GAMA SERVICOS LTDA"}));
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(xNome, 5));
        QCOMPARE(coluna(f.grade, ui::ModeloPainel::Nome),
                 (QStringList{"GAMA SERVICOS LTDA", "BETA COMERCIO LTDA", "ALFA INDUSTRIA LTDA"}));
        f.grade->sortByColumn(ui::ModeloPainel::Cnpj, Qt::AscendingOrder);
        QCOMPARE(coluna(f.grade, ui::ModeloPainel::Cnpj),
                 (QStringList{"11.222.333/0001-81", "11.444.777/0001-61", "12.345.678/0001-95"}));
        // the one written is the only one out of "Não gravadas"
        QVERIFY(f.gravada);
        const int alfa = linhaDoNome(f.grade, "ALFA INDUSTRIA LTDA");
        QVERIFY(coluna(f.grade, ui::ModeloPainel::Arquivo).at(alfa).endsWith(".DEC", Qt::CaseInsensitive));

        // the text filter (CNPJ without punctuation too), the state filter, and Esc clears both
        auto* texto = teste::filho<QLineEdit>(f.painel, "txtProcurar");
        auto* estado = teste::filho<QComboBox>(f.painel, "cboMostrar");
        QTest::keyClicks(texto, "gama");
        QCOMPARE(coluna(f.grade, ui::ModeloPainel::Nome), QStringList{"GAMA SERVICOS LTDA"});
        texto->setText("11444777");
        QCOMPARE(f.grade->model()->rowCount(), 1);
        texto->clear();
        estado->setCurrentIndex(estado->findText("Com erros"));
        QVERIFY(coluna(f.grade, ui::ModeloPainel::Nome).contains("BETA COMERCIO LTDA"));
        QCOMPARE(coluna(f.grade, ui::ModeloPainel::Cnpj).contains("11.222.333/0001-81"),
                 f.painel->modelo()->linhaDaDeclaracao(f.completa)->comErros());
        QCOMPARE(teste::filho<QLabel>(f.painel, "lblContagem")->text().endsWith("de 3 declarações"),
                 f.grade->model()->rowCount() < 3);
        estado->setCurrentIndex(estado->findText("Não gravadas"));
        QCOMPARE(coluna(f.grade, ui::ModeloPainel::Nome), (QStringList{"GAMA SERVICOS LTDA", "BETA COMERCIO LTDA"}));  // by CNPJ
        estado->setCurrentIndex(estado->findText("Sem recibo"));
        QCOMPARE(f.grade->model()->rowCount(), 3);
        texto->setFocus();
        QTest::keyClick(texto, Qt::Key_Escape);
        QCOMPARE(estado->currentIndex(), 0);
        QCOMPARE(f.grade->model()->rowCount(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.grade));

        // the export and the printed list take the rows shown, in their order
        texto->setText("LTDA");
        estado->setCurrentIndex(estado->findText("Não gravadas"));
        QTemporaryDir pasta;
        f.painel->pedeArquivo = [&](const QString&, const QString&) { return pasta.filePath("lista"); };
        teste::filho<QPushButton>(f.painel, "cmdExportar")->click();
        QFile csv(pasta.filePath("lista.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList linhasCsv = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(linhasCsv.size(), 3);  // heading, GAMA and BETA
        QVERIFY(linhasCsv[1].contains("GAMA SERVICOS LTDA") && linhasCsv[2].contains("BETA COMERCIO LTDA"));
        const DocumentoImpresso lista = ui::DocumentoListaPainel(f.painel->linhasVisiveis(), "13/12/2026");
        QCOMPARE(lista.paginas.size(), size_t{1});
        QStringList impressos;
        for (const auto& t : lista.paginas[0].textos) impressos << QString::fromStdString(t.texto);
        QVERIFY2(impressos.join('|').contains("BETA COMERCIO LTDA") && !impressos.join('|').contains("ALFA"),
                 qPrintable(impressos.join('|')));
        QTest::keyClick(f.grade, Qt::Key_Escape);
        QCOMPARE(f.grade->model()->rowCount(), 3);

        // every control carries the name a person reads on it; no caption is cut
        QCOMPARE(teste::SemNomeAcessivel(f.painel), QStringList());
        QCOMPARE(teste::RotulosCortados(f.painel), QStringList());
        // Tab leaves the list for the buttons instead of walking its cells
        f.grade->selectRow(0);
        QTest::keyClick(f.grade, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("cmdTodas"));
        teste::captura(f.t.janela.get(), "painel.png");
    }

    void abreComDuploCliqueEEnterEVoltaPeloMenu() {
        Pasta f;
        QVERIFY(f.t.exposta);
        f.painel->interrompeAtualizacao();
        const int linha = linhaDoNome(f.grade, "BETA COMERCIO LTDA");
        const QRect celula = f.grade->visualRect(f.grade->model()->index(linha, ui::ModeloPainel::Nome));
        // a person's double click: the first click presses the row, the second one opens it
        QTest::mouseClick(f.grade->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(f.grade->viewport(), Qt::LeftButton, {}, celula.center());
        QTRY_VERIFY(f.t.programa->DeclaracaoAberta.aberta());
        QCOMPARE(static_cast<std::int64_t>(f.t.programa->DeclaracaoAberta.In_Declaracao), f.beta);
        QVERIFY(!f.painel->isVisible());
        QCOMPARE(f.t.janela->areaFichas()->subWindowList().size(), 1);

        // the menu item closes the declaration and brings the panel back, with the focus in the list
        QVERIFY(f.t.janela->acaoPainel()->isEnabled());
        f.t.janela->acaoPainel()->trigger();
        QVERIFY(!f.t.programa->DeclaracaoAberta.aberta());
        QVERIFY(f.painel->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.grade));

        // Enter on a row opens it
        f.painel->interrompeAtualizacao();
        f.grade->selectRow(linhaDoNome(f.grade, "GAMA SERVICOS LTDA"));
        QTest::keyClick(f.grade, Qt::Key_Return);
        QTRY_VERIFY(f.t.programa->DeclaracaoAberta.aberta());
        QCOMPARE(static_cast<std::int64_t>(f.t.programa->DeclaracaoAberta.In_Declaracao), f.gama);
    }

    void loteCopiaTodasERecusaAGravacaoComErros() {
        Pasta f;
        QVERIFY(f.t.exposta);
        f.painel->interrompeAtualizacao();
        std::vector<ResultadoLote> resumo;
        OperacaoLote operacao = OperacaoLote::Verificar;
        f.painel->mostraResumo = [&](OperacaoLote o, const std::vector<ResultadoLote>& r) {
            operacao = o;
            resumo = r;
        };
        QTemporaryDir destino;
        f.painel->pedePasta = [&](const QString&) { return destino.path(); };
        teste::filho<QPushButton>(f.painel, "cmdTodas")->click();
        QCOMPARE(f.painel->selecionadas().size(), size_t{3});
        QVERIFY(!teste::filho<QPushButton>(f.painel, "cmdAbrir")->isEnabled());  // one at a time

        // backup copies of the three: each done, with the file it wrote; the panel shows the date
        teste::filho<QPushButton>(f.painel, "cmdCopia")->click();
        QCOMPARE(operacao, OperacaoLote::Copia);
        QCOMPARE(resumo.size(), size_t{3});
        for (const auto& r : resumo) {
            QVERIFY2(r.fim == FimLote::Feita, r.mensagem.c_str());
            QVERIFY(std::filesystem::exists(r.mensagem));
        }
        QVERIFY(!coluna(f.grade, ui::ModeloPainel::UltimaCopia).contains(QString()));

        // writing refuses all three for their errors, each with the counts in its message
        f.grade->selectAll();
        teste::filho<QPushButton>(f.painel, "cmdGravar")->click();
        QCOMPARE(operacao, OperacaoLote::Gravar);
        QCOMPARE(resumo.size(), size_t{3});
        for (const auto& r : resumo) {
            QVERIFY2(r.fim == FimLote::Recusada, r.identificacao.c_str());
            QVERIFY2(r.mensagem.find("erro") != std::string::npos, r.mensagem.c_str());
        }
        QVERIFY(!f.t.programa->DeclaracaoAberta.aberta());

        // the summary window: the count, one row per declaration with its message
        std::vector<ResultadoLote> misto = resumo;
        misto.front().fim = FimLote::Feita;
        ui::DialogoResumoLote d(OperacaoLote::Gravar, misto);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.contagem()->text(), QString::fromUtf8("1 feita, 2 recusadas."));
        QCOMPARE(d.grade()->rowCount(), 3);
        QCOMPARE(d.grade()->item(1, 2)->text(), QString::fromStdString(misto[1].mensagem));
        QCOMPARE(teste::SemNomeAcessivel(&d), QStringList());
        teste::captura(&d, "painel_resumo.png");
    }
};

QTEST_MAIN(TestePainel)
#include "test_painel.moc"
