#pragma once
// Work on many declarations from the panel: the batch runs under a progress
// window with "&Cancelar" (tested between declarations), then one summary
// tells, per declaration, whether it was done or refused and why.
#include "painel/lote.hpp"

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QTableWidget;

namespace velt {
class Interacao;
struct Programa;
}  // namespace velt

namespace velt::ui {

// The caption of an operation in the progress window and the summary.
QString TituloLote(OperacaoLote operacao);

// Runs `pedido` with a progress window over `pai`; the operations' questions and
// errors go to `ui`.
std::vector<ResultadoLote> ExecutaLoteComProgresso(QWidget* pai, Programa& p, Interacao& ui, const PedidoLote& pedido);

// The summary: a count line and one row per declaration (declaration, result, message).
class DialogoResumoLote : public QDialog {
    Q_OBJECT
public:
    DialogoResumoLote(OperacaoLote operacao, const std::vector<ResultadoLote>& resultados, QWidget* pai = nullptr);
    QTableWidget* grade() const { return grade_; }
    QLabel* contagem() const { return contagem_; }

private:
    QTableWidget* grade_;
    QLabel* contagem_;
};

// "3 feitas, 1 recusada, 2 não executadas".
QString TextoContagemLote(const std::vector<ResultadoLote>& resultados);

}  // namespace velt::ui
