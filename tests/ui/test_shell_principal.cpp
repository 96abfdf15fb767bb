// Window tests of the main window: commands by declaration state, status
// panels, the folder bar opening form windows, placeholders, help and closing.
#include "construtor_declaracao.hpp"
#include "apoio_testes.hpp"
#include "shell/abre_arquivo.hpp"
#include "shell/barra_pastas.hpp"
#include "shell/janela_ajuda.hpp"
#include "shell/janela_principal.hpp"
#include "shell/janela_sobre.hpp"
#include "store/perfil.hpp"

#include <QAction>
#include <fstream>
#include "apoio_janelas.hpp"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace velt;

namespace {

// Deliberately one character longer than the 45 the company-name panel can show, so the panel
// check further down sees it cut; a name of 45 or fewer characters would not exercise the cut.
const std::string kNome46 = "COMERCIO DE PECAS E SERVICOS AUTOMOTIVOS SAO J";  // 46 characters

// Inserts a declaration with a fixed CNPJ and returns its key narrowed to int, the type the tests
// compare with In_Declaracao. The test that passes "1" as refis expects a "Refis - F10" node in
// the Informações folder.
int insereDeclaracao(Banco& b, const std::string& nome, const std::string& refis = "0") {
    return static_cast<int>(
        teste::InsereDeclaracao(b, {{"Nu_CNPJ", "12345678000195"}, {"No_Nome_Empresarial", nome}, {"In_Refis", refis}}));
}

// Walks ItensMenu in its own order and keeps the titles whose action is enabled, so a QStringList
// comparison checks both which commands are on and their order; titles keep their '&' mnemonic
// markers.
QStringList habilitados(const ui::JanelaPrincipal& j) {
    QStringList r;
    for (const auto& item : ItensMenu())
        if (j.acao(item.comando)->isEnabled()) r << QString::fromUtf8(item.titulo.data(), static_cast<qsizetype>(item.titulo.size()));
    return r;
}

// Mean opacity (0 to 255) and the largest spread between colour channels of a picture.
std::pair<double, int> opacidadeECor(const QPixmap& p) {
    // Converting to ARGB32 lets qAlpha and the channel readers work the same way whatever format
    // the pixmap came in.
    const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
    double alfa = 0;
    int cor = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            alfa += qAlpha(c);
            // Fully transparent pixels are left out of the colour spread because their RGB is
            // never seen. Example: a pixel (200, 100, 50) gives 200 - 50 = 150; a grey pixel gives
            // 0.
            if (qAlpha(c) > 0)
                cor = std::max(cor, std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}));
        }
    // std::max(1, ...) keeps an empty picture from dividing by zero; it then reports a mean of 0.
    return {alfa / std::max(1, img.width() * img.height()), cor};
}

// Clicks the centre of the row's visible rectangle. If the row is missing, QVERIFY records the
// failure and returns from this helper only, so no click is made.
void clica(QTreeWidget* t, int linha, Qt::MouseButton botao = Qt::LeftButton) {
    QTreeWidgetItem* item = t->topLevelItem(linha);
    QVERIFY(item);
    QTest::mouseClick(t->viewport(), botao, {}, t->visualItemRect(item).center());
}

}  // namespace

class TesteShellPrincipal : public QObject {
    Q_OBJECT
private slots:
    void bancoVazioSoComandosSemDeclaracao() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto programa = teste::iniciaEm(pasta, roteiro);
        ui::JanelaPrincipal j(*programa, &roteiro);
        j.show();
        QCOMPARE(habilitados(j), (QStringList{"&Nova...", "I&mportar...", "&Transmitir via Internet...", "&Recibo...",
                                              "&Configurar Impressão...", "&Sair", "&Recuperar Cópia de Segurança...",
                                              "&Conteúdo", "Instruções de &Preenchimento", "Instruções de &Importação",
                                              "Instruções de &Navegação", "&Acesso à Página da KVB na Internet",
                                              "&Sobre o VELT 2008"}));
        // Toolbar buttons are addressed by index; with no declaration only these four may be
        // enabled.
        QCOMPARE(teste::BotoesHabilitados(j), (QList<int>{2, 10, 12, 14}));
        // a disabled button looks disabled: its picture grey and faded
        for (int i : {3, 4, 5, 6, 8}) {
            const QIcon icone = j.botaoBarra(i)->icon();
            const auto [alfaNormal, corNormal] = opacidadeECor(icone.pixmap(24, QIcon::Normal));
            const auto [alfa, cor] = opacidadeECor(icone.pixmap(24, QIcon::Disabled));
            QVERIFY2(alfaNormal > 0 && alfa <= alfaNormal / 2, qPrintable(QString("botão %1").arg(i)));
            QCOMPARE(cor, 0);
        }
        QVERIFY(!j.painel("lblCnpj")->isVisible());
        QVERIFY(!j.barraPastas()->isVisible());
        QCOMPARE(j.areaFichas()->background().color(), QColor(255, 255, 192));
        QCOMPARE(j.acao(Comando::Nova)->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(j.botaoBarra(10)->toolTip(), QString("Transmitir declaração via Internet"));
        QCOMPARE(j.botaoBarra(8)->menu()->actions().size(), 2);

        // the restore command opens its window; "&Cancelar" closes it
        bool aberta = false;
        // The timer is armed before the command runs. It fires 50 ms later, while the restore
        // window is waiting for input, finds it among the visible top-level widgets and presses
        // its cmdCancelar; without it the command would not return and the flag would stay false.
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "frmUtil_Restaurar" && w->isVisible()) {
                    aberta = true;
                    w->findChild<QPushButton*>("cmdCancelar")->click();
                }
        });
        j.executa(Comando::RecuperarCopia);
        QVERIFY(aberta);
        QVERIFY(j.menu(MenuPrincipal::Declaracao)->menuAction()->isEnabled());
        // Once the restore window closes, the interaction mode is back to "Menu".
        QCOMPARE(programa->ModoInteracao, std::string("Menu"));
    }

    void declaracaoCriadaMostraPaineisArvoreEFichas() {
        teste::ProgramaNaJanela t;
        QVERIFY(t.exposta);
        auto& programa = t.programa;
        ui::JanelaPrincipal& j = *t.janela;

        int chave = 0;
        // The Nova dialog is replaced by a lambda that checks the Declaração menu is disabled
        // while a dialog runs. QVERIFY expands to a bare return, so it sits in an inner void
        // lambda; in the outer lambda, which returns ResultadoDialogo, it would not compile.
        j.defineDialogo(Comando::Nova, [&](ui::ContextoDialogo& c) {
            [&] { QVERIFY(!j.menu(MenuPrincipal::Declaracao)->menuAction()->isEnabled()); }();
            chave = insereDeclaracao(*c.programa.banco, kNome46, "1");
            CarregaPerfil(c.programa.DeclaracaoAberta, *c.programa.banco, chave);
            return ResultadoDialogo{true};
        });
        j.executa(Comando::Nova);
        QVERIFY(chave > 0);

        // The 14 stored digits 12345678000195 come out grouped as 12.345.678/0001-95, in both the
        // text and the tooltip.
        QCOMPARE(j.painel("lblCnpj")->text(), QString("12.345.678/0001-95"));
        QCOMPARE(j.painel("lblCnpj")->toolTip(), QString("12.345.678/0001-95"));
        QCOMPARE(j.painel("lblSituacao")->text(), QString::fromStdString(programa->AnoCalendario));
        // With 46 characters the panel shows a leading space, the first 45 characters and " ...",
        // while the tooltip keeps the full name.
        QCOMPARE(j.painel("lblRazao")->text(), QString::fromStdString(" " + kNome46.substr(0, 45) + " ..."));
        QCOMPARE(j.painel("lblRazao")->toolTip(), QString::fromStdString(kNome46));
        // QTRY_VERIFY polls, because the panel becomes visible only after the window processes its
        // pending events.
        QTRY_VERIFY(j.painel("lblRazao")->isVisible());
        // With a declaration open, buttons 3, 4, 5, 6 and 8 join the four that were already
        // enabled.
        QCOMPARE(teste::BotoesHabilitados(j), (QList<int>{2, 3, 4, 5, 6, 8, 10, 12, 14}));
        QVERIFY(j.acao(Comando::Fechar)->isEnabled());
        QCOMPARE(programa->ModoInteracao, std::string("Edicao"));

        // the bar: folder "Cadastro" open on its first form
        ui::BarraPastas* barra = j.barraPastas();
        QVERIFY(barra->isVisible() && barra->isEnabled());
        QCOMPARE(barra->botao(0)->text(), QString("Cadastro"));
        QCOMPARE(barra->botao(2)->text(), QString("Informações"));
        QVERIFY(!barra->botao(3)->isVisible());
        QCOMPARE(teste::NosDaArvore(barra->arvore(0)), (QStringList{"Dados Iniciais - F01", "Dados Cadastrais - F02",
                                                     "Dados do Representante e do Responsável pela Pessoa Jurídica - F03"}));
        QCOMPARE(j.areaFichas()->subWindowList().size(), 1);
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmDadContr"));
        // later folders' buttons stand below the open tree
        QVERIFY(barra->botao(1)->y() > barra->arvore(0)->geometry().bottom());

        // every control carries the name a person reads on it, for the accessibility bus
        QCOMPARE(barra->botao(0)->accessibleName(), QString("Cadastro"));
        QCOMPARE(barra->arvore(0)->accessibleName(), QString("Cadastro"));
        QCOMPARE(barra->botao(2)->accessibleName(), QString("Informações"));
        // Indexes with no button return null and are skipped; every existing button's accessible
        // name must equal its tooltip.
        for (int i = 0; i <= kIndiceMaximoBarra; ++i)
            if (auto* b = j.botaoBarra(i)) QCOMPARE(b->accessibleName(), b->toolTip());
        QCOMPARE(j.botaoBarra(10)->accessibleName(), QString("Transmitir declaração via Internet"));
        QCOMPARE(j.painel("lblCnpj")->accessibleName(), QString("12.345.678/0001-95"));
        QCOMPARE(j.painel("lblRazao")->accessibleDescription(), QString::fromStdString(kNome46));

        QTest::qWait(50);  // let the layout settle before a picture
        // Screenshots are taken only when VELT_CAPTURA is set and non-empty. This one inserts
        // "_cadastro" before ".png", and the later capture uses the name as given.
        if (const char* captura = std::getenv("VELT_CAPTURA"); captura && *captura)
            j.grab().save(QString(captura).replace(".png", "_cadastro.png"));

        // a click on a node opens its window with its help topic; one window at a time
        clica(barra->arvore(0), 1);
        QCOMPARE(j.areaFichas()->subWindowList().size(), 1);
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmDadPJ"));
        // Each form carries its own help topic number, which the help command later opens.
        QCOMPARE(j.topicoAtivo(), 5120);
        QMdiSubWindow* aberta = j.janelaFichaAberta();
        // Comparing the pointer shows the subwindow was kept, not closed and recreated.
        clica(barra->arvore(0), 1);  // the same node does not reload its form
        QCOMPARE(j.janelaFichaAberta(), aberta);

        // another folder: its tree lists the profile's forms (Refis included); the right button acts as the left
        QTest::mouseClick(barra->botao(2), Qt::LeftButton);
        QCOMPARE(barra->pastaVisivel(), 2);
        QCOMPARE(teste::NosDaArvore(barra->arvore(2)),
                 (QStringList{"Identificação e Rendimentos dos Sócios - F06", "Informações Gerais - F07",
                              "Compensações - F08", "Exigibilidade Suspensa - F09", "Refis - F10"}));
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmSocios"));
        // Row 4 is "Refis - F10". It is clicked with the right button and must open the same form
        // a left click would.
        clica(barra->arvore(2), 4, Qt::RightButton);
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmGenericoUmaColuna"));
        QCOMPARE(j.topicoAtivo(), 5174);
        QVERIFY(j.janelaFichaAberta()->windowTitle().contains("Refis"));

        if (const char* captura = std::getenv("VELT_CAPTURA"); captura && *captura) j.grab().save(captura);

        // help on the active form
        j.executa(Comando::Conteudo);
        QVERIFY(j.janelaAjuda());
        QCOMPARE(j.janelaAjuda()->topico(), 5174);
        // The help browser is placed on the anchor "t" followed by the active topic number.
        QCOMPARE(j.janelaAjuda()->navegador()->source().fragment(), QString("t5174"));
        j.janelaAjuda()->close();

        // a dialog command in the frame shows the declaration again where the user was
        j.defineDialogo(Comando::Sobre, [&](ui::ContextoDialogo& c) {
            [&] {
                QVERIFY(!j.barraPastas()->isVisible());
                QVERIFY(!j.painel("lblCnpj")->isVisible());
                QCOMPARE(c.programa.PerfilGuardado.In_Declaracao, chave);
            }();
            LimpaPerfil(c.programa.DeclaracaoAberta);
            return ResultadoDialogo{};
        });
        j.executa(Comando::Sobre);
        QCOMPARE(programa->DeclaracaoAberta.In_Declaracao, chave);
        QCOMPARE(barra->pastaVisivel(), 2);
        QCOMPARE(j.janelaFichaAberta()->objectName(), QString("frmGenericoUmaColuna"));

        // deleting the last declaration
        j.defineDialogo(Comando::Excluir, [&](ui::ContextoDialogo& c) {
            c.programa.banco->ExcluiDeclaracao(chave);
            LimpaPerfil(c.programa.DeclaracaoAberta);
            return ResultadoDialogo{};
        });
        j.executa(Comando::Excluir);
        QVERIFY(!j.acao(Comando::Abrir)->isEnabled());
        QVERIFY(!j.botaoBarra(3)->isEnabled());
        QVERIFY(!j.acao(Comando::Fechar)->isEnabled());
        QVERIFY(!barra->isVisible());
        QVERIFY(!j.painel("lblRazao")->isVisible());
        QVERIFY(j.areaFichas()->subWindowList().isEmpty());
    }

    void fecharRecusadoDuranteInclusao() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto programa = teste::iniciaEm(pasta, roteiro);
        ui::JanelaPrincipal j(*programa, &roteiro);
        j.show();
        const int chave = insereDeclaracao(*programa->banco, "ALFA LTDA");
        j.defineDialogo(Comando::Abrir, [&](ui::ContextoDialogo& c) {
            CarregaPerfil(c.programa.DeclaracaoAberta, *c.programa.banco, chave);
            return ResultadoDialogo{true};
        });
        // Run after the direct insert into the database and before the open command; the
        // transmission test does the same after writing a declaration.
        j.quadro().Carrega();
        j.executa(Comando::Abrir);
        QVERIFY(j.janelaFichaAberta());
        // While the open form's estadoEdicao property is "INCLUIR", closing the main window is
        // refused and it stays visible; "GRID" lets it close, and closing removes every form
        // subwindow.
        j.janelaFichaAberta()->widget()->setProperty("estadoEdicao", "INCLUIR");
        QVERIFY(!j.close());
        QVERIFY(j.isVisible());
        j.janelaFichaAberta()->widget()->setProperty("estadoEdicao", "GRID");
        QVERIFY(j.close());
        QVERIFY(j.areaFichas()->subWindowList().isEmpty());
    }

    void paginaDaKvbSemNavegadorAvisa() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto programa = teste::iniciaEm(pasta, roteiro);
        ui::JanelaPrincipal j(*programa, &roteiro);
        j.show();
        // the offscreen platform has no browser: the address cannot be opened
        j.executa(Comando::PaginaKVB);
        // Exactly one message is shown, and it begins with the fixed notice.
        QCOMPARE(roteiro.exibidas().size(), size_t(1));
        QVERIFY(QString::fromStdString(roteiro.exibidas()[0].texto).startsWith("Não foi possível abrir o endereço "));
    }

    void arquivoAbertoDeForaEhConferidoOuRecusado() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto programa = teste::iniciaEm(pasta, roteiro);
        ui::JanelaPrincipal j(*programa, &roteiro);
        // Each case pairs a file name with a fragment its message must contain. The .DEC name with
        // arbitrary content is rejected as invalid; the .txt name gets the notice about which file
        // types the program opens.
        const std::pair<const char*, const char*> casos[] = {
            {"11222333000181-TRELMORA-2008-ORIGI.DEC", "Arquivo inválido: "},
            {"notas.txt", "O VELT 2008 abre arquivos de declaração (.DEC) e cópias de segurança (.DBK): "},
        };
        for (const auto& [nome, esperado] : casos) {
            const auto arquivo = pasta.caminho() / nome;
            std::ofstream(arquivo) << "conteúdo qualquer\n";
            // Clearing the script before each case makes the message count per case rather than
            // cumulative.
            roteiro.limpa();
            ui::AbreArquivo(j, *programa, roteiro, arquivo);
            QCOMPARE(roteiro.exibidas().size(), size_t(1));
            QVERIFY2(roteiro.exibidas()[0].texto.find(esperado) != std::string::npos, nome);
            QVERIFY(roteiro.exibidas()[0].texto.find(arquivo.string()) != std::string::npos);
        }
    }

    void sobreMostraAVersaoDoPacote() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto programa = teste::iniciaEm(pasta, roteiro);
        // With no application version set, no package-version label is created.
        QCOMPARE(ui::JanelaSobre(nullptr, *programa).findChild<QLabel*>("lblVersaoPacote"), nullptr);
        // The version is set only around construction and reset right after, yet the label still
        // reads it; so the text is fixed when the window is built, and later code sees no version.
        QCoreApplication::setApplicationVersion("9.8.7");
        ui::JanelaSobre sobre(nullptr, *programa);
        QCoreApplication::setApplicationVersion({});
        auto* versao = sobre.findChild<QLabel*>("lblVersaoPacote");
        QVERIFY(versao);
        QCOMPARE(versao->text(), QString("Pacote velt2008 9.8.7"));
        // the version written into declaration files stays the program's own
        QCOMPARE(sobre.findChild<QLabel*>("lblVersao")->text().contains("1.00a"), true);
    }

    void ajudaTemUmaPaginaPorTopico() {
        // VELT_PRISTINO_DIR is a compile-time path. Each listed topic, 0 included, needs an anchor
        // name="tN" in the help page, and the page must not contain the whole word "lorem".
        QFile f(QString(VELT_PRISTINO_DIR) + "/VELT2008.html");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (int t : {0, 5100, 5001, 2003, 5110, 5120, 5130, 5140, 5142, 5155, 5160, 5170, 5172, 5174, 5180, 6007,
                      6010, 6011})
            QVERIFY2(html.contains(QString("name=\"t%1\"").arg(t)), qPrintable(QString::number(t)));
        QVERIFY(!html.contains(QRegularExpression("\\blorem\\b")));
    }
};

// QTEST_MAIN supplies main() with a QApplication. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TesteShellPrincipal)
#include "test_shell_principal.moc"
