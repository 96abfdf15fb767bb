/*
 * Runs a batch of declarations under a window-modal progress dialog and then shows what happened
 * to each. ExecutaLoteComProgresso wraps the caller's interaction in InteracaoLote, so progress
 * and cancel checks go to the dialog while messages and the busy state still go to the caller's
 * interaction. It then hands the request to ExecutaLote and closes the dialog when that returns.
 * The returned list feeds DialogoResumoLote, whose count line comes from TextoContagemLote and
 * whose table has one row per result; TituloLote captions both windows.
 */
#include "painel/lote_painel.hpp"

#include "base/interacao.hpp"
#include "comum/controles.hpp"

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace velt::ui {

namespace {

// The batch's side of the interaction: progress and cancel in the progress
// window, messages and questions to the window's own interaction.
class InteracaoLote : public Interacao {
public:
    InteracaoLote(Interacao& base, QProgressDialog& janela) : base_(base), janela_(janela) {}
    int exibe(const Mensagem& m) override { return base_.exibe(m); }
    void progresso(const std::string& etapa, int atual, int total) override {
        // The maximum changes only for a positive total that differs from the current one, so a
        // step reporting total 0 keeps the range set at construction. The value is then clamped:
        // atual 7 with maximum 5 shows 5.
        if (total > 0 && janela_.maximum() != total) janela_.setMaximum(total);
        janela_.setValue(std::min(atual, janela_.maximum()));
        if (!etapa.empty()) janela_.setLabelText(q(etapa));
        // Pumping events lets the dialog repaint and register a click on Cancelar while the batch
        // runs on the same thread.
        QApplication::processEvents();
    }
    bool cancelado() override {
        // Events are processed before reading wasCanceled, so a click made since the last progress
        // step is seen.
        QApplication::processEvents();
        return janela_.wasCanceled();
    }
    void processaEventos() override { QApplication::processEvents(); }
    void ocupado(bool sim) override { base_.ocupado(sim); }

private:
    Interacao& base_;
    QProgressDialog& janela_;
};

// Plural of a count of results ("1 feita", "2 feitas").
QString conta(int n, const char* um, const char* varios) {
    // The singular is used only for exactly one, so 0 gives "0 feitas".
    return QString("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? um : varios));
}

}  // namespace

QString TituloLote(OperacaoLote operacao) {
    switch (operacao) {
        case OperacaoLote::Verificar: return "Verificar Pendências";
        case OperacaoLote::Gravar: return "Gravar Declarações para Entrega";
        case OperacaoLote::Copia: return "Gravar Cópias de Segurança";
        case OperacaoLote::Imprimir: return "Imprimir Declarações em PDF";
        case OperacaoLote::Importar: return "Importar Declarações";
    }
    return {};
}

std::vector<ResultadoLote> ExecutaLoteComProgresso(QWidget* pai, Programa& p, Interacao& ui, const PedidoLote& pedido) {
    const int total = pedido.declaracoes.empty() ? 0 : static_cast<int>(pedido.declaracoes.size());
    // The range maximum is at least 1, so an empty request still gets a valid range.
    QProgressDialog janela(QString("Preparando..."), QString("&Cancelar"), 0, std::max(total, 1), pai);
    janela.setObjectName("dlgProgressoLote");
    janela.setWindowTitle(TituloLote(pedido.operacao));
    janela.setAccessibleName(TituloLote(pedido.operacao));
    janela.setWindowModality(Qt::WindowModal);
    // With a zero minimum duration the dialog shows at once. Because auto close and auto reset are
    // off, reaching the maximum neither hides nor resets it, and it stays up until close() below.
    janela.setMinimumDuration(0);
    janela.setAutoClose(false);
    janela.setAutoReset(false);
    janela.setMinimumWidth(420);
    // Names the dialog's own cancel button and bar, found among its children, so tests and
    // accessibility tools can reach them.
    if (auto* cancelar = janela.findChild<QPushButton*>()) {
        cancelar->setObjectName("cmdCancelar");
        cancelar->setAccessibleName("Cancelar");
    }
    if (auto* barra = janela.findChild<QProgressBar*>()) barra->setAccessibleName("Andamento");
    janela.setValue(0);
    janela.show();
    QApplication::processEvents();
    InteracaoLote interacao(ui, janela);
    auto resultados = ExecutaLote(p, interacao, pedido);
    janela.close();
    return resultados;
}

QString TextoContagemLote(const std::vector<ResultadoLote>& resultados) {
    std::array<int, 4> n{};
    // Each result is counted under its end state, using the enum value as the index into the four
    // counters.
    for (const auto& r : resultados) ++n[static_cast<size_t>(r.fim)];
    QStringList partes;
    if (n[static_cast<size_t>(FimLote::Feita)]) partes << conta(n[0], "feita", "feitas");
    if (n[static_cast<size_t>(FimLote::Recusada)]) partes << conta(n[1], "recusada", "recusadas");
    if (n[static_cast<size_t>(FimLote::Cancelada)]) partes << conta(n[2], "cancelada", "canceladas");
    if (n[static_cast<size_t>(FimLote::NaoExecutada)]) partes << conta(n[3], "não executada", "não executadas");
    // A list with no counted state gives the fallback sentence. Otherwise 3 done and 1 refused
    // gives "3 feitas, 1 recusada.".
    if (partes.isEmpty()) return "Nenhuma declaração.";
    return partes.join(", ") + ".";
}

DialogoResumoLote::DialogoResumoLote(OperacaoLote operacao, const std::vector<ResultadoLote>& resultados,
                                     QWidget* pai)
    : QDialog(pai, kMolduraDialogo) {
    setObjectName("dlgResumoLote");
    setWindowTitle("Resumo: " + TituloLote(operacao));
    auto* v = new QVBoxLayout(this);
    contagem_ = NovoRotulo(this, "lblContagem", QString());
    contagem_->setText(TextoContagemLote(resultados));
    contagem_->setAccessibleName(contagem_->text());
    Negrito(contagem_);
    v->addWidget(contagem_);
    grade_ = NovaGradeLinhas(this, "grdResumo", "Resultado por declaração",
                             {"Declaração", "Resultado", "Mensagem"}, QAbstractItemView::SingleSelection, {760, 280});
    grade_->setRowCount(static_cast<int>(resultados.size()));
    for (size_t i = 0; i < resultados.size(); ++i) {
        const auto& r = resultados[i];
        const QString textos[] = {q(r.identificacao), QString::fromUtf8(TextoFimLote(r.fim)), q(r.mensagem)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setToolTip(textos[c]);
            // Only the result column of rows not done is drawn in dark red.
            if (r.fim != FimLote::Feita && c == 1) item->setForeground(QBrush(QColor(170, 0, 0)));
            grade_->setItem(static_cast<int>(i), c, item);
        }
    }
    grade_->resizeColumnToContents(0);
    grade_->resizeColumnToContents(1);
    grade_->setWordWrap(false);
    // Word wrap is off and each row holds one line, so the row height is the font height plus 8
    // pixels.
    grade_->verticalHeader()->setDefaultSectionSize(grade_->fontMetrics().height() + 8);
    v->addWidget(grade_);
    LinhaBotoes botao(v, this, LinhaBotoes::Disposicao::Direita, 95);
    auto* ok = botao("&Ok", "cmdOk");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (grade_->rowCount() > 0) grade_->selectRow(0);
    grade_->setFocus();
}

}  // namespace velt::ui
