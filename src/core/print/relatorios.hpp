#pragma once
// The two reports printed under the "Impressão" window: the pending items of the
// last verification and the errors of the last import. Both read ERRO_PENDENCIA
// and the profile of the declaration they are about.
#include "print/impressora.hpp"

#include <string>
#include <vector>

namespace velt {

struct Programa;
struct PerfilDeclaracao;

// Heading and legend of the pending-items report of declaration `d` (page `pagina`).
void CabecalhoRelatorioPendencias(Impressora& imp, Programa& p, const PerfilDeclaracao& d, int pagina);
// Lines a text takes wrapped at 70 characters.
int ContaLinhasTexto(const std::string& texto);
// The pending-items report as one document; with no item only the heading is
// printed and message msg::SemPendencias is shown. False when cancelled or empty.
bool ImprimeRelatorioPendencias(Impressora& imp, Programa& p, const PerfilDeclaracao& d);

// Page heading of the import error report for the declaration read (`perfil`).
void CabecVerifPend(Impressora& imp, Programa& p, const PerfilDeclaracao& perfil, int pagina);
// The lines of an import message as they are printed from tab 17 (the last
// one may be empty).
std::vector<std::string> LinhasMensagemImportacao(const std::string& texto);
void ImprimeMensagemImportacao(Impressora& imp, const std::string& texto);
// The import error report as one document; message msg::SemErrosImportacaoAImprimir when there is no row.
bool ImprimeErrosImportacao(Impressora& imp, Programa& p, const PerfilDeclaracao& perfil);

}  // namespace velt
