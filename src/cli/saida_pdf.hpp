#pragma once
// PDF output of the print commands.
#include "comum.hpp"
#include "print/pagina.hpp"

#include <string>
#include <vector>

namespace velt::cli {

// Writes the documents into `caminho` (throws FimDoPrograma when it cannot) and
// returns the number of pages written.
int GravaPdfDaLinha(const std::vector<DocumentoImpresso>& documentos, const std::string& caminho);

// The end of a print command: writes the PDF and shows its path, or with --json
// the fields `antes`, "pdf" and "paginas", then the fields `depois`.
int ConcluiPdf(const OpcoesGlobais& g, const std::vector<DocumentoImpresso>& documentos, const std::string& caminho,
               const Json& antes, const Json& depois = Json::object());

}  // namespace velt::cli
