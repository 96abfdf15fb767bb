/*
 * Exposes a ModeloFicha to a Qt view as a flat table. Columns before kPrimeiraColunaValor show the
 * cell text. Value columns display TextoExibido and edit with TextoParaEdicao. Only value cells of
 * TL_Captada, TL_CalculadaAlteravel and TL_TransportadaAlteravel lines are editable. An edit goes
 * through confirma, which runs ConfirmaValorGrade in the calculation context, refreshes the value
 * columns from the edited one onward and emits confirmado with the previous edit text. recarregado
 * swaps the whole ficha inside a model reset.
 */
#include "forms/modelo_grade.hpp"

#include "calc/contexto.hpp"
#include "forms/exibicao.hpp"

#include <QColor>

#include <algorithm>
#include <QFont>

namespace velt::ui {

namespace {

const QColor kTexto(0, 0, 128);   // dark blue
const QColor kTotal(0, 0, 255);   // total and fixed transported lines

QString qs(const std::string& s) { return QString::fromStdString(s); }

bool linhaDigitavel(const LinhaFicha& l) {
    return l.tipo == TL_Captada || l.tipo == TL_CalculadaAlteravel || l.tipo == TL_TransportadaAlteravel;
}

}  // namespace

ModeloGrade::ModeloGrade(ContextoCalculo& ctx, ModeloFicha& ficha, QObject* pai)
    : QAbstractTableModel(pai), ctx_(ctx), ficha_(ficha) {}

int ModeloGrade::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : ficha_.quantidadeLinhas(); }

// For example, ultimaColuna 5 gives six columns.
int ModeloGrade::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : ficha_.ultimaColuna + 1; }

QVariant ModeloGrade::data(const QModelIndex& i, int papel) const {
    if (!i.isValid()) return {};
    const int r = i.row(), c = i.column();
    switch (papel) {
        case Qt::DisplayRole:
        // Screen readers get the same text that is displayed.
        case Qt::AccessibleTextRole: return qs(c < kPrimeiraColunaValor ? ficha_.celula(r, c) : TextoExibido(ficha_, r, c));
        case Qt::EditRole: return c < kPrimeiraColunaValor ? qs(ficha_.celula(r, c)) : qs(TextoParaEdicao(ficha_, r, c));
        case Qt::ForegroundRole: return LinhaEmAzul(ficha_.linha(r)) ? kTotal : kTexto;
        case Qt::TextAlignmentRole:
            // Column 0 is left-aligned, column 1 centered and the value columns right-aligned.
            return static_cast<int>((c == 0 ? Qt::AlignLeft : c == 1 ? Qt::AlignHCenter : Qt::AlignRight) |
                                    Qt::AlignVCenter);
        default: return {};
    }
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal) return {};
    if (papel == Qt::DisplayRole) {
        if (secao == 0) return QStringLiteral("Discriminação");
        // Headers come from cabecalhos only for value columns within its size; every other column
        // gets an empty header.
        if (secao >= kPrimeiraColunaValor && secao < static_cast<int>(ficha_.cabecalhos.size()))
            return qs(ficha_.cabecalhos[static_cast<size_t>(secao)]);
        return QString();
    }
    if (papel == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.column() >= kPrimeiraColunaValor && linhaDigitavel(ficha_.linha(i.row()))) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloGrade::setData(const QModelIndex& i, const QVariant& valor, int papel) {
    // Only edit-role writes to editable cells go on to confirmation, with no sign confirmation
    // yet.
    if (!i.isValid() || papel != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
    return confirma(i.row(), i.column(), valor.toString(), false).aceita;
}

ResultadoEntrada ModeloGrade::confirma(int linha, int coluna, const QString& texto, bool sinalConfirmado) {
    const std::string t = texto.toStdString();
    // a message box of the confirmation takes the focus from the editor: no second confirmation
    if (confirmando_ || t == TextoParaEdicao(ficha_, linha, coluna)) return {true, {}, ficha_.celula(linha, coluna)};
    confirmando_ = true;
    // The old text is read before ConfirmaValorGrade changes the ficha, and confirmado emits it.
    const std::string antes = TextoParaEdicao(ficha_, linha, coluna);
    ResultadoEntrada r;
    try {
        r = ConfirmaValorGrade(ctx_, ficha_, linha, coluna, t, sinalConfirmado);
    } catch (const std::exception& e) {
        // a failed save: the value stays on screen and is saved again when the window saves
        ctx_.mostraErro(e.what());
        // After an exception the edit still counts as accepted, with whatever the cell now holds.
        r = {true, {}, ficha_.celula(linha, coluna)};
    }
    // The guard is cleared before the refresh and the signal, so the next edit is confirmed
    // normally.
    confirmando_ = false;
    atualizaColunas(coluna);
    if (r.aceita) emit confirmado(linha, coluna, QString::fromStdString(antes));
    return r;
}

void ModeloGrade::atualizaColunas(int primeira) {
    // With no rows, index(rowCount() - 1, ...) would be invalid.
    if (rowCount() == 0) return;
    // Every row is refreshed from the edited column (no lower than the first value column) to the
    // last, since the confirmation may have changed other lines and later columns.
    emit dataChanged(index(0, std::max(primeira, kPrimeiraColunaValor)), index(rowCount() - 1, columnCount() - 1));
}

void ModeloGrade::recarregado(ModeloFicha ficha) {
    // A full reset, because the new ficha may differ in rows, columns and headers.
    beginResetModel();
    ficha_ = std::move(ficha);
    endResetModel();
}

}  // namespace velt::ui
