#include "print/renderizador.hpp"

#include "base/arquivo_atomico.hpp"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <deque>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// A style resolved once for the device: its font, the glyph table of a
// fixed-pitch font and its metrics. Texts of a fixed-pitch font are set from the
// glyph table and its advances; other texts go through the painter's layout.
struct Estilo {
    FonteImpressao chave;
    QFont fonte;
    QRawFont glifos;
    QFontMetricsF medidas;
};

class Estilos {
public:
    explicit Estilos(QPaintDevice* dispositivo) : dispositivo_(dispositivo) {}
    const Estilo& de(const FonteImpressao& f) {
        for (const auto& e : estilos_)
            if (e.chave == f) return e;
        const QFont fonte(fonteDe(f), dispositivo_);
        // a proportional font is kerned by the layout: only fixed-pitch ones are set from the table
        estilos_.push_back({f, fonte, QFontInfo(fonte).fixedPitch() ? QRawFont::fromFont(fonte) : QRawFont(),
                            QFontMetricsF(fonte, dispositivo_)});
        return estilos_.back();
    }

private:
    QPaintDevice* dispositivo_;
    std::deque<Estilo> estilos_;
};

// Latin text without controls, invisible marks nor combining marks: one glyph
// per character, placed by its advance, as the layout would place it.
bool textoSimples(const QString& s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        const bool simples = (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x300 && u != 0xAD) ||
                             (u >= 0x2010 && u <= 0x2027) || (u >= 0x2030 && u <= 0x203A) ||
                             (u >= 0x20A0 && u < 0x20D0) || (u >= 0x2100 && u < 0x2150);
        if (!simples) return false;
    }
    return true;
}

// The text as a run of the style's glyphs; empty when a character is missing
// from the font (the painter then picks a fallback font).
QGlyphRun corrida(const Estilo& e, const QString& s) {
    QGlyphRun r;
    if (!e.glifos.isValid() || !textoSimples(s)) return r;
    QList<quint32> indices(s.size());
    int n = static_cast<int>(indices.size());
    if (!e.glifos.glyphIndexesForChars(s.constData(), static_cast<int>(s.size()), indices.data(), &n)) return r;
    indices.resize(n);
    if (indices.contains(0u)) return r;
    QList<QPointF> posicoes(n);
    if (!e.glifos.advancesForGlyphIndexes(indices.constData(), posicoes.data(), n)) return r;
    double x = 0;
    for (auto& p : posicoes) {
        const double avanco = p.x();
        p = QPointF(x, 0);
        x += avanco;
    }
    r.setRawFont(e.glifos);
    r.setGlyphIndexes(indices);
    r.setPositions(posicoes);
    return r;
}

void desenhaTexto(QPainter& g, const Estilo& e, const TextoImpresso& t, double pxColuna, double pxUnidade) {
    const QString s = QString::fromStdString(t.texto);
    const QGlyphRun r = corrida(e, s);
    double x = t.coluna * pxColuna;
    // a right-aligned text keeps its right end whatever the device's font width
    if (t.aDireita) x += LarguraTexto(t.texto, t.fonte.tamanho) * pxColuna - e.medidas.horizontalAdvance(s);
    const QPointF base(x, t.altura * pxUnidade + e.medidas.ascent());
    if (r.isEmpty()) {
        g.setFont(e.fonte);
        g.drawText(base, s);
    }
    // glyph positions are kept in 1/64 of a device pixel: the start is cut to it
    // once, so that the glyphs stay whole advances apart, as drawText places them
    else g.drawGlyphRun(QPointF(std::trunc(base.x() * 64) / 64, base.y()), r);
}

void desenhaPagina(QPainter& g, Estilos& estilos, const PaginaImpressa& p, double pxColuna, double pxUnidade) {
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
    for (const auto& t : p.textos) desenhaTexto(g, estilos.de(t.fonte), t, pxColuna, pxUnidade);
}

// The PDF engine takes and frees two 16 MB buffers for every page it compresses.
// With the allocator's sliding thresholds they end up at the top of the heap,
// which is given back to the system after each page and faulted in again on the
// next one; fixed thresholds keep that memory while pages are drawn, and it is
// handed back once at the end.
class MemoriaDasPaginas {
public:
    MemoriaDasPaginas() {
#if defined(__GLIBC__)
        static const bool fixados = [] {
            mallopt(M_MMAP_THRESHOLD, 32 << 20);
            mallopt(M_TRIM_THRESHOLD, 64 << 20);
            return true;
        }();
        (void)fixados;
#endif
    }
    ~MemoriaDasPaginas() {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
    MemoriaDasPaginas(const MemoriaDasPaginas&) = delete;
    MemoriaDasPaginas& operator=(const MemoriaDasPaginas&) = delete;
};

}  // namespace

void DesenhaPagina(QPainter& g, const PaginaImpressa& p, double pxColuna, double pxUnidade) {
    Estilos estilos(g.device());
    desenhaPagina(g, estilos, p, pxColuna, pxUnidade);
}

QPageLayout LayoutPagina() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                       QPageLayout::Inch);
}

bool DesenhaDocumentos(QPagedPaintDevice& dispositivo, const std::vector<DocumentoImpresso>& documentos) {
    const MemoriaDasPaginas memoria;
    QPainter g;
    if (!g.begin(&dispositivo)) return false;
    const double dpiX = dispositivo.logicalDpiX(), dpiY = dispositivo.logicalDpiY();
    Estilos estilos(&dispositivo);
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
            desenhaPagina(g, estilos, p, dpiX / 12.0, dpiY / 6.0);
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
