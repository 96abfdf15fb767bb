/*
 * Runs a print job inside a small modal window and then shows its pages in a print preview.
 * JanelaImpressao owns a Ponte, which routes the job's messages to the program's interaction and
 * reports the window's cancel flag, and an Impressora built on that Ponte. The job starts from a
 * timer the first time the window is shown, and the window closes itself when the job ends.
 * ImprimeFichas and ImprimeRelatorio create the window, run it with exec, and hand its documents
 * to MostraPreviaImpressao only when the job was not cancelled.
 */
#include "print/janela_impressao.hpp"

#include "print/relatorios.hpp"
#include "print/renderizador.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "store/mensagens.hpp"
#include "store/trata_erro.hpp"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace velt::ui {

// The job's road to the user: messages go to the program's interaction,
// "cancel" is the window's button, events run between steps.
class JanelaImpressao::Ponte : public Interacao {
public:
    // `cancelada` is held by reference, so each call to cancelado() reads the window's flag as it
    // is at that moment.
    Ponte(Interacao& ui, const bool& cancelada) : ui_(ui), cancelada_(cancelada) {}
    int exibe(const Mensagem& m) override { return ui_.exibe(m); }
    bool cancelado() override { return cancelada_; }
    // Lets a click on "&Cancelar" reach the window while the job runs, so the flag can change
    // between steps.
    void processaEventos() override { QApplication::processEvents(); }
    void ocupado(bool sim) override { ui_.ocupado(sim); }

private:
    Interacao& ui_;
    const bool& cancelada_;
};

// `atraso` only delays the job's start. The window has a title bar without the platform's close
// button, so the job can only be stopped through reject() or the cancel button.
JanelaImpressao::JanelaImpressao(const QString& nome, const QString& titulo, int atraso, Trabalho trabalho,
                                 Interacao& ui, QWidget* pai)
    : QDialog(pai), trabalho_(std::move(trabalho)), atraso_(atraso) {
    setObjectName(nome);
    setWindowTitle(titulo);
    setAccessibleName(titulo);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ponte_ = std::make_unique<Ponte>(ui, cancelada_);
    // ponte_ is declared before impressora_, so it is built first and destroyed last, and the
    // pointer given to Impressora stays valid for the printer's whole life.
    impressora_ = std::make_unique<Impressora>(ponte_.get());
    auto* l = new QVBoxLayout(this);
    auto* rotulo = new QLabel("Imprimindo...", this);
    rotulo->setObjectName("Label1");
    rotulo->setAccessibleName("Imprimindo...");
    l->addWidget(rotulo, 0, Qt::AlignCenter);
    cancelar_ = new QPushButton("&Cancelar", this);
    cancelar_->setObjectName("cmdCancelar");
    cancelar_->setAccessibleName("Cancelar");
    cancelar_->setDefault(true);
    cancelar_->setCursor(Qt::ArrowCursor);
    // The button only raises the flag; the job sees it the next time it asks Ponte::cancelado().
    connect(cancelar_, &QPushButton::clicked, this, [this] { cancelada_ = true; });
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cancelar_);
    b->addStretch();
    l->addLayout(b);
    setCursor(Qt::WaitCursor);
    setMinimumWidth(280);
}

JanelaImpressao::~JanelaImpressao() = default;

const std::vector<DocumentoImpresso>& JanelaImpressao::documentos() const { return impressora_->documentos(); }

void JanelaImpressao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Guards against a second show restarting the job.
    if (iniciada_) return;
    iniciada_ = true;
    // The timer lets the window paint its label before the job takes over the event loop.
    QTimer::singleShot(atraso_, this, &JanelaImpressao::executa);
}

void JanelaImpressao::reject() {
    // While the job is still running, Esc only asks it to stop; the window closes on its own once
    // the job returns.
    if (terminada_) QDialog::reject();
    else cancelada_ = true;
}

void JanelaImpressao::executa() {
    // Processes pending events so the window is drawn before the job starts.
    QApplication::processEvents();
    try {
        trabalho_(*impressora_);
    } catch (const std::exception& e) {
        terminada_ = true;
        unsetCursor();
        // An exception from the job is shown as an error message. The window still closes through
        // accept(), and cancelada() stays false, so the callers go on to the preview with whatever
        // pages were made.
        ponte_->exibe(Mensagem{{}, e.what(), Botoes::OkErro, "Atenção!"});
    }
    terminada_ = true;
    unsetCursor();
    accept();
}

void ImprimeFichas(QWidget* pai, Programa& p, Interacao& ui, const PedidoImpressao& pedido) {
    JanelaImpressao j("frmMsgImpressao", QString::fromStdString(TituloJanelaImpressao(pedido)), 100,
                      [&](Impressora& imp) { ImpressaoFichas(p, imp, p.DeclaracaoAberta).ImprimeDeclaracoes(pedido); }, ui, pai);
    // exec() returns once executa() has called accept().
    j.exec();
    // The documents still belong to `j`, which is alive until this function returns, so the
    // preview can refer to them directly.
    if (!j.cancelada()) MostraPreviaImpressao(pai, p, ui, j.documentos(), "Não existe impressora instalada.");
}

// Example: kind 4 gives "Impressão do Recibo", and kind 0 gives "Impressão".
std::string TituloImpressao(int tipo) {
    if (tipo == kImpressaoPendencias || tipo == kImpressaoErrosImportacao) return "Impressão de Pendências";
    if (tipo == kImpressaoRecibo || tipo == kImpressaoReciboUnidade) return "Impressão do Recibo";
    return "Impressão";
}

void ImprimeRelatorio(QWidget* pai, Programa& p, Interacao& ui, int tipo, const PerfilDeclaracao* perfil) {
    // When `perfil` is null, the report is about the open declaration.
    const PerfilDeclaracao& sobre = perfil ? *perfil : p.DeclaracaoAberta;
    JanelaImpressao j(
        "frmImprimir", QString::fromStdString(TituloImpressao(tipo)), 200,
        [&](Impressora& imp) {
            if (tipo == kImpressaoPendencias) ImprimeRelatorioPendencias(imp, p, p.DeclaracaoAberta);
            else if (tipo == kImpressaoErrosImportacao) ImprimeErrosImportacao(imp, p, sobre);
        },
        ui, pai);
    j.exec();
    if (j.cancelada()) return;
    std::string semImpressora = "Não há impressora instalada.";
    // Only the import-errors report takes its no-printer text from the program's message table.
    if (tipo == kImpressaoErrosImportacao) semImpressora = p.mensagens->TextoMensagem(msg::SemImpressora);
    MostraPreviaImpressao(pai, p, ui, j.documentos(), semImpressora);
}

QString NomePdf(const QString& escolhido) {
    // Examples: "recibo" becomes "recibo.pdf"; "a.PDF" stays as it is, because the check ignores
    // case; an empty name stays empty.
    if (escolhido.isEmpty() || escolhido.endsWith(".pdf", Qt::CaseInsensitive)) return escolhido;
    return escolhido + ".pdf";
}

QString PdfProposto(const std::string& titulo) {
    QString nome = QString::fromStdString(titulo).trimmed();
    // Each run of characters that file names cannot hold becomes one hyphen. Example: "Recibo:
    // 2008/A" becomes "Recibo- 2008-A".
    nome.replace(QRegularExpression(R"([/\\:*?"<>|]+)"), "-");
    if (nome.isEmpty()) nome = "VELT 2008";
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is unknown or does not exist.
    if (pasta.isEmpty() || !QDir(pasta).exists()) pasta = QDir::homePath();
    return QDir(pasta).filePath(nome + ".pdf");
}

namespace {

// Qt writes the preview's zoom with a decimal point ("40.3%"); shown with a comma.
void ZoomComVirgula(QPrintPreviewDialog& previa) {
    // Every editable combo box in the preview is treated this way, not only the zoom box.
    for (auto* zoom : previa.findChildren<QComboBox*>()) {
        if (!zoom->isEditable() || !zoom->lineEdit()) continue;
        QLineEdit* texto = zoom->lineEdit();
        auto ajusta = [zoom, texto](const QString& t) {
            // the list's own items stay as Qt reads them back
            if (!t.contains('.') || zoom->findText(t) >= 0) return;
            // Blocks the line edit's signals so that replacing the text does not call this lambda
            // again.
            const QSignalBlocker bloqueio(texto);
            texto->setText(QString(t).replace('.', ','));
        };
        QObject::connect(texto, &QLineEdit::textChanged, texto, ajusta);
        // Adjusts the text already shown, before any change arrives.
        ajusta(texto->text());
    }
}

}  // namespace

void MostraPreviaImpressao(QWidget* pai, Programa& p, Interacao& ui, const std::vector<DocumentoImpresso>& documentos,
                           const std::string& semImpressora) {
    // With no documents, nothing is shown at all, not even the no-printer notice.
    if (documentos.empty()) return;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageLayout(LayoutPagina());
    impressora.setDocName(QString::fromStdString(documentos.front().titulo));
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // without a printer the pages can still be kept as PDF: one notice, then the preview
        ui.exibe(Mensagem{{}, semImpressora + "\n\n" + kPreviaSemImpressora, Botoes::OkInformacao, " VELT 2008"});
        // With no printer installed, the preview draws into PDF output so it can still open.
        impressora.setOutputFormat(QPrinter::PdfFormat);
    }
    QPrintPreviewDialog previa(&impressora, pai);
    previa.setObjectName("dlgPreviaImpressao");
    previa.setWindowTitle(QString::fromStdString(documentos.front().titulo));
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&documentos](QPrinter* p) { DesenhaDocumentos(*p, documentos); });
    auto* pdf = new QAction("Salvar em PDF", &previa);
    pdf->setObjectName("actSalvarPdf");
    QObject::connect(pdf, &QAction::triggered, &previa, [&] {
        QFileDialog escolha(&previa, "Salvar em PDF");
        escolha.setObjectName("dlgSalvarPdf");
        escolha.setAcceptMode(QFileDialog::AcceptSave);
        escolha.setNameFilter("PDF (*.pdf)");
        escolha.setDefaultSuffix("pdf");
        const QString proposto = PdfProposto(documentos.front().titulo);
        // The dialog opens in the proposed file's folder, with its name already filled in.
        escolha.setDirectory(QFileInfo(proposto).absolutePath());
        escolha.selectFile(QFileInfo(proposto).fileName());
        if (escolha.exec() != QDialog::Accepted || escolha.selectedFiles().isEmpty()) return;
        const QString arquivo = NomePdf(escolha.selectedFiles().front());
        std::error_code ec;
        // GravaPdf draws its own copy of the pages. On failure, the message shows FalhaPdf's text,
        // which names the file.
        if (!GravaPdf(documentos, arquivo.toStdString(), ec))
            ui.exibe(Mensagem{{}, TextoDaFalha(*p.mensagens, FalhaPdf(arquivo.toStdString(), ec)), Botoes::OkErro,
                              "Atenção!"});
    });
    // The action is added only when the preview has a toolbar to hold it.
    if (auto* barra = previa.findChild<QToolBar*>()) {
        barra->addSeparator();
        barra->addAction(pdf);
    }
    ZoomComVirgula(previa);
    previa.exec();
}

}  // namespace velt::ui
