#include "print/renderizador.hpp"

#include "base/arquivo_atomico.hpp"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>

namespace velt::ui {

namespace {

// The families of plataforma.md: each described family and its metric-compatible stand-in.
QFont fonteDe(const FonteImpressao& f) {
    QFont q;
    if (f.familia == "Courier New") q.setFamilies({"Courier New", "Liberation Mono"});
    else if (f.familia == "Arial") q.setFamilies({"Arial", "Liberation Sans"});
    else if (f.familia == "Times New Roman") q.setFamilies({"Times New Roman", "Liberation Serif"});
    else q.setFamily(QString::fromStdString(f.familia));
    q.setStyleHint(QFont::TypeWriter);
    q.setPointSizeF(f.tamanho);
    q.setBold(f.negrito);
    return q;
}

void desenhaPagina(QPainter& g, const PaginaImpressa& p, double pxColuna, double pxUnidade) {
    for (const auto& r : p.reguas) {
        const double y = r.altura * pxUnidade;
        g.drawLine(QPointF(r.de * pxColuna, y), QPointF(r.ate * pxColuna, y));
    }
    for (const auto& s : p.segmentos) {
        QPen caneta(Qt::black, s.espessura * g.device()->logicalDpiY() / 72.0,
                    s.tracejado ? Qt::DashLine : Qt::SolidLine);
        g.save();
        g.setPen(caneta);
        g.drawLine(QPointF(s.x1 * pxColuna, s.y1 * pxUnidade), QPointF(s.x2 * pxColuna, s.y2 * pxUnidade));
        g.restore();
    }
    for (const auto& t : p.textos) {
        const QFont f = fonteDe(t.fonte);
        g.setFont(f);
        const QFontMetricsF m(f, g.device());
        const QString s = QString::fromStdString(t.texto);
        double x = t.coluna * pxColuna;
        // a right-aligned text keeps its right end whatever the device's font width
        if (t.aDireita) x += LarguraTexto(t.texto, t.fonte.tamanho) * pxColuna - m.horizontalAdvance(s);
        g.drawText(QPointF(x, t.altura * pxUnidade + m.ascent()), s);
    }
}

}  // namespace

QPageLayout LayoutPagina() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                       QPageLayout::Inch);
}

bool DesenhaDocumentos(QPagedPaintDevice& dispositivo, const std::vector<DocumentoImpresso>& documentos) {
    QPainter g;
    if (!g.begin(&dispositivo)) return false;
    const double dpiX = dispositivo.logicalDpiX(), dpiY = dispositivo.logicalDpiY();
    bool primeira = true;
    for (const auto& d : documentos) {
        // shrink a description wider or taller than the device's printable area
        const double escala = std::min({1.0, dispositivo.width() / (d.largura * dpiX / 12.0),
                                        dispositivo.height() / (d.altura * dpiY / 6.0)});
        for (const auto& p : d.paginas) {
            if (!primeira && !dispositivo.newPage()) return false;
            primeira = false;
            g.save();
            g.scale(escala, escala);
            g.setPen(QPen(Qt::black, std::max(2.0, dpiX / 144.0)));
            desenhaPagina(g, p, dpiX / 12.0, dpiY / 6.0);
            g.restore();
        }
    }
    return g.end();
}

bool GravaPdf(const std::vector<DocumentoImpresso>& documentos, const std::string& caminho, std::error_code& ec) {
    // Drawn in memory and written whole: a failure never leaves a cut file nor
    // destroys the file of the same name.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    bool desenhado = false;
    {
        QPdfWriter pdf(&bytes);
        pdf.setResolution(1200);
        pdf.setPageLayout(LayoutPagina());
        pdf.setCreator("VELT 2008");
        if (!documentos.empty()) pdf.setTitle(QString::fromStdString(documentos.front().titulo));
        if (documentos.empty()) {
            QPainter vazio;  // one blank page
            desenhado = vazio.begin(&pdf) && vazio.end();
        } else {
            desenhado = DesenhaDocumentos(pdf, documentos);
        }
    }
    if (!desenhado || bytes.data().isEmpty()) {
        ec = std::make_error_code(std::errc::io_error);
        return false;
    }
    GravaArquivoAtomico(caminho, std::string_view(bytes.data().constData(), static_cast<size_t>(bytes.data().size())),
                        ec);
    return !ec;
}

std::system_error FalhaPdf(const std::string& caminho, const std::error_code& ec) {
    return std::system_error(ec, "Não foi possível gravar o arquivo " + caminho);
}

}  // namespace velt::ui
