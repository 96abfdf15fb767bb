#pragma once
// The small windows under which printing runs: frmMsgImpressao (forms of
// declarations) and frmImprimir (the pending-items and import error reports,
// the receipt).
// Each runs its job from a timer shortly after it shows, with "&Cancelar" to
// stop it, closes itself and then offers the pages in a print preview with
// "Salvar em PDF".
#include "print/impressao_fichas.hpp"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace velt {
struct Programa;
class Interacao;
}  // namespace velt

namespace velt::ui {

class JanelaImpressao : public QDialog {
    Q_OBJECT
public:
    using Trabalho = std::function<void(Impressora&)>;
    // `nome` is the window's name (frmMsgImpressao, frmImprimir), `atraso` the timer in ms.
    JanelaImpressao(const QString& nome, const QString& titulo, int atraso, Trabalho trabalho, Interacao& ui,
                    QWidget* pai = nullptr);
    ~JanelaImpressao() override;

    const std::vector<DocumentoImpresso>& documentos() const;
    bool cancelada() const { return cancelada_; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;  // Esc and "&Cancelar" stop the job

private:
    void executa();
    class Ponte;
    std::unique_ptr<Ponte> ponte_;
    std::unique_ptr<Impressora> impressora_;
    Trabalho trabalho_;
    int atraso_;
    bool iniciada_ = false, terminada_ = false, cancelada_ = false;
    QPushButton* cancelar_;
};

inline constexpr const char* kPreviaSemImpressora =
    "A visualização da impressão será aberta a seguir; nela, \"Salvar em PDF\" grava as páginas em um arquivo.";

// "Salvar em PDF": the file proposed for a document (its title in the user's
// documents folder), and a chosen name with ".pdf" added when it lacks one.
QString PdfProposto(const std::string& titulo);
QString NomePdf(const QString& escolhido);

// Prints the forms of the request under frmMsgImpressao, then the preview.
void ImprimeFichas(QWidget* pai, Programa& p, Interacao& ui, const PedidoImpressao& pedido);

// Print kinds of frmImprimir.
inline constexpr int kImpressaoPendencias = 1;
inline constexpr int kImpressaoErrosImportacao = 3;
inline constexpr int kImpressaoRecibo = 2;         // the receipt, from the list of written declarations
inline constexpr int kImpressaoReciboUnidade = 4;  // the receipt, from a removable drive
// The caption of frmImprimir by print kind: 1 and 3 "Impressão de Pendências",
// 2 and 4 (the receipt) "Impressão do Recibo", otherwise "Impressão".
std::string TituloImpressao(int tipo);
// Prints a report under frmImprimir, then the preview. The report is about the
// declaration of `perfil` (the open one when null).
void ImprimeRelatorio(QWidget* pai, Programa& p, Interacao& ui, int tipo, const PerfilDeclaracao* perfil = nullptr);

// The preview of printed pages with the printer and "Salvar em PDF";
// `semImpressora` is the message shown when the system has no printer, as an
// information followed by kPreviaSemImpressora.
void MostraPreviaImpressao(QWidget* pai, Programa& p, Interacao& ui, const std::vector<DocumentoImpresso>& documentos,
                           const std::string& semImpressora);

}  // namespace velt::ui
