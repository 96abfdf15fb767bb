#pragma once
// The rows of the declarations' panel as a table model, and the proxy that
// sorts them by value (amounts and dates as such) and filters them by the
// person's text and a state.
#include "painel/painel.hpp"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <vector>

namespace velt::ui {

class ModeloPainel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna {
        Cnpj,
        Nome,
        Tipo,
        Perfil,
        SimplesDevido,
        Pendencias,
        GravadaEm,
        Arquivo,
        Recibo,
        EntregueEm,
        Multa,
        UltimaCopia,
        QuantidadeColunas
    };
    // The value a column sorts by (numbers as numbers, dates as ISO text).
    static constexpr int PapelOrdem = Qt::UserRole + 1;
    // The declaration's key, on every column.
    static constexpr int PapelDeclaracao = Qt::UserRole + 2;

    explicit ModeloPainel(QObject* pai = nullptr);

    // Replaces every row (a new list of declarations).
    void defineLinhas(std::vector<LinhaPainel> linhas);
    // Takes newer rows: rows of the same declarations are updated in place
    // (selection and sorting stay), another set of declarations replaces all.
    void atualizaLinhas(std::vector<LinhaPainel> linhas);
    const std::vector<LinhaPainel>& linhas() const { return linhas_; }
    const LinhaPainel* linhaDaDeclaracao(std::int64_t declaracao) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QVariant texto(const LinhaPainel& l, int coluna) const;
    QVariant ordem(const LinhaPainel& l, int coluna) const;
    QVariant dica(const LinhaPainel& l, int coluna) const;
    std::vector<LinhaPainel> linhas_;
};

// The short name of a profile: "ME" or "EPP" and the revenue criterion.
QString TextoPerfil(const LinhaPainel& l);
// "Original", "Retificadora", or the special situation with its date.
QString TextoTipo(const LinhaPainel& l);

class FiltroPainel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroPainel(QObject* pai = nullptr);
    void defineTexto(const QString& texto);
    void defineEstado(FiltroEstado estado);
    FiltroEstado estado() const { return estado_; }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;

private:
    std::string texto_;
    FiltroEstado estado_ = FiltroEstado::Todas;
};

}  // namespace velt::ui
