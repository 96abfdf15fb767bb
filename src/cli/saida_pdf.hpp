#pragma once
// Output of the print commands: a PDF file or a printer of the system.
#include "comum.hpp"
#include "print/pagina.hpp"

#include <string>
#include <vector>

namespace velt::cli {

// Where a print command sends its pages: --pdf FILE or --impressora NAME, one of them.
struct DestinoImpressao {
    std::string pdf, impressora;

    void adiciona(CLI::App& cmd);
    // Throws ErroDeUso when neither or both were given.
    void confere() const;
};

// Writes the documents into `caminho` (throws FimDoPrograma when it cannot) and
// returns the number of pages written.
int GravaPdfDaLinha(const std::vector<DocumentoImpresso>& documentos, const std::string& caminho);

// Sends the documents to the printer named `impressora` (a queue of the print
// system) and returns the number of pages sent; throws FimDoPrograma when the
// printer is unknown or refuses the job.
int ImprimeDaLinha(const std::vector<DocumentoImpresso>& documentos, const std::string& impressora);

// The end of a print command: writes the PDF or prints, and shows the file's
// path or the printer's name; with --json the fields `antes`, "pdf" or
// "impressora" and "paginas", then the fields `depois`.
int ConcluiImpressao(const OpcoesGlobais& g, const std::vector<DocumentoImpresso>& documentos,
                     const DestinoImpressao& destino, const Json& antes, const Json& depois = Json::object());

}  // namespace velt::cli
