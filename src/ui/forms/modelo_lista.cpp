/*
 * Shows a list form's rows to Qt views as a flat table, with one row per line the ListaFicha holds
 * and one column per ColunaExibida. Each column supplies the cell's text and its alignment. The
 * model keeps references to the list, so the ListaFicha must outlive it. recarrega reloads the
 * rows inside a reset; atualiza only resets, so that views read again rows already changed in the
 * list.
 */
#include "forms/modelo_lista.hpp"

#include <cstdlib>

namespace velt::ui {

ModeloLista::ModeloLista(ListaFicha& lista, std::vector<ColunaExibida> colunas, QObject* pai)
    : QAbstractTableModel(pai), lista_(lista), colunas_(std::move(colunas)) {}

int ModeloLista::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : lista_.quantidade(); }

// Linear search on the table column name; the first match wins, so a repeated name always maps to
// its first position.
int ModeloLista::colunaDe(const std::string& coluna) const {
    for (size_t i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].coluna == coluna) return static_cast<int>(i);
    return -1;
}

int ModeloLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloLista::data(const QModelIndex& i, int papel) const {
    // An index past the list's count yields an empty QVariant instead of reading outside linhas().
    if (!i.isValid() || i.row() >= lista_.quantidade()) return {};
    const ColunaExibida& c = colunas_[static_cast<size_t>(i.column())];
    // The tooltip carries the same text as the cell, so a value cut by a narrow column can still
    // be read whole.
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)
        return QString::fromStdString(c.texto(lista_.linhas()[static_cast<size_t>(i.row())]));
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

namespace {

// A long heading in two lines, broken at the blank nearest its middle, so that
// the columns fit the window and the last one is not cut.
QString emDuasLinhas(const QString& titulo) {
    // Titles of 16 characters or fewer stay on one line. Example: a 20-character title has meio
    // 10; blanks at 6 and 13 are 4 and 3 away, so the break goes at 13. On a tie, the strict
    // comparison keeps the earlier blank.
    if (titulo.size() <= 16) return titulo;
    const int meio = static_cast<int>(titulo.size()) / 2;
    int quebra = -1;
    for (int i = 0; i < titulo.size(); ++i)
        if (titulo[i] == ' ' && (quebra < 0 || std::abs(i - meio) < std::abs(quebra - meio))) quebra = i;
    if (quebra < 0) return titulo;
    return titulo.left(quebra) + '\n' + titulo.mid(quebra + 1);
}

}  // namespace

QVariant ModeloLista::headerData(int s, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || s < 0 || s >= columnCount()) return {};
    const QString titulo = QString::fromStdString(colunas_[static_cast<size_t>(s)].titulo);
    // Only the displayed title is broken; the tooltip and accessible text keep it whole, so a
    // screen reader does not read the line break.
    if (papel == Qt::DisplayRole) return emDuasLinhas(titulo);
    if (papel == Qt::ToolTipRole || papel == Qt::AccessibleTextRole) return titulo;
    return {};
}

// carrega runs between begin and end so views never pair the old row count with the new rows.
void ModeloLista::recarrega() {
    beginResetModel();
    lista_.carrega();
    endResetModel();
}

void ModeloLista::atualiza() {
    beginResetModel();
    endResetModel();
}

}  // namespace velt::ui
