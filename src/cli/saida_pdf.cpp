#include "saida_pdf.hpp"

#include "base/fim_programa.hpp"

#include <iostream>

#if VELT_PDF
#include "print/renderizador.hpp"

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>

#include <cstdlib>
#include <memory>
#endif

namespace velt::cli {

void DestinoImpressao::adiciona(CLI::App& cmd) {
    auto* arquivo = cmd.add_option("--pdf", pdf, "Arquivo PDF a gravar");
    cmd.add_option("--impressora", impressora, "Imprime na impressora do sistema com este nome (fila do CUPS)")
        ->excludes(arquivo);
}

void DestinoImpressao::confere() const {
    if (pdf.empty() && impressora.empty()) throw ErroDeUso("Informe --pdf ARQUIVO ou --impressora NOME.");
}

namespace {

#if VELT_PDF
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

int contaPaginas(const std::vector<DocumentoImpresso>& documentos) {
    int paginas = 0;
    for (const auto& d : documentos) paginas += static_cast<int>(d.paginas.size());
    return paginas;
}
#else
[[noreturn]] void semQt(const std::string& erro) {
    std::cerr << erro << "\n";
    throw FimDoPrograma(erro);
}
#endif

}  // namespace

int GravaPdfDaLinha(const std::vector<DocumentoImpresso>& documentos, const std::string& caminho) {
#if VELT_PDF
    const auto app = aplicacaoSemTela();
    std::error_code ec;
    if (!ui::GravaPdf(documentos, caminho, ec)) throw ui::FalhaPdf(caminho, ec);  // shown by the command's end
    return contaPaginas(documentos);
#else
    (void)documentos;
    (void)caminho;
    semQt("Esta versão do VELT 2008 não grava PDF (construída sem Qt).");
#endif
}

int ImprimeDaLinha(const std::vector<DocumentoImpresso>& documentos, const std::string& impressora) {
#if VELT_PDF
    const auto app = aplicacaoSemTela();
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(impressora));
    if (info.isNull()) {
        std::string instaladas;
        for (const QString& n : QPrinterInfo::availablePrinterNames())
            instaladas += (instaladas.empty() ? "" : ", ") + n.toStdString();
        const std::string erro = "Impressora não encontrada: " + impressora +
                                 (instaladas.empty() ? " (não há impressora instalada)." : " (impressoras: " + instaladas + ").");
        std::cerr << erro << "\n";
        throw FimDoPrograma(erro);
    }
    QPrinter q(info, QPrinter::HighResolution);
    q.setPageLayout(ui::LayoutPagina());
    q.setCreator("VELT 2008");
    if (!documentos.empty()) q.setDocName(QString::fromStdString(documentos.front().titulo));
    if (!ui::DesenhaDocumentos(q, documentos) || q.printerState() == QPrinter::Error) {
        const std::string erro = "Não foi possível imprimir na impressora " + impressora + ".";
        std::cerr << erro << "\n";
        throw FimDoPrograma(erro);
    }
    return contaPaginas(documentos);
#else
    (void)documentos;
    (void)impressora;
    semQt("Esta versão do VELT 2008 não imprime (construída sem Qt).");
#endif
}

int ConcluiImpressao(const OpcoesGlobais& g, const std::vector<DocumentoImpresso>& documentos,
                     const DestinoImpressao& destino, const Json& antes, const Json& depois) {
    const bool naImpressora = !destino.impressora.empty();
    const int paginas = naImpressora ? ImprimeDaLinha(documentos, destino.impressora)
                                     : GravaPdfDaLinha(documentos, destino.pdf);
    if (g.json) {
        Json d = antes;
        if (naImpressora) d["impressora"] = destino.impressora;
        else d["pdf"] = destino.pdf;
        d["paginas"] = paginas;
        d.update(depois);
        imprimeJson(d);
    } else {
        std::cout << (naImpressora ? destino.impressora : destino.pdf) << "\n";
    }
    return CodigoSaida::Concluido;
}

}  // namespace velt::cli
