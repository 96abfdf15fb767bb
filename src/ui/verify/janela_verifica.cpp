/*
 * Builds the modal list of pending items from the last verification. The header labels come from
 * MontaCabecalhoPendencias for the open declaration. The grid rows come from LeRelacaoPendencias,
 * read from the program's database, one row per item with its form, class and message columns. The
 * grid is read-only and is filled once in the constructor. Fechar accepts the dialog, and Imprimir
 * calls ImprimeRelatorio with the pending-items report.
 */
#include "verify/janela_verifica.hpp"

#include "comum/controles.hpp"
#include "print/janela_impressao.hpp"
#include "store/programa.hpp"
#include "verify/relacao_pendencias.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velt::ui {

// Each header value is a sunken-panel label named after the form's control and parented to the
// dialog, which owns it.
QLabel* JanelaVerifica::rotulo(const char* nome, const std::string& texto) {
    auto* l = new QLabel(QString::fromStdString(texto), this);
    l->setObjectName(nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

JanelaVerifica::JanelaVerifica(Programa& programa, Interacao& interacao, QWidget* pai)
    : QDialog(pai, kMolduraDialogo) {
    setObjectName("frmVerifica");
    setWindowTitle(QString::fromUtf8("Relação de Pendências"));
    setModal(true);
    resize(760, 480);

    const auto cab = MontaCabecalhoPendencias(programa, programa.DeclaracaoAberta);
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo("PanCgcPend", cab.cnpj));
    topo->addWidget(rotulo("PanTofgPend", cab.ano));
    topo->addWidget(rotulo("Pandatapend", cab.tipo));
    topo->addWidget(rotulo("panAviso", cab.avisos));
    topo->addWidget(rotulo("PanErro", cab.erros));
    layout->addLayout(topo);

    const auto itens = LeRelacaoPendencias(*programa.banco);
    // The row count is set up front from the item count, so the loop below fills rows that already
    // exist; an empty list gives an empty grid.
    grade_ = new QTableWidget(static_cast<int>(itens.size()), 3, this);
    grade_->setObjectName("TDBGrid1");
    grade_->setAccessibleName(QString::fromUtf8("Pendências"));
    grade_->setHorizontalHeaderLabels(
        {QString::fromUtf8("Ficha"), QString::fromUtf8("Tipo"), QString::fromUtf8("Pendência")});
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setWordWrap(true);
    grade_->verticalHeader()->hide();
    // The user can drag column 0, which starts at 220 pixels; column 1 fits its text and column 2
    // takes the remaining width, where long messages wrap.
    grade_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grade_->setColumnWidth(0, 220);
    for (int i = 0; i < static_cast<int>(itens.size()); ++i) {
        const auto& it = itens[static_cast<size_t>(i)];
        grade_->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(it.colunaFicha())));
        grade_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(it.colunaClasse())));
        grade_->setItem(i, 2, new QTableWidgetItem(QString::fromStdString(it.colunaMensagem())));
    }
    // Row heights follow the message column's width as the window gets and changes it.
    grade_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(grade_, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* cmdImprimir = new QPushButton(QString::fromUtf8("&Imprimir"), this);
    cmdImprimir->setObjectName("CmdImprimir");
    auto* comFechar = new QPushButton(QString::fromUtf8("&Fechar"), this);
    comFechar->setObjectName("ComFechar");
    // Being the default button, Fechar is what Enter presses.
    comFechar->setDefault(true);
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(comFechar);
    layout->addLayout(botoes);

    connect(comFechar, &QPushButton::clicked, this, &QDialog::accept);
    // programa and interacao are captured by reference, so the dialog must not outlive them.
    connect(cmdImprimir, &QPushButton::clicked, this, [this, &programa, &interacao] {
        ImprimeRelatorio(this, programa, interacao, kImpressaoPendencias);
    });
}

}  // namespace velt::ui
