#include "decfile/dialogo_gerar_decla.hpp"

#include "comum/controles.hpp"
#include "decfile/dialogo_confirma_gerar.hpp"
#include "lifecycle/dialogos_declaracoes.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>
#include <set>

namespace velt::ui {

// Shows the program's declarations in a multi-selection grid and runs DialogoConfirmaGerar modally
// over the keys of the chosen rows, which column 0 holds as UserRole data. ok and the toolbar path
// both go through confirma, which turns any std::exception into an error message. When the window
// is opened with a nonzero key, it selects that row after showing, hides, confirms only that
// declaration and then closes as accepted.
DialogoGerarDecla::DialogoGerarDecla(Programa& p, Interacao& ui, std::int64_t abertaPelaBarra, QWidget* pai)
    : DialogoPrograma(p, ui, "frmGerar_Decla", pai), aberta_(abertaPelaBarra) {
    setWindowTitle(QString::fromUtf8("Gravar Declaração para Entrega à KVB"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QString::fromUtf8("Selecionar as declarações a serem gravadas:"), this));
    grade_ = NovaGradeLinhas(this, "grdKVF", QString::fromUtf8("Declarações"), ListaQString(kCabecalhosLista), QAbstractItemView::MultiSelection,
                             {720, 260});
    v->addWidget(grade_);
    LinhaBotoes linha(v, this);
    ok_ = linha("&Ok", "cmdOk");
    todas_ = linha("&Todas", "cmdTodas");
    cancelar_ = linha("&Cancelar", "cmdCancelar");
    auto* ajuda = linha("&Ajuda", "cmdAjuda");
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));

    PreencheListaDeclaracoes(grade_, p_);
    // Ok stays disabled until selecaoMudou sees a selected row.
    ok_->setEnabled(false);
    connect(grade_, &QTableWidget::itemSelectionChanged, this, &DialogoGerarDecla::selecaoMudou);
    connect(ok_, &QPushButton::clicked, this, &DialogoGerarDecla::ok);
    connect(todas_, &QPushButton::clicked, this, &DialogoGerarDecla::todas);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // from the toolbar: the open declaration is written without choosing
    aposMostrar([this] { return aberta_ != 0; },
                [this] {
                    for (int l = 0; l < grade_->rowCount(); ++l)
                        if (grade_->item(l, 0)->data(Qt::UserRole).toLongLong() == aberta_) grade_->selectRow(l);
                    // Hidden so that only the confirmation dialog is visible over the caller.
                    hide();
                    confirma({aberta_});
                    accept();
                });
}

void DialogoGerarDecla::selecaoMudou() {
    const bool algum = !grade_->selectionModel()->selectedRows().isEmpty();
    ok_->setEnabled(algum);
    // The default button follows the selection: Ok when rows are chosen, Cancelar otherwise.
    ok_->setDefault(algum);
    cancelar_->setDefault(!algum);
}

void DialogoGerarDecla::todas() {
    // Two or more selected rows are cleared; zero or one selected row becomes all rows selected.
    if (grade_->selectionModel()->selectedRows().size() >= 2) grade_->clearSelection();
    else grade_->selectAll();
    selecaoMudou();
}

void DialogoGerarDecla::confirma(const std::vector<std::int64_t>& selecionadas) {
    try {
        DialogoConfirmaGerar d(p_, ui_, selecionadas, this);
        d.exec();
    } catch (const std::exception& e) {
        ui_.mostra(std::string("Erro em Gravar a Declaração\rErro numero: 0\r") + e.what(), Botoes::OkErro,
                   " VELT 2008");
    }
}

void DialogoGerarDecla::ok() {
    std::set<int> linhas;
    for (const auto& i : grade_->selectionModel()->selectedRows()) linhas.insert(i.row());
    if (linhas.empty()) return;
    std::vector<std::int64_t> selecionadas;
    // The set orders the rows, so the keys follow the grid's order.
    for (int l : linhas) selecionadas.push_back(grade_->item(l, 0)->data(Qt::UserRole).toLongLong());
    confirma(selecionadas);
    // The selection is cleared after each run, so the next Ok needs a fresh choice.
    grade_->clearSelection();
    selecaoMudou();
}

void DialogoGerarDecla::keyPressEvent(QKeyEvent* e) {
    // Enter runs ok only when Ok is enabled, and is consumed either way.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (ok_->isEnabled()) ok();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        if (cancelar_->isEnabled()) reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace velt::ui
