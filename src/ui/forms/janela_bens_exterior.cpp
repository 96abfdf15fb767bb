/*
 * Builds the entry area of form 05 on top of JanelaLista: an asset-type code field with a pick
 * button and a description label, a country list, a description, two value fields, and a totals
 * row under the grid. The list base drives the flow through leCampos, mostraCampos, limpaCampos
 * and the edit hooks. tipoValido_ holds the last accepted type code, so a refused entry can be put
 * back. The type tree is filled on the first AbreArvore, floats over the list, and closes on a
 * choice, on Escape or on a return to navigation.
 */
#include "forms/janela_bens_exterior.hpp"

#include "comum/controles.hpp"
#include "forms/campos_edicao.hpp"
#include "forms/criticas_listas.hpp"
#include "forms/exibicao_lista.hpp"
#include "store/programa.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace velt::ui {

JanelaBensExterior::JanelaBensExterior(Programa& p, QWidget* pai) : JanelaLista("05", "frmBE_RelBensExterior", p, pai) {
    auto* area = new QWidget(this);
    tipo_ = new CampoFiltrado("TDBMTipoAtivo", "Tipo de Ativo", "1", false, 4, area);
    tipo_->setMaximumWidth(80);
    botaoTipo_ = NovoBotaoEscolha(area, "cmdTipoAtivo", "Escolher o tipo de ativo");
    botaoTipo_->setMaximumWidth(32);
    rotuloTipo_ = NovoRotulo(area, "lblTipoAtivo", "Descrição do tipo de ativo");
    // The tree is a child of the window rather than of the entry area, so AbreArvore can place it
    // over the grid in the window's own coordinates.
    arvore_ = NovaArvoreEscolha(this, "trvTipoAtivo", "Tipos de ativo", this);
    pais_ = new QComboBox(area);
    pais_->setObjectName("cmbPais");
    pais_->setAccessibleName("País");
    // The blank first item has empty data, so a row with no country, or with a code not in the
    // list, can fall back to index 0.
    pais_->addItem("", "");
    for (const auto& i : ItensPaisAtivo(*p.banco))
        pais_->addItem(QString::fromStdString(i.nome), QString::fromStdString(i.codigo));
    descricao_ = new CampoFiltrado("TDBTDescricao", "Discriminação", "2", false, 100, area);
    anterior_ = new CampoValor("TDBNVa_AnoAnterior", "Valor em 31/12/2006 (R$)", area);
    // The caption for the current value comes from the core for the open declaration, and the same
    // text labels the field in the grid layout below.
    const QString fim = QString::fromStdString(TituloValorFimPeriodo(p, p.DeclaracaoAberta));
    atual_ = new CampoValor("TDBNVa_AnoCalendario", fim, area);

    auto* tipo = new QWidget(area);
    auto* ht = new QHBoxLayout(tipo);
    ht->setContentsMargins(0, 0, 0, 0);
    ht->addWidget(tipo_);
    ht->addWidget(botaoTipo_);
    ht->addWidget(rotuloTipo_, 1);
    auto* g = new QGridLayout(area);
    g->addWidget(ComLegenda("Tipo de Ativo", tipo, area), 0, 0, 1, 2);
    g->addWidget(ComLegenda("País", pais_, area), 0, 2);
    g->addWidget(ComLegenda("Discriminação", descricao_, area), 1, 0, 1, 3);
    g->addWidget(ComLegenda("Valor em 31/12/2006 (R$)", anterior_, area), 2, 0);
    g->addWidget(ComLegenda(fim, atual_, area), 2, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    connect(botaoTipo_, &QPushButton::clicked, this, &JanelaBensExterior::AbreArvore);
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { escolhe(i); });
    tipo_->ignorar = cancelar_;
    // When the type field is left, the core checks the code. A refusal shows the message, restores
    // the last accepted code and returns false. An acceptance makes the code the new fallback and
    // shows its description.
    tipo_->aoSair = [this] {
        const std::string c = tipo_->text().toStdString();
        if (const auto r = CriticaCampoTipoAtivo(*p_.banco, c)) {
            mostraErro(*r);
            tipo_->setText(tipoValido_);
            return false;
        }
        tipoValido_ = tipo_->text();
        mostraTipo(DescricaoTipoBem(*p_.banco, c));
        return true;
    };

    // Pairs each column name with the control that holds its value.
    camposDasColunas_ = {
        {"Co_Tipo_Bem", tipo_}, {"Co_PAIS", pais_}, {"No_Descricao", descricao_}, {"Va_AnoAnterior", anterior_}};

    auto* totais = new QWidget(this);
    auto* h = new QHBoxLayout(totais);
    h->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel("  TOTAL", totais);
    h->addWidget(rotulo, 1);
    totalAnterior_ = NovoRotulo(totais, "lblTotalAnterior", "Total em 31/12/2006");
    totalAtual_ = NovoRotulo(totais, "lblTotalAtual", "Total no fim do período");
    for (QLabel* l : {totalAnterior_, totalAtual_}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    monta(area, totais);
    // each total under its column of the grid
    alinhaSobColunas(totais, {{totalAnterior_, "Va_AnoAnterior"}, {totalAtual_, "Va_AnoCalendario"}});
}

void JanelaBensExterior::AbreArvore() {
    // The tree opens only while a line is being edited.
    if (!editando()) return;
    // The tree is built once; later calls reuse its items and keep the current item.
    if (arvore_->topLevelItemCount() == 0) {
        std::map<std::string, QTreeWidgetItem*> classes;
        int n = 0;
        // A class header (code "0000") must come before its types. A type whose class has not been
        // seen yet is skipped. For example, a header of class "01" becomes a top-level item with
        // data "01BE", and the types after it become its children with "01BEGR1", "01BEGR2". The
        // counter n runs across all classes.
        for (const auto& t : ItensTipoBem(*p_.banco)) {
            if (t.codigo == "0000") {
                auto* i = new QTreeWidgetItem(arvore_, {QString::fromStdString(t.texto)});
                i->setData(0, Qt::UserRole, QString::fromStdString(t.classe + "BE"));
                classes[t.classe] = i;
            } else if (auto it = classes.find(t.classe); it != classes.end()) {
                auto* i = new QTreeWidgetItem(it->second, {QString::fromStdString(t.codigo + " - " + t.texto)});
                i->setData(0, Qt::UserRole, QString::fromStdString(t.classe + "BEGR" + std::to_string(++n)));
            }
        }
    }
    // over the list, below the type field
    const QPoint canto = botaoTipo_->mapTo(this, QPoint(0, 0));
    // The height is the room above the button less 60, kept between 160 and 320. Example: a button
    // top at y=400 gives 340, clamped to 320, so the tree's top lands at 400-320-24=56 and its
    // bottom ends 24 pixels above the button.
    const int altura = std::min(320, std::max(160, canto.y() - 60));
    arvore_->setGeometry(std::max(8, canto.x() - 120), canto.y() - altura - 24, 560, altura);
    arvore_->raise();
    arvore_->show();
    arvore_->setFocus();
    // The first class is selected so that arrow keys and Enter have an item to work on.
    if (!arvore_->currentItem() && arvore_->topLevelItemCount()) arvore_->setCurrentItem(arvore_->topLevelItem(0));
}

void JanelaBensExterior::escolhe(QTreeWidgetItem* i) {
    // Only leaves under a class are chosen; a null item, a class or a top-level item is ignored.
    if (!i || i->childCount() > 0 || !i->parent()) return;  // classes cannot be chosen
    const QString t = i->text(0);
    // The text has the "code - text" form built in AbreArvore. With a four-character code, "1234 -
    // Imóvel" gives the code "1234" and, from the eighth character on, the description "Imóvel".
    tipo_->setText(t.left(4));
    // A tree choice does not pass through the field's exit check, so the fallback code is updated
    // here.
    tipoValido_ = t.left(4);
    mostraTipo(t.mid(7).toStdString());
    arvore_->hide();
    tipo_->setFocus();
}

bool JanelaBensExterior::eventFilter(QObject* o, QEvent* e) {
    // For keys that reach the tree through this filter, Escape closes it and returns the focus to
    // the type field. Enter expands a class or chooses a type. Both keys are consumed.
    if (o == arvore_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            arvore_->hide();
            tipo_->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            QTreeWidgetItem* i = arvore_->currentItem();
            if (i && i->childCount() > 0) i->setExpanded(true);
            else escolhe(i);
            return true;
        }
    }
    return JanelaLista::eventFilter(o, e);
}

void JanelaBensExterior::mostraTipo(const std::string& descricao) {
    const QString r = QString::fromStdString(RotuloTipoAtivo(descricao));
    rotuloTipo_->setText(r);
    rotuloTipo_->setToolTip(r);
}

// The country is read from the item's data (its code), not its caption. Values are read in point
// form.
CamposLinha JanelaBensExterior::leCampos() const {
    return {{"Co_Tipo_Bem", tipo_->text().toStdString()},
            {"Co_PAIS", pais_->currentData().toString().toStdString()},
            {"No_Descricao", descricao_->text().toStdString()},
            {"Va_AnoAnterior", anterior_->textoPonto()},
            {"Va_AnoCalendario", atual_->textoPonto()}};
}

void JanelaBensExterior::mostraCampos(const CamposLinha& c) {
    // Keys missing from the row read as empty strings.
    auto v = [&c](const char* k) { return c.contains(k) ? c.at(k) : std::string(); };
    tipo_->setText(QString::fromStdString(v("Co_Tipo_Bem")));
    tipoValido_ = tipo_->text();
    // The row's own type description is used when present; otherwise the database is asked for the
    // description by code.
    mostraTipo(v("No_Tipo_Bem").empty() ? DescricaoTipoBem(*p_.banco, v("Co_Tipo_Bem")) : v("No_Tipo_Bem"));
    const int i = pais_->findData(QString::fromStdString(v("Co_PAIS")));
    pais_->setCurrentIndex(i < 0 ? 0 : i);
    descricao_->setText(QString::fromStdString(v("No_Descricao")));
    anterior_->defineTextoPonto(v("Va_AnoAnterior"));
    atual_->defineTextoPonto(v("Va_AnoCalendario"));
}

void JanelaBensExterior::limpaCampos() {
    tipo_->clear();
    // The fallback is cleared too, so a code refused in a new line is put back to empty rather
    // than to the previous line's code.
    tipoValido_.clear();
    mostraTipo("");
    pais_->setCurrentIndex(0);
    descricao_->clear();
    anterior_->clear();
    atual_->clear();
}

void JanelaBensExterior::aoIniciarEdicao(bool incluindo) {
    arvore_->hide();
    // On insertion the focus goes to the pick button; on a change it goes to the code field.
    if (incluindo) botaoTipo_->setFocus();
    else tipo_->setFocus();
}

void JanelaBensExterior::aoVoltarNavegacao() { arvore_->hide(); }

void JanelaBensExterior::atualizaTotais() {
    // An empty list shows blank totals rather than zeros.
    const bool vazio = lista_.quantidade() == 0;
    totalAnterior_->setText(vazio ? "" : QString::fromStdString(FormataTotal(lista_.total("Va_AnoAnterior"))));
    totalAtual_->setText(vazio ? "" : QString::fromStdString(FormataTotal(lista_.total("Va_AnoCalendario"))));
}

}  // namespace velt::ui
