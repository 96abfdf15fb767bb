/*
 * Form 08 window on top of JanelaProcessos: month, compensated value, the filing-type list, and a
 * process-number area that is enabled only for types other than "0". tipoEscolhido_ holds the last
 * type chosen by click or Enter, and it is what gets stored, even while the combo shows an item
 * only scrolled to. tipoAnterior_ lets configuraTipo clear the number only when a click really
 * changes the type.
 */
#include "forms/janela_compensacoes.hpp"

#include "forms/campos_edicao.hpp"
#include "store/programa.hpp"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velt::ui {

JanelaCompensacoes::JanelaCompensacoes(Programa& p, QWidget* pai)
    : JanelaProcessos("08", "frmCompensacoes", "tdbnVaCompDeb", "Valor Compensado do Débito", p, pai) {
    auto* area = new QWidget(this);
    tipo_ = NovaListaCodigos(area, "cmbProcesso", "Formalização do Pedido", ItensTipoProcesso(*p.banco));
    // The filter is what lets eventFilter here put a scrolled-only type back when the list loses
    // the focus.
    tipo_->installEventFilter(this);
    areaNumero_ = new QWidget(area);
    areaNumero_->setObjectName("picNuProcesso");
    auto* ln = new QVBoxLayout(areaNumero_);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addWidget(ComLegenda("Número do Processo/DComp", numero_, areaNumero_));
    auto* g = new QGridLayout(area);
    g->addWidget(ComLegenda("Mês", mes_, area), 0, 0);
    g->addWidget(ComLegenda("Valor Compensado do Débito", valor_, area), 0, 1);
    g->addWidget(ComLegenda("Formalização do Pedido", tipo_, area), 0, 2);
    g->addWidget(areaNumero_, 0, 3);
    g->setColumnStretch(3, 2);
    connect(tipo_, &QComboBox::activated, this, [this](int i) {
        EscolheTipo(tipo_->itemData(i).toString().toStdString());
    });

    camposDasColunas_ = {
        {"In_Mes", mes_}, {"Va_Compensado_Debito", valor_}, {"In_Tipo_Processo", tipo_}, {"Nu_Processo", numero_}};

    total_ = new QLabel("Total das Compensações: ", this);
    total_->setObjectName("lblTotCompens");
    total_->setAlignment(Qt::AlignRight);
    monta(area, total_);
}

void JanelaCompensacoes::EscolheTipo(const std::string& tipo) {
    EscolheCodigo(tipo_, tipo);
    tipoEscolhido_ = tipo;
    // The number area is reconfigured only while a line is being edited.
    if (editando()) configuraTipo(true);
}

bool JanelaCompensacoes::eventFilter(QObject* o, QEvent* e) {
    // a type only scrolled to, not chosen, goes back to the last chosen one
    if (o == tipo_ && e->type() == QEvent::FocusOut && CodigoEscolhido(tipo_) != tipoEscolhido_)
        EscolheCodigo(tipo_, tipoEscolhido_);
    return JanelaProcessos::eventFilter(o, e);
}

void JanelaCompensacoes::configuraTipo(bool clique) {
    // An empty type defaults to "2".
    if (tipoEscolhido_.empty()) tipoEscolhido_ = "2";
    // Type "0" disables the number area and clears the number and both of its check states.
    if (tipoEscolhido_ == "0") {
        areaNumero_->setEnabled(false);
        numero_->clear();
        numeroAceito_.clear();
        numeroFalhou_ = false;
        return;
    }
    areaNumero_->setEnabled(true);
    // Example: editing with type "2`, a click on "1" clears the number and makes "1" the previous
    // type. A second click on "1" keeps the number.
    if (clique && tipoEscolhido_ != tipoAnterior_) {
        numero_->clear();
        numeroAceito_.clear();
        numeroFalhou_ = false;
        tipoAnterior_ = tipoEscolhido_;
    }
}

CamposLinha JanelaCompensacoes::leCampos() const {
    // The type comes from the chosen value, not from the combo, so a type only scrolled to is
    // never stored.
    return {{"In_Mes", CodigoEscolhido(mes_)},
            {"Va_Compensado_Debito", valor_->textoPonto()},
            {"In_Tipo_Processo", tipoEscolhido_},
            {"Nu_Processo", numero_->text().toStdString()}};
}

void JanelaCompensacoes::mostraCampos(const CamposLinha& c) {
    auto v = [&c](const char* k) { return c.contains(k) ? c.at(k) : std::string(); };
    EscolheCodigo(mes_, v("In_Mes"));
    valor_->defineTextoPonto(v("Va_Compensado_Debito"));
    tipoEscolhido_ = v("In_Tipo_Processo");
    EscolheCodigo(tipo_, tipoEscolhido_);
    mostraNumero(v("Nu_Processo"));
}

void JanelaCompensacoes::limpaCampos() {
    // The type list is left as it was.
    mes_->setCurrentIndex(0);
    valor_->clear();
    numero_->clear();
}

void JanelaCompensacoes::aoIniciarEdicao(bool) {
    numeroAceito_.clear();
    numeroFalhou_ = false;
    // The previous type is set to the line's type, so neither this call nor a click on the same
    // type clears a loaded number.
    tipoAnterior_ = tipoEscolhido_;
    configuraTipo(false);
    mes_->setFocus();
}

void JanelaCompensacoes::aoVoltarNavegacao() {
    JanelaProcessos::aoVoltarNavegacao();
    // The base hook runs first, then the number area is locked while browsing.
    areaNumero_->setEnabled(false);
}

}  // namespace velt::ui
