#include "saida_pdf.hpp"

#include "base/fim_programa.hpp"

#include <iostream>

#if VELT_PDF
#include "print/renderizador.hpp"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdlib>
#include <iostream>
#include <memory>
#endif

namespace velt::cli {

#if VELT_PDF
namespace {
// Qt's own notices ("XDG_RUNTIME_DIR not set", font fallbacks) are not the
// command's output; only its errors reach standard error.
void mensagemDoQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::cerr << texto.toStdString() << "\n";
}
}  // namespace
#endif

int GravaPdfDaLinha(const std::vector<DocumentoImpresso>& documentos, const std::string& caminho) {
#if VELT_PDF
    int paginas = 0;
    for (const auto& d : documentos) paginas += static_cast<int>(d.paginas.size());
    // fonts need an application object; the command line draws without a screen
    std::unique_ptr<QGuiApplication> app;
    int argc = 1;
    char nome[] = "velt2008-cli";
    char* argv[] = {nome, nullptr};
    if (!QGuiApplication::instance()) {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qInstallMessageHandler(mensagemDoQt);
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    std::error_code ec;
    if (!ui::GravaPdf(documentos, caminho, ec)) throw ui::FalhaPdf(caminho, ec);  // shown by the command's end
    return paginas;
#else
    (void)documentos;
    (void)caminho;
    const std::string erro = "Esta versão do VELT 2008 não grava PDF (construída sem Qt).";
    std::cerr << erro << "\n";
    throw FimDoPrograma(erro);
#endif
}

int ConcluiPdf(const OpcoesGlobais& g, const std::vector<DocumentoImpresso>& documentos, const std::string& caminho,
               const Json& antes, const Json& depois) {
    const int paginas = GravaPdfDaLinha(documentos, caminho);
    if (g.json) {
        Json d = antes;
        d["pdf"] = caminho;
        d["paginas"] = paginas;
        d.update(depois);
        imprimeJson(d);
    } else {
        std::cout << caminho << "\n";
    }
    return CodigoSaida::Concluido;
}

}  // namespace velt::cli
