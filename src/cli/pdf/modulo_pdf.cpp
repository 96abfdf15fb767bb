// velt2008-pdf.so: the Qt renderer of the command line's print commands, loaded
// only when a command prints, so that every other command starts without Qt.
// It carries its own copy of the renderer and exports the two entry points of
// modulo_pdf.hpp.
#include "modulo_pdf.hpp"

#include "print/renderizador.hpp"

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

// Qt's own notices ("XDG_RUNTIME_DIR not set", font fallbacks) are not the
// command's output; only its errors reach standard error.
void mensagemDoQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::cerr << texto.toStdString() << "\n";
}

// Fonts and printers need an application object; the command line draws without a screen.
std::unique_ptr<QGuiApplication> aplicacaoSemTela() {
    static int argc = 1;
    static char nome[] = "velt2008-cli";
    static char* argv[] = {nome, nullptr};
    if (QGuiApplication::instance()) return nullptr;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(mensagemDoQt);
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

extern "C" VELT_EXPORTA_PDF void velt_pdf_grava(const std::vector<velt::DocumentoImpresso>& documentos,
                                                const std::string& caminho) {
    const auto app = aplicacaoSemTela();
    std::error_code ec;
    if (!velt::ui::GravaPdf(documentos, caminho, ec)) throw velt::ui::FalhaPdf(caminho, ec);
}

extern "C" VELT_EXPORTA_PDF bool velt_pdf_imprime(const std::vector<velt::DocumentoImpresso>& documentos,
                                                  const std::string& impressora, std::string& erro) {
    const auto app = aplicacaoSemTela();
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(impressora));
    if (info.isNull()) {
        std::string instaladas;
        for (const QString& n : QPrinterInfo::availablePrinterNames())
            instaladas += (instaladas.empty() ? "" : ", ") + n.toStdString();
        erro = "Impressora não encontrada: " + impressora +
               (instaladas.empty() ? " (não há impressora instalada)." : " (impressoras: " + instaladas + ").");
        return false;
    }
    QPrinter q(info, QPrinter::HighResolution);
    q.setPageLayout(velt::ui::LayoutPagina());
    q.setCreator("VELT 2008");
    if (!documentos.empty()) q.setDocName(QString::fromStdString(documentos.front().titulo));
    if (!velt::ui::DesenhaDocumentos(q, documentos) || q.printerState() == QPrinter::Error) {
        erro = "Não foi possível imprimir na impressora " + impressora + ".";
        return false;
    }
    return true;
}
