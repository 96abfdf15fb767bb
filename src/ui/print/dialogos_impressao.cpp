/*
 * Handles printing of declarations. Two entry points read the dialog context, and a dialog lets
 * the person pick declarations and, for one of them, folders. ImprimirDeclaracao either prints the
 * pending declarations in full at once, clearing the pending flag first, or opens
 * DialogoImprimirDecla. ImprimirFichaCorrente prints only the current form. In the dialog, ordem_
 * keeps the selected rows in the order they were picked, each change ends in aplica with a state
 * computed from counts, and Ok builds a PedidoImpressao for ImprimeFichas. Cancelling clears the
 * print table in the database before closing.
 */
#include "print/dialogos_impressao.hpp"

#include "comum/controles.hpp"
#include "forms/painel_receitas.hpp"
#include "lifecycle/dialogos_declaracoes.hpp"
#include "print/janela_impressao.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/interacao.hpp"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>


namespace velt::ui {

ResultadoDialogo ImprimirDeclaracao(ContextoDialogo& c) {
    // The shortcut runs only when a print is pending and the context names a declaration. The flag
    // is cleared before printing, so it fires once.
    if (c.impressao.pendente && c.impressao.declaracao) {
        c.impressao.pendente = false;
        PedidoImpressao pedido;
        pedido.ImpressaoDeclaracaoCompleta = true;
        pedido.DeclaracoesImpressao = c.impressao.declaracoes;
        ImprimeFichas(c.pai, c.programa, c.interacao, pedido);
        return {};
    }
    DialogoImprimirDecla d(c.programa, c.interacao, c.pai);
    if (auto* b = d.findChild<QPushButton*>("cmdAjuda"))
        QObject::connect(b, &QPushButton::clicked, &d, [&c] { c.ajuda(kTopicoConteudo); });
    d.exec();
    return {};
}

ResultadoDialogo ImprimirFichaCorrente(ContextoDialogo& c) {
    // Clears any pending request, although this path prints only the current form.
    c.impressao.pendente = false;
    PedidoImpressao pedido;
    pedido.ImpressaoFichaCorrente = true;
    pedido.fichaCorrente = c.impressao.ficha;
    // The revenue chart is included only when it is visible.
    pedido.GraficoReceitas = GraficoReceitasVisivel(c.programa);
    ImprimeFichas(c.pai, c.programa, c.interacao, pedido);
    return {};
}

DialogoImprimirDecla::DialogoImprimirDecla(Programa& p, Interacao& ui, QWidget* pai)
    : DialogoPrograma(p, ui, "frmImprimir_Decla", pai) {
    setWindowTitle("Imprimir Declaração");
    setAccessibleName("Imprimir Declaração");
    auto* v = new QVBoxLayout(this);
    auto* rotulo = new QLabel("Selecionar as declarações a serem impressas:", this);
    rotulo->setObjectName("Label1");
    v->addWidget(rotulo);
    grade_ = new QTableWidget(0, 6, this);
    grade_->setObjectName("grdImpressao");
    grade_->setAccessibleName("Selecionar as declarações a serem impressas:");
    grade_->setHorizontalHeaderLabels(
        {"CNPJ", "Nome Empresarial", "Tipo", "Ano- calendário", "Situação", "Data do Evento"});
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::MultiSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    v->addWidget(grade_, 2);
    auto* aviso = new QLabel("Para imprimir partes da declaração selecionada, desmarcar o item  \"Declaração Completa\""
                             "     e, a seguir, selecionar as pastas desejadas.",
                             this);
    aviso->setObjectName("lblAviso");
    aviso->setWordWrap(true);
    v->addWidget(aviso);
    completa_ = new QCheckBox("Declaração completa", this);
    completa_->setObjectName("chkdeclaracaoCompleta");
    completa_->setAccessibleName("Declaração completa");
    v->addWidget(completa_);
    auto* rotuloPastas = new QLabel("Pastas", this);
    rotuloPastas->setObjectName("lblPastas");
    v->addWidget(rotuloPastas);
    pastas_ = new QListWidget(this);
    pastas_->setObjectName("grdPastas");
    pastas_->setAccessibleName("Pastas");
    pastas_->setSelectionMode(QAbstractItemView::MultiSelection);
    v->addWidget(pastas_, 1);
    LinhaBotoes botao(v, this, LinhaBotoes::Disposicao::Centro);
    ok_ = botao("&Ok", "cmdOk");
    todas_ = botao("&Todas", "cmdTodas");
    cancelar_ = botao("&Cancelar", "cmdCancelar");
    botao("&Ajuda", "cmdAjuda");

    // Fills the rows, then starts with the complete print checked, an empty count state and the
    // folder list hidden. The checkbox and selection signals are connected only afterwards, so
    // these initial changes reach no handler.
    PreencheListaDeclaracoes(grade_, p_);
    completa_->setChecked(true);
    aplica(EstadoPorDeclaracoes(0));
    pastas_->hide();
    rotuloPastas->setVisible(false);
    connect(pastas_, &QListWidget::itemSelectionChanged, this, &DialogoImprimirDecla::pastasMudaram);
    // The folder caption follows the checkbox directly, while completaMudou shows or hides the
    // list itself.
    connect(completa_, &QCheckBox::toggled, this, [this, rotuloPastas](bool m) {
        rotuloPastas->setVisible(!m);
        completaMudou(m);
    });
    connect(grade_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DialogoImprimirDecla::selecaoMudou);
    connect(ok_, &QPushButton::clicked, this, &DialogoImprimirDecla::imprime);
    connect(todas_, &QPushButton::clicked, this, &DialogoImprimirDecla::todas);
    connect(cancelar_, &QPushButton::clicked, this, &DialogoImprimirDecla::reject);
    resize(720, 360);
    grade_->setFocus();
}

void DialogoImprimirDecla::aplica(const EstadoSelecaoImpressao& e) {
    ok_->setEnabled(e.okHabilitado);
    ok_->setDefault(e.okPadrao);
    // Ok is the default button only when the state says so; otherwise Cancelar takes Enter.
    cancelar_->setDefault(!e.okPadrao);
    completa_->setEnabled(e.completaHabilitada);
    pastas_->setEnabled(e.pastasHabilitadas);
    // Disabled folders are also taken out of the tab order.
    pastas_->setFocusPolicy(e.pastasHabilitadas ? Qt::StrongFocus : Qt::NoFocus);
}

std::vector<std::int32_t> DialogoImprimirDecla::selecionadas() const {
    std::vector<std::int32_t> r;
    // Keys come from the UserRole data of column 0, in selection order, narrowed to 32 bits.
    for (int linha : ordem_)
        r.push_back(static_cast<std::int32_t>(grade_->item(linha, 0)->data(Qt::UserRole).toLongLong()));
    return r;
}

std::int32_t DialogoImprimirDecla::declaracaoAtual() const {
    // With exactly one selected row that row is used; otherwise the current row is used, and no
    // current row gives key 0.
    const int linha = ordem_.size() == 1 ? ordem_.front() : grade_->currentRow();
    return linha < 0 ? 0 : static_cast<std::int32_t>(grade_->item(linha, 0)->data(Qt::UserRole).toLongLong());
}

void DialogoImprimirDecla::selecaoMudou() {
    AcompanhaOrdemSelecao(ordem_, grade_->selectionModel());
    // Any selection change returns to complete printing. Checking the box runs completaMudou
    // through the toggled signal; when the box is already checked, completaMudou is called
    // directly so the folder list still hides.
    if (!completa_->isChecked()) completa_->setChecked(true);  // collapses the folder choice
    else completaMudou(true);
    // Applied last, so the state from the declaration count replaces the one completaMudou set.
    aplica(EstadoPorDeclaracoes(static_cast<int>(ordem_.size())));
}

void DialogoImprimirDecla::completaMudou(bool marcada) {
    if (marcada) {
        pastas_->clearSelection();
        pastas_->hide();
        aplica(EstadoPorPastas(static_cast<int>(ordem_.size()), 0, true));
        return;
    }
    // The list is rebuilt each time from the folders of declaracaoAtual(), with each folder's
    // number kept in UserRole.
    pastas_->clear();
    for (const auto& f : MontaGridPastas(p_, declaracaoAtual())) {
        auto* it = new QListWidgetItem(QString::fromStdString(f.pasta), pastas_);
        it->setData(Qt::UserRole, QString::fromStdString(f.nuPasta));
    }
    pastas_->show();
    aplica(EstadoPorPastas(static_cast<int>(ordem_.size()), 0, false));
}

void DialogoImprimirDecla::pastasMudaram() {
    aplica(EstadoPorPastas(static_cast<int>(ordem_.size()), static_cast<int>(pastas_->selectedItems().size()),
                           completa_->isChecked()));
}

void DialogoImprimirDecla::todas() {
    todas_->setEnabled(false);
    const int atual = grade_->currentRow();
    // Acts as a toggle: when every row is already selected it clears the selection, otherwise it
    // selects all rows.
    if (static_cast<int>(ordem_.size()) == grade_->rowCount()) grade_->clearSelection();
    else grade_->selectAll();
    completa_->setChecked(true);
    // Puts the current row back without touching the selection.
    if (atual >= 0) grade_->setCurrentCell(atual, 0, QItemSelectionModel::NoUpdate);
    grade_->setFocus();
    todas_->setEnabled(true);
}

PedidoImpressao DialogoImprimirDecla::pedido() {
    PedidoImpressao pedido;
    pedido.DeclaracoesImpressao = selecionadas();
    pedido.ImpressaoDeclaracaoCompleta = completa_->isChecked();
    if (!pedido.ImpressaoDeclaracaoCompleta) {
        std::vector<std::string> escolhidas;
        for (auto* it : pastas_->selectedItems()) escolhidas.push_back(it->text().toStdString());
        // Folder names, not the numbers kept in UserRole, go with the current declaration to
        // Verifica_Selecao, whose result becomes the folder list of the request.
        pedido.PastasImpressao = Verifica_Selecao(*p_.banco, declaracaoAtual(), escolhidas);
    }
    return pedido;
}

void DialogoImprimirDecla::imprime() {
    const PedidoImpressao pd = pedido();
    // With no declaration selected nothing is printed, and the dialog stays open.
    if (pd.DeclaracoesImpressao.empty()) return;
    ImprimeFichas(this, p_, ui_, pd);
    // After a partial print, the folder marks of the current declaration are cleared in the
    // database.
    if (!pd.ImpressaoDeclaracaoCompleta) DesmarcaPastas(*p_.banco, declaracaoAtual());
}

void DialogoImprimirDecla::reject() {
    // Runs on Cancelar and on any other rejection, such as Escape, so the print table is always
    // cleared before the dialog closes.
    LimpaTabImpress(*p_.banco);
    QDialog::reject();
}

}  // namespace velt::ui
