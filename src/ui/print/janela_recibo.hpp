#pragma once
// The receipt of a delivered declaration printed under frmImprimir (print kinds
// 2 and 4), then offered in the print preview.
#include "print/janela_impressao.hpp"

#include <filesystem>

class QWidget;

namespace velt {
struct Programa;
class Interacao;
struct ReciboLido;
}  // namespace velt

namespace velt::ui {

// Prints what LerRecibo read (the receipt, then the penalty notice when due).
void ImprimeReciboLido(QWidget* pai, Programa& p, Interacao& ui, const ReciboLido& recibo,
                       int tipo = kImpressaoRecibo);
// LerRecibo on the folder and, when all is well, the printing. False when a check failed.
bool ImprimeReciboDaPasta(QWidget* pai, Programa& p, Interacao& ui, const std::filesystem::path& pasta,
                          bool raizUnidade = false, int tipo = kImpressaoRecibo);

}  // namespace velt::ui
