#pragma once
// PDF output of the print commands.
#include "print/pagina.hpp"

#include <string>
#include <vector>

namespace velt::cli {

// Writes the documents into `caminho` (throws FimDoPrograma when it cannot) and
// returns the number of pages written.
int GravaPdfDaLinha(const std::vector<DocumentoImpresso>& documentos, const std::string& caminho);

}  // namespace velt::cli
