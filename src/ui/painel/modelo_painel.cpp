/*
 * Presents a vector of LinhaPainel as a twelve-column table model, with a proxy that sorts and
 * filters it. Each cell answers several roles from one row. texto builds what is shown and read
 * aloud, ordem gives the value sorting uses, and dica gives the tooltip. data adds alignment,
 * colour and the declaration key. FiltroPainel sorts by the PapelOrdem role and accepts a row by
 * passing the source row, the trimmed text and the state to PassaFiltro. It casts its source back
 * to ModeloPainel and rejects every row if the source is of another type.
 */
#include "painel/modelo_painel.hpp"

#include "comum/controles.hpp"

#include <QBrush>
#include <QColor>

namespace velt::ui {

namespace {

// Indexed by Coluna value, so the order of the headers must follow the enum.
const char* const kCabecalhos[ModeloPainel::QuantidadeColunas] = {
    "CNPJ",        "Nome Empresarial", "Tipo",   "Perfil",      "Simples Devido", "Pendências",
    "Gravada em",  "Arquivo",          "Recibo", "Entregue em", "Multa", "Última Cópia"};

QString dataTela(const std::string& iso) { return q(DataIsoParaTela(iso)); }

// Not verified first, then out of date, then by errors and warnings.
qlonglong pesoPendencias(const LinhaPainel& l) {
    // Gives one sortable number per row. Unverified rows get -2 and out-of-date rows -1, so both
    // sort below any current row. A current row weighs errors a million times its warnings: 1
    // error and 3 warnings gives 1000003, which is above 0 errors with 999 warnings.
    switch (l.verificacao) {
        case SituacaoVerificacao::NaoVerificada: return -2;
        case SituacaoVerificacao::Desatualizada: return -1;
        case SituacaoVerificacao::Atual: break;
    }
    return static_cast<qlonglong>(l.erros) * 1000000 + l.avisos;
}

}  // namespace

QString TextoPerfil(const LinhaPainel& l) {
    QString porte = q(l.enquadramento);
    // The enquadramento text is shortened by case-insensitive prefix; any other text is shown as
    // it is.
    if (porte.startsWith("Micro", Qt::CaseInsensitive)) porte = "ME";
    else if (porte.startsWith("Empresa de Pequeno", Qt::CaseInsensitive)) porte = "EPP";
    // Without a criterion only the size is shown, as "ME"; otherwise it reads "ME / " followed by
    // the criterion.
    if (l.criterio.empty()) return porte;
    return porte + " / " + q(l.criterio);
}

QString TextoTipo(const LinhaPainel& l) {
    if (!l.especial) return q(l.tipo);
    // A special situation with no text of its own falls back to a generic label, and the event
    // date is appended only when one is present.
    QString t = l.situacao.empty() ? QString("Situação especial") : q(l.situacao);
    if (!l.dataEvento.empty()) t += " em " + dataTela(l.dataEvento);
    return t;
}

ModeloPainel::ModeloPainel(QObject* pai) : QAbstractTableModel(pai) {}

void ModeloPainel::defineLinhas(std::vector<LinhaPainel> linhas) {
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}

void ModeloPainel::atualizaLinhas(std::vector<LinhaPainel> linhas) {
    // Rows are updated in place only when the new list has the same declarations in the same
    // order; any difference in count or order forces a full reset.
    bool mesmas = linhas.size() == linhas_.size();
    for (size_t i = 0; mesmas && i < linhas.size(); ++i) mesmas = linhas[i].declaracao == linhas_[i].declaracao;
    if (!mesmas) {
        defineLinhas(std::move(linhas));
        return;
    }
    linhas_ = std::move(linhas);
    // A single dataChanged over the whole table keeps the views' selection and the proxy's sort,
    // which a reset would drop. An empty list emits nothing.
    if (!linhas_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, QuantidadeColunas - 1));
}

// Searches linearly and returns a pointer into linhas_, which the next defineLinhas or
// atualizaLinhas invalidates.
const LinhaPainel* ModeloPainel::linhaDaDeclaracao(std::int64_t declaracao) const {
    for (const auto& l : linhas_)
        if (l.declaracao == declaracao) return &l;
    return nullptr;
}

int ModeloPainel::rowCount(const QModelIndex& pai) const {
    // The table is flat, so a valid parent has no children.
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloPainel::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : QuantidadeColunas; }

QVariant ModeloPainel::texto(const LinhaPainel& l, int coluna) const {
    switch (coluna) {
        case Cnpj: return q(l.cnpj);
        case Nome: return q(l.nome);
        case Tipo: return TextoTipo(l);
        case Perfil: return TextoPerfil(l);
        case SimplesDevido: return q(TextoMoeda(l.simplesDevido));
        case Pendencias: return q(TextoVerificacao(l));
        case GravadaEm:
            if (l.dataGravacao.empty()) return QString("Não gravada");
            // A recording made before the declaration was last changed gets a marker after its
            // date.
            return dataTela(l.dataGravacao) + (l.gravacaoDesatualizada ? " (alterada)" : "");
        case Arquivo: return q(l.arquivo.filename().string());
        case Recibo: return q(l.recibo);
        case EntregueEm: return dataTela(l.dataEntrega);
        case Multa:
            if (!l.multa) return QString();
            return q(TextoMoeda(*l.multa)) + (l.multaEstimada ? " (estimada)" : "");
        case UltimaCopia: return dataTela(l.dataCopia);
    }
    return {};
}

QVariant ModeloPainel::ordem(const LinhaPainel& l, int coluna) const {
    switch (coluna) {
        case Cnpj: return q(l.cnpjDigitos);
        // Amounts sort by their raw integer, so the currency formatting does not affect the order.
        case SimplesDevido: return static_cast<qlonglong>(l.simplesDevido.bruto());
        case Pendencias: return pesoPendencias(l);
        // Dates sort by their ISO text, which orders them chronologically; empty dates come first
        // in ascending order.
        case GravadaEm: return q(l.dataGravacao);
        case EntregueEm: return q(l.dataEntrega);
        case UltimaCopia: return q(l.dataCopia);
        // A row without a fine sorts as -1.
        case Multa: return l.multa ? static_cast<qlonglong>(l.multa->bruto()) : qlonglong{-1};
        // Every other column sorts by its displayed text.
        default: return texto(l, coluna);
    }
}

QVariant ModeloPainel::dica(const LinhaPainel& l, int coluna) const {
    switch (coluna) {
        case Nome: return q(l.nome);
        case Arquivo: return q(l.arquivo.string());
        case UltimaCopia: return q(l.arquivoCopia.string());
        case GravadaEm:
            return l.gravacaoDesatualizada ? QString("A declaração foi alterada depois de gravada.") : QVariant();
        case Multa:
            return l.multaEstimada ? QString("Multa calculada para a entrega na data de hoje.") : QVariant();
        default: return {};
    }
}

QVariant ModeloPainel::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    const LinhaPainel& l = linhas_[static_cast<size_t>(indice.row())];
    const int coluna = indice.column();
    switch (papel) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return texto(l, coluna);
        case PapelOrdem: return ordem(l, coluna);
        case PapelDeclaracao: return static_cast<qlonglong>(l.declaracao);
        case Qt::ToolTipRole: return dica(l, coluna);
        case Qt::TextAlignmentRole:
            if (coluna == SimplesDevido || coluna == Multa)
                return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::ForegroundRole:
            // Dark red marks current rows that have errors. Grey marks checks that are unverified
            // or stale, and declarations that were never recorded.
            if (coluna == Pendencias && l.verificacao == SituacaoVerificacao::Atual && l.erros > 0)
                return QBrush(QColor(170, 0, 0));
            if ((coluna == Pendencias && l.verificacao != SituacaoVerificacao::Atual) ||
                (coluna == GravadaEm && !l.gravada()))
                return QBrush(QColor(110, 110, 110));
            return {};
        default: return {};
    }
}

QVariant ModeloPainel::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= QuantidadeColunas) return {};
    if (papel == Qt::DisplayRole || papel == Qt::AccessibleTextRole) return QString::fromUtf8(kCabecalhos[secao]);
    return {};
}

FiltroPainel::FiltroPainel(QObject* pai) : QSortFilterProxyModel(pai) {
    setSortRole(ModeloPainel::PapelOrdem);
    setSortLocaleAware(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void FiltroPainel::defineTexto(const QString& texto) {
    const std::string novo = texto.trimmed().toStdString();
    // Text that is unchanged after trimming does not re-run the filter.
    if (novo == texto_) return;
    texto_ = novo;
    invalidateFilter();
}

void FiltroPainel::defineEstado(FiltroEstado estado) {
    if (estado == estado_) return;
    estado_ = estado;
    invalidateFilter();
}

bool FiltroPainel::filterAcceptsRow(int linha, const QModelIndex& pai) const {
    const auto* modelo = qobject_cast<const ModeloPainel*>(sourceModel());
    // Rejects every row when the source is not a ModeloPainel or the row index is out of range.
    if (!modelo || pai.isValid() || linha < 0 || linha >= modelo->rowCount()) return false;
    return PassaFiltro(modelo->linhas()[static_cast<size_t>(linha)], estado_, texto_);
}

}  // namespace velt::ui
