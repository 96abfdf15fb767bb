/*
 * Builds the small widgets the dialogs share, each with an object name and an accessible name.
 * Buttons come from novoBotao: they are either appended to a given layout or placed by
 * LinhaBotoes, which inserts each one before its trailing stretch so buttons keep their call
 * order. The other helpers set up read-only row grids, track the order in which rows were
 * selected, make captions bold, grow a window to its wrapped text, and make the "..." button and
 * the hidden tree used to choose codes.
 */
#include "comum/controles.hpp"

#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace velt::ui {

namespace {

QPushButton* novoBotao(QWidget* dono, const char* texto, const char* nome) {
    const QString legenda = QString::fromUtf8(texto);
    auto* b = new QPushButton(legenda, dono);
    b->setObjectName(nome);
    b->setAccessibleName(QString(legenda).remove('&'));
    b->setAutoDefault(true);  // Enter presses the focused button, also outside a dialog
    return b;
}

}  // namespace

QPushButton* AdicionaBotao(QBoxLayout* linha, QWidget* dono, const char* texto, const char* nome) {
    auto* b = novoBotao(dono, texto, nome);
    linha->addWidget(b);
    return b;
}

// Direita puts one stretch before the buttons. Centro puts a stretch on each side, and Coluna puts
// one stretch after, which keeps the buttons at the top.
LinhaBotoes::LinhaBotoes(QBoxLayout* destino, QWidget* dono, Disposicao d, int larguraMinima)
    : linha_(d == Disposicao::Coluna ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout),
      dono_(dono),
      depois_(d == Disposicao::Direita ? 0 : 1),
      larguraMinima_(larguraMinima) {
    if (d != Disposicao::Coluna) linha_->addStretch();
    if (depois_) linha_->addStretch();
    destino->addLayout(linha_);
}

QPushButton* LinhaBotoes::operator()(const char* texto, const char* nome) {
    auto* b = novoBotao(dono_, texto, nome);
    if (larguraMinima_ > 0) b->setMinimumWidth(larguraMinima_);
    // A new button goes before the trailing stretch. For Centro, a layout of [stretch, A, stretch]
    // has count 3, so B goes in at 2, after A. For Direita, depois_ is 0 and B is appended.
    linha_->insertWidget(linha_->count() - depois_, b);
    return b;
}

void PreparaGradeLinhas(QTableView* grade, QAbstractItemView::SelectionMode modo) {
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(modo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    // headings keep their weight when rows are selected: sized to their text, a bold one would be cut
    grade->horizontalHeader()->setHighlightSections(false);
}

QTableWidget* NovaGradeLinhas(QWidget* dono, const char* nome, const QString& acessivel, const QStringList& cabecalhos,
                              QAbstractItemView::SelectionMode modo, QSize minimo) {
    auto* g = new QTableWidget(dono);
    g->setObjectName(nome);
    g->setAccessibleName(acessivel);
    g->setColumnCount(static_cast<int>(cabecalhos.size()));
    g->setHorizontalHeaderLabels(cabecalhos);
    PreparaGradeLinhas(g, modo);
    g->setMinimumSize(minimo);
    return g;
}

void AcompanhaOrdemSelecao(std::vector<int>& ordem, const QItemSelectionModel* selecao) {
    std::vector<int> agora;
    for (const auto& i : selecao->selectedRows()) agora.push_back(i.row());
    // Example: with ordem {3, 1} and rows {1, 4, 2} now selected, 3 leaves to give {1}. Then 2 and
    // 4 join in row order, giving {1, 2, 4}.
    std::erase_if(ordem, [&](int r) { return std::find(agora.begin(), agora.end(), r) == agora.end(); });
    std::sort(agora.begin(), agora.end());
    for (int r : agora)
        if (std::find(ordem.begin(), ordem.end(), r) == ordem.end()) ordem.push_back(r);
}

void Negrito(QWidget* w, int aumento) {
    QFont f = w->font();
    f.setBold(true);
    // An aumento of 0 keeps the current size.
    if (aumento) f.setPointSize(f.pointSize() + aumento);
    w->setFont(f);
}

QLabel* NovoRotulo(QWidget* dono, const char* nome, const QString& acessivel) {
    auto* l = new QLabel(dono);
    l->setObjectName(nome);
    l->setAccessibleName(acessivel);
    return l;
}

void AjustaAlturaAoTexto(QWidget* janela) {
    QLayout* l = janela->layout();
    // Does nothing for a window without a layout or one not yet shown.
    if (!l || !janela->isVisible()) return;
    // a child's new text reaches the outer layouts only with their posted requests: drop their cached sizes now
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (w->layout()) w->updateGeometry();
    l->invalidate();
    l->activate();
    // The height the layout needs at the current width is applied only when it is larger, so the
    // window only grows and never shrinks.
    const int altura = l->totalHeightForWidth(janela->width());
    if (altura > janela->height()) janela->resize(janela->width(), altura);
}

QPushButton* NovoBotaoEscolha(QWidget* dono, const char* nome, const QString& dica) {
    auto* b = new QPushButton("...", dono);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    return b;
}

QTreeWidget* NovaArvoreEscolha(QWidget* dono, const char* nome, const QString& acessivel, QObject* filtro) {
    auto* a = new QTreeWidget(dono);
    a->setObjectName(nome);
    a->setAccessibleName(acessivel);
    a->setHeaderHidden(true);
    // The tree starts hidden, and `filtro` receives its events first.
    a->hide();
    a->installEventFilter(filtro);
    return a;
}

}  // namespace velt::ui
