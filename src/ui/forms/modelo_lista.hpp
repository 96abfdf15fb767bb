#pragma once
// Table model of a list form's rows, with the columns as the core shows them.
#ifndef Q_MOC_RUN  // moc cannot read the concepts the core's amount type pulls in
#include "forms/exibicao_lista.hpp"
#include "forms/lista_linhas.hpp"
#endif

#include <QAbstractTableModel>

namespace velt::ui {

class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloLista(ListaFicha& lista, std::vector<ColunaExibida> colunas, QObject* pai = nullptr);
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    // The view's column of a table column; -1 when it is not shown.
    int colunaDe(const std::string& coluna) const;
    // Reads the rows again and resets the view.
    void recarrega();
    // After the rows changed in the list (renumbering, a deletion).
    void atualiza();

private:
    ListaFicha& lista_;
    std::vector<ColunaExibida> colunas_;
};

}  // namespace velt::ui
