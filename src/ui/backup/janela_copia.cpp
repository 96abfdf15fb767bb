/*
 * A dialog that either writes backups of declarations or restores them, depending on ModoCopia. In
 * write mode the grid lists ListaDeclaracoes, and the selected declarations are copied into the
 * folder chosen in the EscolhaPasta. In restore mode the grid lists the copies ListaCopias finds
 * in the chosen folder, refreshed at each folder change, and the selected ones are restored. The
 * work runs inside a JanelaProgressoCopia: a stopped run closes the dialog, otherwise the folder
 * and grid reload. The last folder used is kept as a preference.
 */
#include "backup/janela_copia.hpp"

#include "comum/controles.hpp"
#include "comum/preferencias.hpp"
#include "backup/escolha_pasta.hpp"
#include "backup/grava_copia.hpp"
#include "backup/janela_progresso_copia.hpp"
#include "backup/recupera_copia.hpp"
#include "backup/unidade_copia.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/interacao.hpp"
#include "store/mensagens.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velt::ui {

namespace {


// Column titles, in the order of the six strings of each grid row.
const char* const kCabecalhos[] = {"CNPJ", "Nome Empresarial", "Tipo", "Ano-  calendário", "Situação",
                                   "Data do Evento"};

}  // namespace

JanelaCopia::JanelaCopia(ModoCopia modo, Programa& programa, Interacao& interacao, QWidget* pai)
    : DialogoPrograma(programa, interacao, modo == ModoCopia::Gravar ? "frmUtil_Backup" : "frmUtil_Restaurar", pai),
      modo_(modo) {
    const bool grava = modo == ModoCopia::Gravar;
    setWindowTitle(grava ? "Gravar Cópia de Segurança" : "Recuperar Cópia de Segurança");
    auto* geral = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    geral->addLayout(esquerda, 1);
    auto* rotulo = new QLabel(grava ? "   Indicar a unidade e a pasta de destino      e  selecionar as declarações  a  "
                                      "serem      copiadas:"
                                    : "  Indicar  a  unidade e  a  pasta de origem    e  selecionar  as  declarações  a  "
                                      "serem     recuperadas:",
                              this);
    rotulo->setObjectName("Label1");
    rotulo->setWordWrap(true);
    esquerda->addWidget(rotulo);
    auto* meio = new QHBoxLayout;
    esquerda->addLayout(meio, 1);
    escolha_ = new EscolhaPasta(grava ? "&Unidade Destino:" : "&Unidade Origem:",
                                grava ? "&Pasta Destino:" : "&Pasta Origem:", q(p_.CaminhoPrograma.string()),
                                grava, this);
    escolha_->setMinimumWidth(200);
    meio->addWidget(escolha_);
    grade_ = NovaGradeLinhas(this, grava ? "grdBackup" : "grdRestaurar",
                             grava ? "Declarações a copiar" : "Cópias de segurança encontradas",
                             ListaQString(kCabecalhos), QAbstractItemView::MultiSelection, {640, 260});
    meio->addWidget(grade_, 1);

    LinhaBotoes botao(geral, this, LinhaBotoes::Disposicao::Coluna, 95);
    ok_ = botao("&Ok", "cmdOk");
    todas_ = botao("&Todas", "cmdTodas");
    cancelar_ = botao("&Cancelar", "cmdCancelar");
    ajuda_ = botao("&Ajuda", "cmdAjuda");

    connect(grade_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { atualizaOk(); });
    connect(todas_, &QPushButton::clicked, this, [this] {
        // Toggles the selection: when every row is already selected it clears them, otherwise it
        // selects all.
        if (static_cast<int>(linhasSelecionadas().size()) == grade_->rowCount()) grade_->clearSelection();
        else grade_->selectAll();
    });
    connect(ok_, &QPushButton::clicked, this, &JanelaCopia::executa);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda_, &QPushButton::clicked, this, [this] { ajuda(); });
    connect(escolha_, &EscolhaPasta::unidadeMudou, this, [this](const QString& raiz) {
        // Only writing refuses a CD-ROM drive: the user is warned and the chooser returns to its
        // first drive.
        if (modo_ == ModoCopia::Gravar && UnidadeCdrom(QStorageInfo(raiz).fileSystemType().toStdString())) {
            ui_.mostra(kTextoUnidadeCdrom, Botoes::OkErro, p_.mensagens->tituloAplicacao());
            escolha_->voltaUnidadePrograma();
        }
    });
    // Connected before the first move so that, in restore mode, moving to the starting and
    // remembered folders lists the copies.
    if (!grava) connect(escolha_, &EscolhaPasta::pastaMudou, this, [this] { lista(); });
    escolha_->voltaUnidadePrograma();
    // the folder of the last copy written or restored, when it still exists
    const QString lembrada = Preferencia(p_, kPrefPastaCopia).toString();
    // A remembered folder that no longer exists leaves the chooser on the first drive, since
    // mudaPasta then does nothing.
    if (!lembrada.isEmpty()) escolha_->mudaPasta(lembrada);
    // Needed for write mode, which has no pastaMudou connection; in restore mode it lists the
    // current folder again.
    lista();
}

void JanelaCopia::lista() {
    // Cleared first because the row indexes are rebuilt and would point into the new list.
    grade_->clearSelection();
    std::vector<std::array<std::string, 6>> linhas;
    if (modo_ == ModoCopia::Gravar) {
        declaracoes_ = ListaDeclaracoes(p_);
        for (const auto& l : declaracoes_) linhas.push_back(l.colunas);
    } else {
        copias_ = ListaCopias(*p_.banco, *p_.mensagens, escolha_->pasta().toStdString());
        for (const auto& c : copias_) {
            const std::string brutos[] = {c.cnpj, c.nome, c.retificadora, c.situacao, c.evento, c.dataEvento};
            std::array<std::string, 6> l;
            // Restore rows come raw from the copies and are formatted column by column; write rows
            // arrive already formatted.
            for (int i = 0; i < 6; ++i) l[static_cast<size_t>(i)] = FormataColunaLista(p_, i, brutos[i]);
            linhas.push_back(l);
        }
    }
    grade_->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < grade_->rowCount(); ++r)
        for (int c = 0; c < 6; ++c)
            grade_->setItem(r, c, new QTableWidgetItem(q(linhas[static_cast<size_t>(r)][static_cast<size_t>(c)])));
    grade_->resizeColumnsToContents();
    todas_->setEnabled(!linhas.empty());
    atualizaOk();
}

void JanelaCopia::escolheCopia(const std::filesystem::path& arquivo) {
    // copies live in <folder>/<8 CNPJ digits>/
    escolha_->mudaPasta(QString::fromStdString(arquivo.parent_path().parent_path().string()));
    std::error_code ec;
    for (size_t i = 0; i < copias_.size(); ++i)
        if (std::filesystem::equivalent(copias_[i].arquivo, arquivo, ec)) {
            grade_->selectionModel()->select(grade_->model()->index(static_cast<int>(i), 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
}

std::vector<int> JanelaCopia::linhasSelecionadas() const {
    std::vector<int> r;
    for (const QModelIndex& i : grade_->selectionModel()->selectedRows()) r.push_back(i.row());
    return r;
}

void JanelaCopia::atualizaOk() {
    const bool algum = !linhasSelecionadas().empty();
    ok_->setEnabled(algum);
    ok_->setDefault(algum);
}

void JanelaCopia::executa() {
    std::vector<int> linhas = linhasSelecionadas();
    if (linhas.empty() && grade_->currentRow() >= 0) linhas.push_back(grade_->currentRow());
    if (linhas.empty()) return;
    // Saved before the run, so the folder is remembered even when the run stops.
    GuardaPreferencia(p_, kPrefPastaCopia, escolha_->pasta());
    bool parada = false;
    if (modo_ == ModoCopia::Gravar) {
        std::vector<std::int64_t> chaves;
        // Rows map back by index into declaracoes_ or copias_ as filled by the last lista call.
        for (int l : linhas) chaves.push_back(declaracoes_[static_cast<size_t>(l)].declaracao);
        // The lambdas capture by reference; declaracoes_, chaves, escolhidas and parada all stay
        // alive until janela.exec() returns.
        JanelaProgressoCopia janela(false, ui_, [&](JanelaProgressoCopia& j) {
            auto inicio = [&](std::int64_t chave) {
                for (const auto& d : declaracoes_)
                    if (d.declaracao == chave) j.mostraDeclaracao(d.nome, d.cnpj, d.ano, d.tipo);
            };
            const DestinoCopia destino{escolha_->pasta().toStdString(), escolha_->unidade().toStdString(), {}};
            parada = GravaCopias(p_, j, destino, chaves, inicio).parada;
        }, this);
        janela.exec();
    } else {
        std::vector<CopiaListada> escolhidas;
        for (int l : linhas) escolhidas.push_back(copias_[static_cast<size_t>(l)]);
        JanelaProgressoCopia janela(true, ui_, [&](JanelaProgressoCopia& j) {
            OpcoesRecuperacao o;
            o.mostrada = &p_.PerfilGuardado;  // the command frame keeps the shown profile there meanwhile
            // Restore reports an index into escolhidas; the CNPJ, situacao and retificadora are
            // formatted with grid column numbers 0, 3 and 2.
            o.inicio = [&](std::int64_t i) {
                const auto& c = escolhidas[static_cast<size_t>(i)];
                j.mostraDeclaracao(c.nome, FormataColunaLista(p_, 0, c.cnpj),
                                   FormataColunaLista(p_, 3, c.situacao),
                                   FormataColunaLista(p_, 2, c.retificadora));
            };
            parada = RecuperaCopias(p_, j, escolhidas, o).parada;
        }, this);
        janela.exec();
    }
    if (parada) {
        // A stopped run closes the dialog as accepted; otherwise the chooser and grid reload to
        // show what changed.
        accept();
        return;
    }
    escolha_->atualiza();
    lista();
}

AbreDialogo DialogoCopia(ModoCopia modo, const std::filesystem::path& copia) {
    // Captures the mode and path by value, so the factory outlives its caller's arguments. Help
    // opens topic 0, and a given copy is preselected before the dialog runs.
    return [modo, copia](ContextoDialogo& c) {
        JanelaCopia janela(modo, c.programa, c.interacao, c.pai);
        janela.ajuda = [&c] { c.ajuda(0); };
        if (!copia.empty()) janela.escolheCopia(copia);
        janela.exec();
        return ResultadoDialogo{};
    };
}

}  // namespace velt::ui
