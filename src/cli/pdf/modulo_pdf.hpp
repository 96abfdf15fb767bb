#pragma once
// The entry points of velt2008-pdf.so, looked up by name by the command line
// (saida_pdf.cpp). Both sides are built together, so they pass C++ types.
#include "print/pagina.hpp"

#include <string>
#include <vector>

#define VELT_EXPORTA_PDF __attribute__((visibility("default")))

// Writes the documents as one PDF file; throws std::system_error when it cannot.
using GravaPdfModulo = void (*)(const std::vector<velt::DocumentoImpresso>& documentos, const std::string& caminho);
inline constexpr const char* kGravaPdfModulo = "velt_pdf_grava";

// Sends the documents to a printer of the system; false with `erro` set when
// the printer is unknown or refuses the job.
using ImprimeModulo = bool (*)(const std::vector<velt::DocumentoImpresso>& documentos, const std::string& impressora,
                               std::string& erro);
inline constexpr const char* kImprimeModulo = "velt_pdf_imprime";

inline constexpr const char* kArquivoModuloPdf = "velt2008-pdf.so";
