#pragma once
// The Qt model of a grid form: rows are the form's lines, column 0 the caption,
// 1 the symbol, 2.. the value columns. Texts, colours and editability come from
// the core (TextoExibido, LinhaEmAzul, TextoParaEdicao); a confirmed value goes
// through ConfirmaValorGrade (recomputed and saved whole).
#include "forms/confirmacao_grade.hpp"
#include "calc/modelo_ficha.hpp"

#include <QAbstractTableModel>

namespace velt {
class ContextoCalculo;
}

namespace velt::ui {

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloGrade(ContextoCalculo& ctx, ModeloFicha& ficha, QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // A text confirmed by other roads than the editor (the editor calls confirma).
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

    ModeloFicha& ficha() { return ficha_; }
    ContextoCalculo& contexto() { return ctx_; }
    const LinhaFicha& linha(int i) const { return ficha_.linha(i); }

    // The text typed into a cell confirmed (ConfirmaValorGrade: the later months
    // recomputed and the form saved); an unchanged text confirms nothing. `sinalConfirmado`: the "-" question was
    // answered while typing.
    ResultadoEntrada confirma(int linha, int coluna, const QString& texto, bool sinalConfirmado);
    // The views show the cells again: every value column from `primeira` on.
    void atualizaColunas(int primeira = kPrimeiraColunaValor);
    // The form was loaded again (RestauraGrid).
    void recarregado(ModeloFicha ficha);

signals:
    // A changed text was accepted into a cell; `antes` its editor text before.
    void confirmado(int linha, int coluna, const QString& antes);

private:
    ContextoCalculo& ctx_;
    ModeloFicha& ficha_;
    bool confirmando_ = false;
};

}  // namespace velt::ui
