#pragma once
// Draws page descriptions on a paged device: the system's printer (QPrinter)
// or a PDF file. Columns are 1/12 inch and vertical units 1/6 inch from the
// top-left corner of the printable area; "Courier New" is drawn with its
// metric-compatible stand-in.
#include "print/pagina.hpp"

#include <string>
#include <system_error>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPageLayout;

namespace velt::ui {

// Draws every page of the documents, a new device page for each after the first.
// False when the device could not be painted on.
bool DesenhaDocumentos(QPagedPaintDevice& dispositivo, const std::vector<DocumentoImpresso>& documentos);
// Draws one page with the painter, at its current pen and transformation; a
// column and a vertical unit measure pxColuna and pxUnidade device pixels.
void DesenhaPagina(QPainter& g, const PaginaImpressa& p, double pxColuna, double pxUnidade);
// The page of a description: A4, quarter-inch margins.
QPageLayout LayoutPagina();
// Writes the documents into one PDF file, whole or not at all; the system error
// when it fails (a file of the same name then stays as it was).
bool GravaPdf(const std::vector<DocumentoImpresso>& documentos, const std::string& caminho, std::error_code& ec);
// That failure, named by its file ("Não foi possível gravar o arquivo ...").
std::system_error FalhaPdf(const std::string& caminho, const std::error_code& ec);

}  // namespace velt::ui
