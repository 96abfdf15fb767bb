/*
 * Implements the form grid: a QTableView over ModeloGrade with a second view, fixas_, laid over
 * its left edge. fixas_ shows only the caption and sign columns and shares the main view's
 * selection model and vertical scroll, so those columns stay put while the months scroll sideways.
 * Column widths are recomputed when data changes: all months get one common width, and the caption
 * column shrinks (wrapping) to fit the viewport. Cursor moves from keys, the delegate and clicks
 * all go through the core's MoveCursor or PousaLinha, so the core decides where the cursor lands.
 */
#include "forms/grade_ficha.hpp"

#include "forms/delegado_grade.hpp"
#include "forms/modelo_grade.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>

namespace velt::ui {

namespace {

const QColor kCinza(192, 192, 192);
const QColor kAzulEscuro(0, 0, 128);

// The narrowest a month column gets: an amount of tens of millions.
const QString kValorComum = QStringLiteral(" -99.999.999,99 ");

}  // namespace

GradeFicha::GradeFicha(ModeloGrade& modelo, QWidget* pai) : QTableView(pai), modelo_(modelo) {
    setObjectName("TDBGrid1");
    setAccessibleName(QStringLiteral("Grade da ficha"));
    setModel(&modelo_);
    // A reset forgets the last column, so the next currentChanged emits colunaMudou again.
    connect(&modelo_, &QAbstractItemModel::modelReset, this, [this] { colunaAnterior_ = -1; });
    connect(&modelo_, &QAbstractItemModel::dataChanged, this, [this] {
        larguraValores();
        ajustaLegenda();
    });
    delegado_ = new DelegadoGrade(modelo_, this);
    setItemDelegate(delegado_);
    connect(delegado_, &DelegadoGrade::confirmadoComTecla, this, [this](TeclaCursor t, bool aceito) {
        // A refused value leaves the cursor on its cell; focus returns to the grid either way.
        if (aceito) move(t);
        setFocus();
    });

    QPalette p = palette();
    for (auto papel : {QPalette::Base, QPalette::AlternateBase, QPalette::Window, QPalette::Button})
        p.setColor(papel, kCinza);
    p.setColor(QPalette::Text, kAzulEscuro);
    p.setColor(QPalette::WindowText, kAzulEscuro);
    p.setColor(QPalette::ButtonText, kAzulEscuro);
    setPalette(p);
    horizontalHeader()->setPalette(p);
    QFont negrito = horizontalHeader()->font();
    negrito.setBold(true);
    horizontalHeader()->setFont(negrito);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setVisible(false);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press opens the editor, so typing on a cell starts editing through the delegate.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
    criaColunasFixas();
    dimensiona();
}

void GradeFicha::criaColunasFixas() {
    fixas_ = new QTableView(this);
    fixas_->setObjectName("grdLegendas");
    fixas_->setAccessibleName(QStringLiteral("Discriminação"));
    fixas_->setModel(&modelo_);
    // The overlay takes the main view's selection model, so a row selected in one is selected in
    // both. Its own model is deleted because a view does not delete a replaced selection model.
    QItemSelectionModel* propria = fixas_->selectionModel();
    fixas_->setSelectionModel(selectionModel());
    delete propria;
    fixas_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fixas_->setFocusPolicy(Qt::NoFocus);
    fixas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixas_->setContextMenuPolicy(Qt::NoContextMenu);
    fixas_->verticalHeader()->setVisible(false);
    fixas_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixas_->horizontalHeader()->setFont(horizontalHeader()->font());
    fixas_->horizontalHeader()->setHighlightSections(false);
    fixas_->horizontalHeader()->setSectionsClickable(false);
    fixas_->setPalette(palette());
    fixas_->horizontalHeader()->setPalette(palette());
    fixas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixas_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixas_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fixas_->setWordWrap(true);
    fixas_->setTextElideMode(Qt::ElideNone);
    fixas_->setFrameShape(QFrame::NoFrame);
    // The viewport goes under the overlay, so the fixed columns cover the cells scrolled beneath
    // them.
    viewport()->stackUnder(fixas_);
    // The two scrollbars feed each other; setValue emits nothing for an unchanged value, so the
    // pair does not loop.
    connect(fixas_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fixas_->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(&modelo_, &QAbstractItemModel::modelReset, this, [this] {
        // Month columns are hidden in the overlay again after each reset, since a reset can bring
        // a different set of columns.
        for (int c = kPrimeiraColunaValor; c < modelo_.columnCount(); ++c) fixas_->setColumnHidden(c, true);
    });
    for (int c = kPrimeiraColunaValor; c < modelo_.columnCount(); ++c) fixas_->setColumnHidden(c, true);
}

int GradeFicha::larguraFixa() const { return columnWidth(0) + columnWidth(1); }

void GradeFicha::posicionaColunasFixas() {
    if (!fixas_) return;
    // The overlay spans the header and viewport height and is as wide as columns 0 and 1 of the
    // main view.
    fixas_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), larguraFixa(),
                        viewport()->height() + horizontalHeader()->height());
}

void GradeFicha::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    ajustaLegenda();
    posicionaColunasFixas();
}

void GradeFicha::updateGeometries() {
    QTableView::updateGeometries();
    posicionaColunasFixas();
}

void GradeFicha::scrollTo(const QModelIndex& i, ScrollHint dica) {
    if (!i.isValid()) return;
    QTableView::scrollTo(i, dica);
    if (i.column() < kPrimeiraColunaValor) return;
    // a value cell is not left under the fixed columns
    const int esquerda = visualRect(i).left();
    // Scrolls back by the overlap; e.g. a cell at x 150 with a fixed width of 200 moves the
    // scrollbar 50 to the left.
    if (esquerda < larguraFixa()) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (larguraFixa() - esquerda));
}

void GradeFicha::dimensiona() {
    const QFontMetrics fm(font());
    QFont negrito = font();
    negrito.setBold(true);
    const QFontMetrics fmN(negrito);
    // The caption width starts from the bold header text and grows to the widest caption, each
    // with 16 pixels of padding, then is capped at the width of 62 'n'.
    int legenda = fmN.horizontalAdvance(QStringLiteral("Discriminação")) + 16;
    for (int r = 0; r < modelo_.rowCount(); ++r)
        legenda = std::max(legenda, fm.horizontalAdvance(modelo_.data(modelo_.index(r, 0)).toString()) + 16);
    legendaIdeal_ = std::min(legenda, fm.horizontalAdvance(QString(62, 'n')));
    setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("=")) + 16);
    if (fixas_) fixas_->setColumnWidth(1, columnWidth(1));
    larguraValores();
    // Resetting the cached width makes ajustaLegenda apply the width even when it equals the old
    // one.
    colunaLegenda_ = -1;
    ajustaLegenda();
}

void GradeFicha::larguraValores() {
    // every month as wide as the widest value of any month, so that no value is cut
    const QFontMetrics fm(font());
    QFont negrito = font();
    negrito.setBold(true);
    const QFontMetrics fmN(negrito);
    // The common width is the largest of the sample amount, each bold month header and each cell,
    // each with its own padding.
    int valor = fm.horizontalAdvance(kValorComum) + 8;
    for (int c = kPrimeiraColunaValor; c < modelo_.columnCount(); ++c) {
        valor = std::max(valor, fmN.horizontalAdvance(modelo_.headerData(c, Qt::Horizontal).toString()) + 16);
        for (int r = 0; r < modelo_.rowCount(); ++r)
            valor = std::max(valor, fm.horizontalAdvance(modelo_.data(modelo_.index(r, c)).toString()) + 12);
    }
    for (int c = kPrimeiraColunaValor; c < modelo_.columnCount(); ++c)
        if (columnWidth(c) != valor) setColumnWidth(c, valor);
}

void GradeFicha::ajustaLegenda() {
    // the captions give way (they wrap) so that the months fit the view side by side
    int outras = 0;
    for (int c = 1; c < modelo_.columnCount(); ++c) outras += columnWidth(c);
    // The lower bound is the ideal width or 26 'n', whichever is smaller. The caption takes what
    // the viewport leaves, kept between that bound and the ideal; e.g. viewport 900, other columns
    // 700, minimum 180 and ideal 300 give 200.
    const int minimo = std::min(legendaIdeal_, fontMetrics().horizontalAdvance(QString(26, 'n')));
    const int legenda = std::clamp(viewport()->width() - outras, minimo, std::max(minimo, legendaIdeal_));
    if (legenda == colunaLegenda_) return;
    colunaLegenda_ = legenda;
    setColumnWidth(0, legenda);
    // Row heights follow the new wrapping, and the overlay copies the widths and each row height
    // so its rows stay aligned with the main view's.
    resizeRowsToContents();
    if (fixas_) {
        fixas_->setColumnWidth(0, columnWidth(0));
        fixas_->setColumnWidth(1, columnWidth(1));
        for (int r = 0; r < modelo_.rowCount(); ++r) fixas_->setRowHeight(r, rowHeight(r));
        posicionaColunasFixas();
    }
}

PosicaoCursor GradeFicha::posicao() const {
    const QModelIndex i = currentIndex();
    // With no current cell, the core's starting position is reported.
    return i.isValid() ? PosicaoCursor{i.row(), i.column()} : PosicaoInicial(modelo_.ficha());
}

void GradeFicha::posiciona(PosicaoCursor p) {
    // A negative row from the core means no move.
    if (p.linha < 0) return;
    const QModelIndex i = modelo_.index(p.linha, p.coluna);
    setCurrentIndex(i);
    scrollTo(i);
}

int GradeFicha::linhasPorPagina() const {
    // The page size is the viewport height over the height of the top visible row (row 0 when none
    // is visible), never below 1.
    const int altura = std::max(1, rowHeight(std::max(0, rowAt(0))));
    return std::max(1, viewport()->height() / altura);
}

void GradeFicha::move(TeclaCursor tecla) { posiciona(MoveCursor(modelo_.ficha(), posicao(), tecla, linhasPorPagina())); }

QModelIndex GradeFicha::moveCursor(CursorAction acao, Qt::KeyboardModifiers mods) {
    TeclaCursor t;
    switch (acao) {
        case MoveUp: t = TeclaCursor::Cima; break;
        case MoveDown: t = TeclaCursor::Baixo; break;
        case MoveLeft: t = TeclaCursor::Esquerda; break;
        case MoveRight: t = TeclaCursor::Direita; break;
        case MoveHome: t = TeclaCursor::Inicio; break;
        case MoveEnd: t = TeclaCursor::Fim; break;
        case MovePageUp: t = TeclaCursor::PaginaAcima; break;
        case MovePageDown: t = TeclaCursor::PaginaAbaixo; break;
        case MoveNext: t = TeclaCursor::Tab; break;
        case MovePrevious: t = TeclaCursor::ShiftTab; break;
        default: return QTableView::moveCursor(acao, mods);
    }
    const PosicaoCursor n = MoveCursor(modelo_.ficha(), posicao(), t, linhasPorPagina());
    // When the core gives no position, the cursor stays where it is.
    return n.linha < 0 ? currentIndex() : modelo_.index(n.linha, n.coluna);
}

bool GradeFicha::event(QEvent* e) {
    // the window's shortcuts do not take the refused keys from the grid
    if (e->type() == QEvent::ShortcutOverride && TeclaRecusada(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QTableView::event(e);
}

void GradeFicha::keyPressEvent(QKeyEvent* e) {
    if (TeclaRecusada(e)) return;
    // Outside editing, Enter and Tab go to the core's movement, so they follow its rules rather
    // than QTableView's.
    if (state() != EditingState) {
        // the cursor stays in the grid where the table says "stay"
        const bool shift = e->modifiers() & Qt::ShiftModifier;
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: move(TeclaCursor::Enter); return;
            case Qt::Key_Tab: move(shift ? TeclaCursor::ShiftTab : TeclaCursor::Tab); return;
            case Qt::Key_Backtab: move(TeclaCursor::ShiftTab); return;
            default: break;
        }
    }
    QTableView::keyPressEvent(e);
}

void GradeFicha::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        // cancels editing and is otherwise ignored
        if (auto* editor = findChild<QLineEdit*>("edtCelula"); editor && state() == EditingState)
            emit delegado_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return;
    }
    QTableView::mousePressEvent(e);
}

void GradeFicha::confirmaEditor() {
    if (state() != EditingState) return;
    // The editor is found by the object name createEditor gives it; committing before closing goes
    // through setModelData, which skips an unchanged text.
    if (auto* editor = findChild<QLineEdit*>("edtCelula")) {
        emit delegado_->commitData(editor);
        emit delegado_->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GradeFicha::cancelaEditor() {
    if (state() != EditingState) return;
    if (auto* editor = findChild<QLineEdit*>("edtCelula"))
        emit delegado_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void GradeFicha::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
    QTableView::currentChanged(atual, anterior);
    // pousando_ stops the re-entry caused by the corrected setCurrentIndex below.
    if (!atual.isValid() || pousando_) return;
    // a click may land anywhere: the cursor snaps to a value cell of an entered line
    const ModeloFicha& m = modelo_.ficha();
    // a click on a caption keeps the month column the cursor was in
    const int primeira = PosicaoInicial(m).coluna;
    // E.g. from month column 5, a click on the caption of row 3 lands in column 5 of whatever row
    // PousaLinha picks for row 3.
    const int coluna0 = atual.column() < primeira && anterior.isValid() && anterior.column() >= primeira
                            ? anterior.column()
                            : atual.column();
    PosicaoCursor p{PousaLinha(m.linhas, atual.row()), std::clamp(coluna0, primeira, m.ultimaColuna)};
    // A negative row from PousaLinha leaves the clicked cell as the current one.
    if (p.linha >= 0 && (p.linha != atual.row() || p.coluna != atual.column())) {
        pousando_ = true;
        selectionModel()->setCurrentIndex(modelo_.index(p.linha, p.coluna), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        pousando_ = false;
    }
    const int coluna = currentIndex().column();
    // colunaMudou fires only when the column really changes, including after the snap.
    if (coluna != colunaAnterior_) {
        colunaAnterior_ = coluna;
        emit colunaMudou(coluna);
    }
}

}  // namespace velt::ui
