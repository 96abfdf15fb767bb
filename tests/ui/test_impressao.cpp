// Window tests of printing: the declaration print dialog's choices and the
// progress window running a job by itself.
#include "construtor_declaracao.hpp"
#include "apoio_testes.hpp"
#include "print/dialogos_impressao.hpp"
#include "print/janela_impressao.hpp"
#include "print/renderizador.hpp"
#include "base/arquivo_atomico.hpp"
#include "shell/aplicacao.hpp"
#include "shell/janela_principal.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"

#include "apoio_janelas.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QToolBar>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velt;

namespace {

// Tests the printing windows: the declaration print dialog's selection rules, opening that dialog
// from the main window's command, the progress window running a print job until it finishes or is
// cancelled, PDF writing under a file size limit, text drawing compared with Qt's own layout, and
// the preview with PDF saving when no printer exists. Each test starts a program in a temporary
// folder with a scripted interaction, and the test reads the messages that would have been shown
// from it afterwards. insere adds a declaration row that has only a CNPJ and a company name.
void insere(Banco& b, const std::string& cnpj, const std::string& nome) {
    teste::InsereDeclaracao(b, {{"Nu_CNPJ", cnpj}, {"No_Nome_Empresarial", nome}});
}

}  // namespace

// QTEST_MAIN runs each private slot as a separate test case, in the order they are declared.
class TesteImpressao : public QObject {
    Q_OBJECT
private slots:
    void escolhaDeDeclaracoesEPastas() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        insere(*p->banco, "11222333000181", "EMPRESA A");
        insere(*p->banco, "11444777000161", "EMPRESA B");
        ui::DialogoImprimirDecla d(*p, roteiro);
        d.show();
        // With no row selected, OK stays disabled and the complete-print box is checked but cannot
        // be changed.
        QVERIFY(!d.ok()->isEnabled());
        QVERIFY(d.completa()->isChecked() && !d.completa()->isEnabled());
        d.grade()->selectRow(0);
        QVERIFY(d.ok()->isEnabled() && d.completa()->isEnabled() && d.completa()->isChecked());
        d.grade()->selectRow(1);
        // Selecting a second row adds to the selection, and with two declarations only a complete
        // print is offered, so the folder list stays hidden.
        QCOMPARE(d.selecionadas().size(), size_t{2});
        QVERIFY(!d.completa()->isEnabled() && d.completa()->isChecked());
        QVERIFY(!d.pastas()->isVisible());
        d.grade()->selectRow(1);  // toggles it off again
        QVERIFY(d.completa()->isEnabled() && d.completa()->isChecked());

        // Unchecking the complete print shows the folder list, and OK then needs at least one
        // folder selected.
        d.completa()->setChecked(false);
        QVERIFY(d.pastas()->isVisible() && d.pastas()->isEnabled());
        QCOMPARE(d.pastas()->count(), 3);
        QCOMPARE(d.pastas()->item(0)->text(), QString("Cadastro"));
        QCOMPARE(d.pastas()->item(2)->text(), QString::fromUtf8("Informações"));
        QVERIFY(!d.ok()->isEnabled());
        d.pastas()->item(2)->setSelected(true);
        // The folders are selected in reverse order, but the request lists them in list order:
        // Cadastro, then Informações.
        d.pastas()->item(0)->setSelected(true);
        QVERIFY(d.ok()->isEnabled());
        // The screenshot is only for looking at; nothing checks it.
        d.grab().save("/tmp/impr_frmImprimir_Decla.png");
        const PedidoImpressao pedido = d.pedido();
        QVERIFY(!pedido.ImpressaoDeclaracaoCompleta);
        QCOMPARE(pedido.PastasImpressao, (std::vector<std::string>{"Cadastro", "Informações"}));
        // Cancelling must not leave any rows in TabImpress.
        d.findChild<QPushButton*>("cmdCancelar")->click();
        QVERIFY(p->banco->consulta("SELECT * FROM TabImpress").vazio());
    }

    void menuDeclaracaoAbreASelecao() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        insere(*p->banco, "11222333000181", "EMPRESA A");
        ui::JanelaPrincipal j(*p, &roteiro);
        j.show();
        QString aberta;
        // executa blocks inside the modal dialog's event loop, so a timer set before the call
        // catches the active modal widget and cancels it.
        QTimer::singleShot(50, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                aberta = w->objectName();
                w->findChild<QPushButton*>("cmdCancelar")->click();
            }
        });
        j.executa(Comando::ImprimirDeclaracao);
        QCOMPARE(aberta, QString("frmImprimir_Decla"));
        // No message box should appear on the way to the dialog.
        QVERIFY(roteiro.exibidas().empty());
    }

    void janelaRodaOTrabalhoEFecha() {
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        insere(*p->banco, "11222333000181", "EMPRESA A");
        PedidoImpressao pedido;
        pedido.ImpressaoDeclaracaoCompleta = true;
        pedido.DeclaracoesImpressao = {1};
        ui::JanelaImpressao j("frmMsgImpressao", "Imprimir Declaração", 10,
                              [&](Impressora& imp) { ImpressaoFichas(*p, imp, p->DeclaracaoAberta).ImprimeDeclaracoes(pedido); }, roteiro);
        // exec returns Accepted when the job finishes by itself, and one complete declaration
        // fills at least three pages.
        QCOMPARE(j.exec(), int(QDialog::Accepted));
        QCOMPARE(j.documentos().size(), size_t{1});
        QVERIFY(j.documentos()[0].paginas.size() >= 3);
        QVERIFY(!j.cancelada());
    }

    // A PDF is written whole or not at all: under a size limit smaller than the
    // file the write fails as a full disk and the file of the same name stays.
    void pdfGravadoInteiroOuNada() {
        teste::PastaTemporaria pasta(false);
        const std::string arquivo = pasta.arquivo("saida.pdf");
        DocumentoImpresso doc;
        doc.titulo = "Teste";
        doc.largura = 80;
        doc.altura = 66;
        doc.paginas.resize(2);
        const std::vector<DocumentoImpresso> docs{doc};
        std::error_code ec;
        QVERIFY(ui::GravaPdf(docs, arquivo, ec));
        const auto le = [&] {
            std::ifstream in(arquivo, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string antes = le();
        QVERIFY(antes.starts_with("%PDF"));
        // Only the forked child gets the 512-byte limit. Ignoring SIGXFSZ makes a write past the
        // limit fail with an error instead of killing the child.
        const pid_t filho = fork();
        if (filho == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit lim{512, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &lim);
            std::error_code e;
            const bool gravou = ui::GravaPdf(docs, arquivo, e);
            // The exit status is 0 only if the write failed and the error counts as a full disk.
            // _exit skips the parent's exit handlers inside the child.
            _exit(!gravou && ErroDiscoCheio(e) ? 0 : 1);
        }
        int estado = 0;
        waitpid(filho, &estado, 0);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(WEXITSTATUS(estado), 0);
        // The earlier file must be intact, and the failed write must leave no '.tmp' sibling
        // behind.
        QCOMPARE(le(), antes);
        QVERIFY(!std::filesystem::exists(arquivo + ".tmp"));
    }

    // Texts of the fixed-pitch font are set from its glyph table; on a 1200 dpi
    // image each one looks exactly as the painter's own layout draws it, and so do
    // those that need the layout (a combining mark, a character the font lacks, a
    // kerned proportional font).
    void textosDesenhadosComoOLayout() {
        // Each case names a text, a font family, a point size, bold, and whether the text is
        // right-aligned to its column width.
        struct Caso {
            const char* texto;
            const char* familia;
            int tamanho;
            bool negrito, aDireita;
        };
        const Caso casos[] = {
            {"Situação da Declaração: 1.620,00 (R$) ÇÃÕ ª º § ½ € –", "Courier New", 9, false, false},
            {"DADOS DO RESPONSÁVEL PELO PREENCHIMENTO", "Courier New", 11, true, false},
            {"99.999.999.999,99", "Courier New", 9, false, true},
            {"VELT 2008 Pag.10", "Courier New", 8, false, true},
            {"Cafe\u0301 com marca combinante", "Courier New", 9, false, false},
            {"Caractere ausente da fonte: \u2118 \u0237", "Courier New", 9, false, false},
            {"Outra escrita: \u4e2d\u6587", "Courier New", 9, false, false},
            {"AVATAR Tábua WAVE To", "Arial", 10, false, false},
        };
        for (const auto& c : casos) {
            // The text starts at column 2.3 and height 0.4. At 100 px per column and 200 px per
            // unit that gives x = 230 px, and the baseline sits at 80 px plus the font ascent.
            TextoImpresso t{2.3, 0.4, c.texto, {c.familia, c.tamanho, c.negrito}, c.aDireita};
            PaginaImpressa pagina;
            pagina.textos = {t};
            // 47244 dots per metre is 1200 per inch, so 100 px is a twelfth of an inch per column
            // and 200 px a sixth of an inch per unit.
            const double pxColuna = 100, pxUnidade = 200;  // 1200 dpi
            auto imagem = [] {
                QImage i(7000, 400, QImage::Format_RGB32);
                i.setDotsPerMeterX(47244);
                i.setDotsPerMeterY(47244);
                i.fill(Qt::white);
                return i;
            };
            QImage nossa = imagem(), layout = imagem();
            {
                QPainter g(&nossa);
                ui::DesenhaPagina(g, pagina, pxColuna, pxUnidade);
            }
            {
                QPainter g(&layout);
                QFont f;
                const QString familia(c.familia);
                // The fallback families keep the reference font matching the one DesenhaPagina
                // picks on systems without Courier New or Arial.
                f.setFamilies({familia, familia == "Arial" ? "Liberation Sans" : "Liberation Mono"});
                f.setStyleHint(QFont::TypeWriter);
                f.setPointSizeF(c.tamanho);
                f.setBold(c.negrito);
                g.setFont(f);
                const QFontMetricsF m(f, &layout);
                const QString s = QString::fromStdString(t.texto);
                double x = t.coluna * pxColuna;
                // For right alignment the reference moves right by the width LarguraTexto gives
                // the text in columns, minus the text's real advance, so the right edges line up.
                if (t.aDireita) x += LarguraTexto(t.texto, c.tamanho) * pxColuna - m.horizontalAdvance(s);
                g.drawText(QPointF(x, t.altura * pxUnidade + m.ascent()), s);
            }
            QVERIFY2(nossa == layout, c.texto);
            // Comparing against a blank image stops two empty drawings from passing as equal.
            QVERIFY2(nossa != imagem(), c.texto);
        }
    }

    // Without a printer: one information that the preview follows, the preview in
    // Portuguese, and "Salvar em PDF" proposing the document's name and adding ".pdf".
    void semImpressoraPreviaESalvarEmPdf() {
        // The path under test runs only when no printer is installed.
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("há impressora instalada");
        // Loads Qt's own translations so that the preview toolbar and the file dialog show
        // Portuguese, which the last checks read.
        ui::CarregaTraducoesQt(*qobject_cast<QApplication*>(QApplication::instance()));
        teste::PastaTemporaria pasta;
        teste::InteracaoRoteirizada roteiro;
        auto p = teste::iniciaEm(pasta, roteiro);
        DocumentoImpresso doc;
        doc.titulo = "Relatório de Pendências";
        doc.largura = 80;
        doc.altura = 66;
        doc.paginas.resize(1);
        const std::string destino = pasta.arquivo("relatorio");
        QString proposto, zoom, escolhido;
        QStringList acoes;
        // The handler runs when a widget with this object name appears, and dereferencing the
        // result tells whether it ran. The save dialog is watched from inside the preview because
        // it only opens from there.
        auto previa = teste::quandoAparecer("dlgPreviaImpressao", [&](QWidget* v) {
            for (auto* c : v->findChildren<QComboBox*>())
                if (c->isEditable()) zoom = c->lineEdit()->text();
            for (auto* a : v->findChild<QToolBar*>()->actions()) acoes << a->text();
            auto salvar = teste::quandoAparecer("dlgSalvarPdf", [&](QWidget* w) {
                auto* f = qobject_cast<QFileDialog*>(w);
                proposto = f->selectedFiles().value(0);
                f->setDirectory(QString::fromStdString(pasta.caminho().string()));
                f->findChild<QLineEdit*>("fileNameEdit")->setText("relatorio");  // typed without ".pdf"
                escolhido = f->selectedFiles().value(0);
                QMetaObject::invokeMethod(f, "accept");
            });
            v->findChild<QAction*>("actSalvarPdf")->trigger();
            QVERIFY(*salvar);
            // Rejecting the preview lets MostraPreviaImpressao return.
            qobject_cast<QDialog*>(v)->reject();
        });
        ui::MostraPreviaImpressao(nullptr, *p, roteiro, {doc}, "Não há impressora instalada.");
        QVERIFY(*previa);
        // The missing-printer notice is shown once, as an information box with only OK, and its
        // text also points to "Salvar em PDF".
        QCOMPARE(roteiro.exibidas().size(), size_t{1});
        QCOMPARE(roteiro.exibidas()[0].botoes, Botoes::OkInformacao);
        QVERIFY(roteiro.textos()[0].starts_with("Não há impressora instalada."));
        QVERIFY(roteiro.textos()[0].find("Salvar em PDF") != std::string::npos);
        // The proposed name is the document title plus ".pdf"; the saved file gains ".pdf" even
        // though it was typed without one.
        QCOMPARE(QFileInfo(proposto).fileName(), QString("Relatório de Pendências.pdf"));
        QVERIFY2(std::filesystem::exists(destino + ".pdf"), qPrintable(escolhido));
        QVERIFY(!zoom.isEmpty() && !zoom.contains('.'));
        QVERIFY2(acoes.contains("Próxima página"), qPrintable(acoes.join('|')));
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QString("Pasta"));
        // A name that already ends in ".PDF", in any case, is left unchanged.
        QCOMPARE(ui::NomePdf("a.PDF"), QString("a.PDF"));
    }

    void cancelarParaOTrabalho() {
        teste::InteracaoRoteirizada roteiro;
        int passos = 0;
        // The job lambda is built before the window exists, so it reaches the window through this
        // pointer, which is set just before exec.
        ui::JanelaImpressao* janela = nullptr;
        ui::JanelaImpressao j(
            "frmImprimir", "Impressão de Pendências", 10,
            [&](Impressora& imp) {
                imp.IniciaDocumento("t");
                // The cap of 1000 lines keeps the loop finite if the cancel is never seen.
                while (!imp.Cancelado() && passos < 1000) {
                    imp.Linha("linha");
                    // The click happens on the third line, and ProcessaEventos lets the window
                    // handle it. passos ending at 3 shows that Cancelado turned true before a
                    // fourth line.
                    if (++passos == 3) janela->findChild<QPushButton*>("cmdCancelar")->click();
                    imp.ProcessaEventos();
                }
                imp.FimDocumento();
            },
            roteiro);
        janela = &j;
        j.exec();
        QVERIFY(j.cancelada());
        QCOMPARE(passos, 3);
    }
};

// QTEST_MAIN creates the QApplication and runs every slot of TesteImpressao.
QTEST_MAIN(TesteImpressao)
#include "test_impressao.moc"
