/*
 * Form 09 extends JanelaProcessos with three things: a motive list that serves as tipoOuMotivo, a
 * deposit check box with a clickable label, and a court area whose UF is checked when left.
 * acertaMotivo applies AcertaMotivoSuspensao's state to the deposit, number and court controls. It
 * runs when an edit starts and whenever the motive changes during an edit. When the new motive
 * differs from the reference one, it clears the number, the court fields and the kept values.
 * mostraCampos blocks the motive list's signals, so showing a row does not trigger that clearing.
 */
#include "forms/janela_suspensas.hpp"

#include "forms/campos_edicao.hpp"
#include "store/programa.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velt::ui {

JanelaSuspensas::JanelaSuspensas(Programa& p, QWidget* pai)
    : JanelaProcessos("09", "frmExigibilidadeSuspensa", "TDBNVaSuspDeb", "Valor Suspenso do Débito", p, pai) {
    auto* area = new QWidget(this);
    motivo_ = NovaListaCodigos(area, "cmbMotivoSuspensao", "Motivo da Suspensão", ItensMotivoSuspensao(*p.banco));
    deposito_ = new QCheckBox(area);
    deposito_->setObjectName("chkCDeposito");
    deposito_->setAccessibleName("Com Depósito");
    rotuloDeposito_ = new QLabel("Com Depósito", area);
    rotuloDeposito_->setObjectName("lblDeposito");
    rotuloDeposito_->setAccessibleName("Com Depósito");
    // The filter sends clicks on the label to eventFilter, which toggles the box.
    rotuloDeposito_->installEventFilter(this);
    areaVara_ = new QWidget(area);
    areaVara_->setObjectName("Picture3");
    vara_ = new CampoFiltrado("TDBMVara", "Vara", "2", false, 30, areaVara_);
    municipio_ = new CampoFiltrado("TDBMMunicipio", "Município", "2", false, 50, areaVara_);
    uf_ = new CampoFiltrado("TDBMCo_UF", "UF", "2", false, 2, areaVara_);
    uf_->maiusculas = true;
    uf_->setMaximumWidth(60);
    uf_->ignorar = cancelar_;
    uf_->aoSair = [this] {
        const auto r = CriticaCampoUF(*p_.banco, uf_->text().toStdString());
        // ufFalhou_ lets campoRecusado send Ok's focus back to the UF.
        ufFalhou_ = r.has_value();
        if (!r) {
            ufAceita_ = uf_->text();
            return true;
        }
        mostraErro(*r);
        // The last accepted UF is checked again. If it would be refused now the field is emptied;
        // otherwise it is restored.
        uf_->setText(CriticaCampoUF(*p_.banco, ufAceita_.toStdString()) ? QString() : ufAceita_);
        return false;
    };
    auto* hv = new QHBoxLayout(areaVara_);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->addWidget(ComLegenda("Vara", vara_, areaVara_), 2);
    hv->addWidget(ComLegenda("Município", municipio_, areaVara_), 2);
    hv->addWidget(ComLegenda("UF", uf_, areaVara_));

    auto* caixa = new QWidget(area);
    auto* hc = new QHBoxLayout(caixa);
    // The top margin keeps the box level with the fields below their captions.
    hc->setContentsMargins(0, 18, 0, 0);
    hc->addWidget(deposito_);
    hc->addWidget(rotuloDeposito_);
    hc->addStretch(1);
    auto* g = new QGridLayout(area);
    g->addWidget(ComLegenda("Mês", mes_, area), 0, 0);
    g->addWidget(ComLegenda("Valor Suspenso do Débito", valor_, area), 0, 1);
    g->addWidget(ComLegenda("Motivo da Suspensão", motivo_, area), 0, 2);
    g->addWidget(caixa, 0, 3);
    g->addWidget(ComLegenda("Número do Processo", numero_, area), 1, 0);
    g->addWidget(areaVara_, 1, 1, 1, 3);
    g->setColumnStretch(2, 2);
    // Only a change made during an edit re-applies the motive state and may clear fields. Rows
    // shown by mostraCampos do not reach here, because the signal is blocked.
    connect(motivo_, &QComboBox::currentIndexChanged, this, [this] {
        if (editando()) acertaMotivo(true);
    });

    // Ok's refusals over these columns send the focus to the matching field.
    camposDasColunas_ = {{"In_Mes", mes_},          {"Va_Suspenso_Debito", valor_}, {"In_Motivo_Suspensao", motivo_},
                         {"Nu_Processo", numero_}, {"Nu_Vara", vara_},              {"No_Municipio", municipio_},
                         {"Co_UF", uf_}};

    total_ = new QLabel("Total da Suspensão: ", this);
    total_->setObjectName("lblTotSuspDeb");
    total_->setAlignment(Qt::AlignRight);
    monta(area, total_);
}

void JanelaSuspensas::EscolheMotivo(const std::string& motivo) { EscolheCodigo(motivo_, motivo); }

// The number's key filter class follows MotivoJudicial of the chosen motive.
std::string JanelaSuspensas::classeNumero() const { return MotivoJudicial(tipoOuMotivo()) ? "3" : "1"; }

QString JanelaSuspensas::numeroAposFalha() const {
    // For motive "5" the last accepted number is restored. For any other motive the field is
    // emptied during inclusion or set to the row's stored number.
    if (tipoOuMotivo() == "5") return numeroAceito_;
    return incluindo() ? QString() : QString::fromStdString(numeroDaLinha());
}

bool JanelaSuspensas::eventFilter(QObject* o, QEvent* e) {
    // The label toggles the box only when both are enabled, so clicks while browsing change
    // nothing.
    if (o == rotuloDeposito_ && e->type() == QEvent::MouseButtonPress && deposito_->isEnabled() &&
        rotuloDeposito_->isEnabled())
        deposito_->toggle();
    // The event still goes on to the base filter, so the Enter handling keeps working.
    return JanelaProcessos::eventFilter(o, e);
}

void JanelaSuspensas::acertaMotivo(bool mudou) {
    const std::string m = tipoOuMotivo();
    const EstadoMotivo e = AcertaMotivoSuspensao(m, incluindo(), !editando(), deposito_->isChecked());
    deposito_->setChecked(e.deposito);
    deposito_->setEnabled(e.depositoHabilitado);
    rotuloDeposito_->setEnabled(e.depositoHabilitado);
    numero_->setEnabled(e.numeroHabilitado);
    areaVara_->setEnabled(e.varaHabilitada);
    // At the start of an edit, the motive is only recorded as the reference and no field is
    // cleared.
    if (!mudou) {
        motivoAnterior_ = m;
        return;
    }
    const RegistroLista* l = incluindo() ? nullptr : linhaAtual();
    // The reference is the stored motive of the row being changed, or the previous motive during
    // inclusion. For example, a row stored with motive A switched to B is cleared; switching back
    // to A then clears nothing.
    const std::string referencia = l ? l->texto("In_Motivo_Suspensao") : motivoAnterior_;
    if (m != referencia) {
        for (CampoFiltrado* c : {vara_, municipio_, uf_, numero_}) c->clear();
        numeroAceito_.clear();
        ufAceita_.clear();
        // The flags are reset so that Ok does not send the focus to a field that is now empty.
        numeroFalhou_ = ufFalhou_ = false;
    }
    motivoAnterior_ = m;
}

CamposLinha JanelaSuspensas::leCampos() const {
    return {{"In_Mes", CodigoEscolhido(mes_)},
            {"Va_Suspenso_Debito", valor_->textoPonto()},
            {"In_Motivo_Suspensao", tipoOuMotivo()},
            {"In_Tipo_Suspensao", deposito_->isChecked() ? "1" : "0"},
            {"Nu_Processo", numero_->text().toStdString()},
            {"Nu_Vara", vara_->text().toStdString()},
            {"No_Municipio", municipio_->text().toStdString()},
            {"Co_UF", uf_->text().toStdString()}};
}

void JanelaSuspensas::mostraCampos(const CamposLinha& c) {
    // A missing key reads as an empty string.
    auto v = [&c](const char* k) { return c.contains(k) ? c.at(k) : std::string(); };
    EscolheCodigo(mes_, v("In_Mes"));
    valor_->defineTextoPonto(v("Va_Suspenso_Debito"));
    {
        // Without the blocker, choosing the motive would reach acertaMotivo and could clear the
        // fields that are filled just below.
        const QSignalBlocker b(motivo_);
        EscolheCodigo(motivo_, v("In_Motivo_Suspensao"));
    }
    deposito_->setChecked(v("In_Tipo_Suspensao") == "1");
    mostraNumero(v("Nu_Processo"));
    vara_->setText(QString::fromStdString(v("Nu_Vara")));
    municipio_->setText(QString::fromStdString(v("No_Municipio")));
    uf_->setText(QString::fromStdString(v("Co_UF")));
    // The UF shown becomes the value that a refusal restores.
    ufAceita_ = uf_->text();
}

void JanelaSuspensas::limpaCampos() {
    // The motive list keeps its current choice.
    mes_->setCurrentIndex(0);
    valor_->clear();
    for (CampoFiltrado* c : {vara_, municipio_, uf_, numero_}) c->clear();
    deposito_->setChecked(false);
}

QWidget* JanelaSuspensas::campoRecusado() const {
    // A refused number comes before a refused UF.
    if (QWidget* w = JanelaProcessos::campoRecusado()) return w;
    return ufFalhou_ ? uf_ : nullptr;
}

void JanelaSuspensas::aoIniciarEdicao(bool incluindo) {
    numeroAceito_.clear();
    ufAceita_.clear();
    numeroFalhou_ = ufFalhou_ = false;
    // The control state is set for the current motive before the focus moves, without clearing any
    // field.
    acertaMotivo(false);
    // Inclusion starts at the month; a change starts at the amount.
    if (incluindo) mes_->setFocus();
    else valor_->setFocus();
}

void JanelaSuspensas::aoVoltarNavegacao() {
    JanelaProcessos::aoVoltarNavegacao();
    ufFalhou_ = false;
    // With these disabled, eventFilter no longer toggles the box from label clicks while browsing.
    deposito_->setEnabled(false);
    rotuloDeposito_->setEnabled(false);
}

}  // namespace velt::ui
