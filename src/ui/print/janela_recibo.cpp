/*
 * Prints a delivered declaration's receipt under frmImprimir, then offers the preview, with
 * kSemImpressoraRecibo as the notice when the system has no printer.
 */
#include "print/janela_recibo.hpp"

#include "decfile/leitura_recibo.hpp"
#include "print/impressao_recibo.hpp"
#include "print/janela_impressao.hpp"
#include "shell/ambiente_qt.hpp"

#include <QString>

namespace velt::ui {

void ImprimeReciboLido(QWidget* pai, Programa& p, Interacao& ui, const ReciboLido& recibo, int tipo) {
    JanelaImpressao j(
        "frmImprimir", QString::fromStdString(TituloImpressao(tipo)), 200,
        [&](Impressora& imp) {
            // Inside the job, the font callback asks AmbienteQt whether each family is installed.
            AmbienteQt ambiente;
            ImprimeTrabalhoRecibo(imp, p, recibo, [&](const std::string& f) { return ambiente.temFonte(f); });
        },
        ui, pai);
    j.exec();
    if (j.cancelada()) return;
    MostraPreviaImpressao(pai, p, ui, j.documentos(), kSemImpressoraRecibo);
}

bool ImprimeReciboDaPasta(QWidget* pai, Programa& p, Interacao& ui, const std::filesystem::path& pasta,
                          bool raizUnidade, int tipo) {
    const auto recibo = LerRecibo(p, pasta, raizUnidade);
    // When LerRecibo yields nothing, no window opens and the caller gets false.
    if (!recibo) return false;
    ImprimeReciboLido(pai, p, ui, *recibo, tipo);
    return true;
}

}  // namespace velt::ui
