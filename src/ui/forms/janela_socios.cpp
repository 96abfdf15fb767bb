/*
 * Form 06 lays out six fields (document, name and four amounts) that JanelaLista reads and fills
 * through leCampos, mostraCampos and limpaCampos. The totals label goes to monta at the end of the
 * constructor, as the base requires. When the document field is left, CriticaCampoDocumento checks
 * it against the list's rows, and a refusal puts back cpfAnterior_, the last document accepted or
 * shown. Amounts pass as point-separated text through textoPonto and defineTextoPonto.
 */
#include "forms/janela_socios.hpp"

#include "forms/campos_edicao.hpp"
#include "forms/exibicao_lista.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velt::ui {

JanelaSocios::JanelaSocios(Programa& p, QWidget* pai) : JanelaLista("06", "frmSocios", p, pai) {
    auto* area = new QWidget(this);
    cpf_ = new CampoFiltrado("TDBMNu_CPF", "CPF/CNPJ", "1", false, 14, area);
    nome_ = new CampoFiltrado("TDBTNo_PF", "Nome", "2", false, 150, area);
    percentual_ = new CampoValor("TDBNVa_Percentual_Total", "Percentual s/ Capital Social", area);
    lucro_ = new CampoValor("TDBNVa_Lucro", "Rendimentos Isentos", area);
    rendimentos_ = new CampoValor("TDBNVa_Rendimentos", "Rendimentos Tributáveis", area);
    retido_ = new CampoValor("TDBNVa_IR_Retido_Fonte", "Imposto de Renda Retido na Fonte", area);
    auto* g = new QGridLayout(area);
    g->addWidget(ComLegenda("CPF/CNPJ", cpf_, area), 0, 0);
    g->addWidget(ComLegenda("Nome", nome_, area), 0, 1, 1, 3);
    g->addWidget(ComLegenda("Percentual s/ Capital Social", percentual_, area), 1, 0);
    g->addWidget(ComLegenda("Rendimentos Isentos", lucro_, area), 1, 1);
    g->addWidget(ComLegenda("Rendimentos Tributáveis", rendimentos_, area), 1, 2);
    g->addWidget(ComLegenda("Imposto de Renda Retido na Fonte", retido_, area), 1, 3);
    // The four columns share the width equally; the name spans columns 1 to 3.
    for (int c = 0; c < 4; ++c) g->setColumnStretch(c, 1);

    // an invalid or repeated document is refused as the field is left (not for Cancelar)
    cpf_->ignorar = cancelar_;
    cpf_->aoSair = [this] {
        const RegistroLista* l = incluindo() ? nullptr : linhaAtual();
        // The id of the row being changed is passed so that its own document does not count as a
        // repetition; during inclusion it is 0.
        const auto r = CriticaCampoDocumento(lista_, cpf_->text().toStdString(), l ? l->id : 0);
        if (!r) {
            cpfAnterior_ = cpf_->text();
            return true;
        }
        mostraErro(*r);
        cpf_->setText(cpfAnterior_);
        return false;
    };

    // Ok's refusals over these three columns send the focus to their field.
    camposDasColunas_ = {{"Nu_CPF", cpf_}, {"No_PF", nome_}, {"Va_Percentual_Total", percentual_}};

    total_ = new QLabel(this);
    total_->setObjectName("lblTotal");
    total_->setAlignment(Qt::AlignRight);
    monta(area, total_);
}

CamposLinha JanelaSocios::leCampos() const {
    // The keys are the list's column names, the same ones mostraCampos reads.
    return {{"Nu_CPF", cpf_->text().toStdString()},          {"No_PF", nome_->text().toStdString()},
            {"Va_Percentual_Total", percentual_->textoPonto()}, {"Va_Lucro", lucro_->textoPonto()},
            {"Va_Rendimentos", rendimentos_->textoPonto()},     {"Va_IR_Retido_Fonte", retido_->textoPonto()}};
}

void JanelaSocios::mostraCampos(const CamposLinha& c) {
    // A missing key shows an empty document, an empty name and amounts of "0".
    const std::string doc = c.contains("Nu_CPF") ? c.at("Nu_CPF") : "";
    // FormataDocumento punctuates the document only while browsing. During an edit the raw digits
    // are shown, as they are checked and saved.
    cpf_->setText(QString::fromStdString(editando() ? doc : FormataDocumento(doc)));
    cpfAnterior_ = QString::fromStdString(doc);
    nome_->setText(QString::fromStdString(c.contains("No_PF") ? c.at("No_PF") : ""));
    percentual_->defineTextoPonto(c.contains("Va_Percentual_Total") ? c.at("Va_Percentual_Total") : "0");
    lucro_->defineTextoPonto(c.contains("Va_Lucro") ? c.at("Va_Lucro") : "0");
    rendimentos_->defineTextoPonto(c.contains("Va_Rendimentos") ? c.at("Va_Rendimentos") : "0");
    retido_->defineTextoPonto(c.contains("Va_IR_Retido_Fonte") ? c.at("Va_IR_Retido_Fonte") : "0");
}

void JanelaSocios::limpaCampos() {
    // The casts give the braced list a single element type.
    for (QLineEdit* e : {static_cast<QLineEdit*>(cpf_), static_cast<QLineEdit*>(nome_)}) e->clear();
    for (CampoValor* v : {percentual_, lucro_, rendimentos_, retido_}) v->clear();
    cpfAnterior_.clear();
}

// Inclusion and change both start at the document field.
void JanelaSocios::aoIniciarEdicao(bool) { cpf_->setFocus(); }

}  // namespace velt::ui
