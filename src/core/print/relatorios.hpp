#pragma once
// The two reports printed under the "Impressão" window: the pending items of the
// last verification and the errors of the last import. Both read ERRO_PENDENCIA
// and the open profile.
#include "print/impressora.hpp"

#include <string>
#include <vector>

namespace velt {

struct Programa;

// Heading and legend of the pending-items report (page `pagina`).
void CabecalhoRelatorioPendencias(Impressora& imp, Programa& p, int pagina);
// Lines a text takes wrapped at 70 characters.
int ContaLinhasTexto(const std::string& texto);
// The pending-items report as one document; with no item only the heading is
// printed and message "101150" is shown. False when cancelled or empty.
bool ImprimeRelatorioPendencias(Impressora& imp, Programa& p);

// Page heading of the import error report.
void CabecVerifPend(Impressora& imp, Programa& p, int pagina);
// The lines of an import message as they are printed from tab 17 (the last
// one may be empty).
std::vector<std::string> LinhasMensagemImportacao(const std::string& texto);
void ImprimeMensagemImportacao(Impressora& imp, const std::string& texto);
// The import error report as one document; message "000110" when there is no row.
bool ImprimeErrosImportacao(Impressora& imp, Programa& p);

}  // namespace velt
