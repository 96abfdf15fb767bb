#include "forms/modelo_lista.hpp"

namespace velt::ui {

ModeloLista::ModeloLista(ListaFicha& lista, std::vector<ColunaExibida> colunas, QObject* pai)
    : QAbstractTableModel(pai), lista_(lista), colunas_(std::move(colunas)) {}

int ModeloLista::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : lista_.quantidade(); }

int ModeloLista::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloLista::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= lista_.quantidade()) return {};
    const ColunaExibida& c = colunas_[static_cast<size_t>(i.column())];
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)
        return QString::fromStdString(c.texto(lista_.linhas()[static_cast<size_t>(i.row())]));
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment((c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

QVariant ModeloLista::headerData(int s, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || papel != Qt::DisplayRole || s < 0 || s >= columnCount()) return {};
    return QString::fromStdString(colunas_[static_cast<size_t>(s)].titulo);
}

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
