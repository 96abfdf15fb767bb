/*
 * Builds the company registration form: name, legal-nature code with a picker tree, an address
 * whose state field drives a municipality combo, and phone, fax, post-box and e-mail fields. Each
 * field is created by a campo or lista call keyed by its column name. carregaExtras fills what
 * those fields do not cover from stored values: the legal-nature name, the street-type selection
 * and the municipality list. The municipality list is reloaded when the state is typed
 * (ufDigitada) or left (aposSair). The tree is filled on first use, and a chosen leaf writes its
 * code into the field and runs saiCampo on it.
 */
#include "forms/janela_dados_pj.hpp"
#include "comum/controles.hpp"

#include "store/tabelas_codigo.hpp"
#include "forms/cadastro_gravacao.hpp"
#include "store/programa.hpp"
#include "store/perfil.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velt::ui {

namespace {
constexpr int kAlturaArvore = 127;  // 1900 twips
}  // namespace

JanelaDadosPJ::JanelaDadosPJ(Programa& p, const std::string& titulo, QWidget* pai) : JanelaCadastro(p, titulo, pai) {
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);

    auto* nome = campo("No_Nome_Empresarial");
    poeNaGrade(g, "Nome Empresarial", nome, 0, 0, 4);

    // Kept as a member because carregaExtras, escolheNatureza and the tree's key handling all read
    // or focus this field.
    natureza_ = campo("Co_Natureza_Juridica");
    natureza_->setFixedWidth(70);
    botaoNatureza_ = NovoBotaoEscolha(this, "cmdNatJur", "Seleção de Natureza Jurídica");
    botaoNatureza_->setFixedWidth(30);
    nomeNatureza_ = NovoRotulo(this, "lblNatJur", "Natureza Jurídica");
    auto* linhaNatureza = new QHBoxLayout;
    linhaNatureza->addWidget(natureza_);
    linhaNatureza->addWidget(botaoNatureza_);
    linhaNatureza->addWidget(nomeNatureza_, 1);
    g->addWidget(rotulo("Código da Natureza Jurídica", natureza_), 1, 0);
    g->addLayout(linhaNatureza, 1, 1, 1, 4);
    connect(botaoNatureza_, &QPushButton::clicked, this, &JanelaDadosPJ::mostraArvore);

    // eventFilter below acts on key presses whose target is this tree, so those events must reach
    // this window.
    arvore_ = NovaArvoreEscolha(this, "trvNatJur", "Naturezas Jurídicas", this);
    arvore_->setFixedHeight(kAlturaArvore);
    // Double-clicking a group node does nothing, because escolheNatureza ignores items without a
    // parent.
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { escolheNatureza(i); });
    g->addWidget(arvore_, 2, 1, 1, 4);

    auto* atividade = campo("Co_Atividade_Economica");
    // The field is still created through campo, so it exists on the form, but it is never shown.
    atividade->hide();

    // address
    auto* endereco = new QGroupBox("Endereço", this);
    endereco->setObjectName("fraEndereco");
    auto* ge = new QGridLayout(endereco);
    tipoLogradouro_ = lista("Co_Tipo_Logradouro");
    poeNaGrade(ge, "Tipo de Logradouro", tipoLogradouro_, 0, 0);
    poeNaGrade(ge, "Logradouro", campo("No_Logradouro"), 1, 0, 3);
    auto* numero = campo("Nu_Numero");
    numero->setFixedWidth(80);
    poeNaGrade(ge, "Número", numero, 1, 4);
    poeNaGrade(ge, "Complemento", campo("No_Complemento"), 2, 0, 5);
    poeNaGrade(ge, "Bairro/Distrito", campo("No_Bairro"), 3, 0, 5);
    uf_ = campo("Co_UF_Logradouro");
    uf_->setFixedWidth(40);
    poeNaGrade(ge, "UF", uf_, 4, 0, 1, Qt::AlignLeft);
    municipio_ = lista("Co_Municipio");
    municipio_->setMinimumWidth(260);
    poeNaGrade(ge, "Município", municipio_, 4, 2);
    auto* cep = campo("Nu_CEP_UF_Logradouro");
    cep->setFixedWidth(90);
    poeNaGrade(ge, "CEP", cep, 4, 4);
    // Column 3 takes the spare width, so the street-name and complement rows grow while the
    // number, state and CEP fields keep their fixed widths.
    ge->setColumnStretch(3, 1);
    raiz->addWidget(endereco);
    connect(uf_, &QLineEdit::textEdited, this, &JanelaDadosPJ::ufDigitada);

    // telephone, fax, post-office box, e-mail
    auto* gc = new QGridLayout;
    // Puts an area-code field in column 0 and its number in column 2 of one row; used for both the
    // telephone and the fax.
    auto par = [this, gc](int linha, const char* rotuloDDD, const char* ddd, const char* rotuloNumero,
                          const char* numero) {
        auto* a = campo(ddd);
        a->setFixedWidth(50);
        auto* n = campo(numero);
        n->setFixedWidth(100);
        poeNaGrade(gc, rotuloDDD, a, linha, 0);
        poeNaGrade(gc, rotuloNumero, n, linha, 2);
    };
    par(0, "DDD", "Nu_DDD_Logradouro", "Telefone", "Nu_Telefone");
    par(1, "DDD", "Nu_DDD_Fax", "Fax", "Nu_Fax");
    auto* caixa = campo("Nu_Caixa_Postal");
    caixa->setFixedWidth(80);
    auto* ufCaixa = campo("Co_UF_Caixa_Postal");
    ufCaixa->setFixedWidth(40);
    auto* cepCaixa = campo("Nu_CEP_Caixa_Postal");
    cepCaixa->setFixedWidth(90);
    poeNaGrade(gc, "Caixa Postal", caixa, 2, 0);
    poeNaGrade(gc, "UF", ufCaixa, 2, 2, 1, Qt::AlignLeft);
    poeNaGrade(gc, "CEP", cepCaixa, 2, 4);
    poeNaGrade(gc, "Correio Eletrônico", campo("No_Email"), 3, 0, 6);
    gc->setColumnStretch(6, 1);
    raiz->addLayout(gc);
    raiz->addStretch(1);

    // Filled first because carregaExtras picks the stored code with findData, which gives -1, no
    // selection, on an empty combo.
    for (const auto& t : TiposLogradouro(*p_.banco)) tipoLogradouro_->addItem(q(t.nome), q(t.codigo));
    AtualizaFicha();
}

void JanelaDadosPJ::carregaExtras() {
    // Dashes and blanks are removed before the lookup, so "206-2" becomes "2062"; an empty code or
    // "0000" shows an empty name and skips the lookup.
    const std::string codigo = natureza_->text().remove('-').trimmed().toStdString();
    nomeNatureza_->setText(codigo.empty() || codigo == "0000" ? QString() : q(NomeNatureza(*p_.banco, codigo)));
    tipoLogradouro_->setCurrentIndex(
        tipoLogradouro_->findData(q(LeCampoCadastro(*p_.banco, chave_, *CampoPorColuna("Co_Tipo_Logradouro")))));
    const std::string uf = uf_->text().toStdString();
    // The list is enabled only when the state text is not empty and the database knows that state.
    carregaMunicipios(!uf.empty() && ExisteUF(*p_.banco, uf));
}

// Clears the list, refills it only when enabled, and then selects the stored municipality.
// findData yields -1, no selection, when the stored code is not in the list, so a disabled list is
// left both empty and unselected.
void JanelaDadosPJ::carregaMunicipios(bool habilitada) {
    municipio_->clear();
    if (habilitada)
        for (const auto& m : MunicipiosDaUF(*p_.banco, uf_->text().toStdString()))
            municipio_->addItem(q(m.nome), q(m.codigo));
    municipio_->setCurrentIndex(
        municipio_->findData(q(LeCampoCadastro(*p_.banco, chave_, *CampoPorColuna("Co_Municipio")))));
    municipio_->setEnabled(habilitada);
}

// Runs on every keystroke in the state field. UFDigitada compares the typed text with the stored
// state to decide two things: whether the stored municipality is cleared and whether the list is
// enabled. The municipality is cleared before the reload, so the reload then selects nothing.
void JanelaDadosPJ::ufDigitada(const QString& texto) {
    const CampoCadastro& c = *CampoPorColuna("Co_UF_Logradouro");
    const ReacaoUF r = UFDigitada(*p_.banco, texto.toStdString(), LeCampoCadastro(*p_.banco, chave_, c));
    if (r.limpaMunicipio) LimpaMunicipio(*p_.banco, chave_);
    carregaMunicipios(r.listaHabilitada);
}

// The base handling runs first. The legal-nature name changes only when the value was accepted,
// and leaving the state field rebuilds the list from the value the check returned.
void JanelaDadosPJ::aposSair(const CampoCadastro& c, const ResultadoCampo& r) {
    JanelaCadastro::aposSair(c, r);
    const std::string_view coluna(c.coluna);
    if (coluna == "Co_Natureza_Juridica" && r.aceito) nomeNatureza_->setText(q(r.nomeNatureza));
    if (coluna == "Co_UF_Logradouro") carregaMunicipios(!r.valor.empty() && ExisteUF(*p_.banco, r.valor));
}

void JanelaDadosPJ::mostraArvore() {
    // Built only once, when the tree is empty. Group nodes hold "NJ" plus their id under UserRole,
    // and leaves hold the bare code under UserRole+1, which is the role escolheNatureza reads.
    if (arvore_->topLevelItemCount() == 0) {
        for (const auto& grupo : ArvoreNaturezas(*p_.banco)) {
            auto* no = new QTreeWidgetItem(arvore_, {q(grupo.nome)});
            no->setData(0, Qt::UserRole, QString("NJ%1").arg(grupo.id));
            for (const auto& n : grupo.naturezas) {
                auto* filho = new QTreeWidgetItem(no, {q(n.codigo + " - " + n.nome)});
                filho->setData(0, Qt::UserRole + 1, q(n.codigo));
            }
        }
    }
    arvore_->show();
    arvore_->setFocus();
}

void JanelaDadosPJ::escolheNatureza(QTreeWidgetItem* item) {
    if (!item || !item->parent()) return;  // group nodes are not a choice
    natureza_->setText(item->data(0, Qt::UserRole + 1).toString());
    arvore_->hide();
    // saiCampo runs the field's exit check on the chosen code; focus goes back to the field only
    // when it returns true.
    if (saiCampo(natureza_)) natureza_->setFocus();
}

bool JanelaDadosPJ::eventFilter(QObject* objeto, QEvent* evento) {
    // Return or Enter chooses the current item; a group node is ignored and the tree stays open.
    // Escape closes the tree and returns to the code field. Both keys are consumed, and any other
    // event goes to the base filter.
    if (objeto == arvore_ && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            escolheNatureza(arvore_->currentItem());
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            arvore_->hide();
            natureza_->setFocus();
            return true;
        }
    }
    return JanelaCadastro::eventFilter(objeto, evento);
}

}  // namespace velt::ui
