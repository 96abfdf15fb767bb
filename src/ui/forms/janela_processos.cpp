/*
 * Builds the parts that forms 08 and 09 share: a month list, an amount field and a process-number
 * field whose length and text follow the format chosen by the subclass's type or motive. When the
 * number field is entered during an edit, its key filter class, maximum length and text are
 * adjusted to that format. When it is left, CriticaCampoNumero checks it. A refusal shows the
 * error, puts back the value from numeroAposFalha and sets numeroFalhou_, which campoRecusado
 * reports so that Ok sends the focus back there. numeroAceito_ holds the last accepted text and is
 * cleared when browsing resumes.
 */
#include "forms/janela_processos.hpp"

#include "forms/campos_edicao.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"

#include <QComboBox>
#include <QPushButton>

namespace velt::ui {

// Each item shows its name and keeps its code as item data, which CodigoEscolhido and
// EscolheCodigo read back.
void PreencheCodigos(QComboBox* l, const std::vector<ItemCodigo>& itens) {
    for (const auto& i : itens) l->addItem(QString::fromStdString(i.nome), QString::fromStdString(i.codigo));
}

QComboBox* NovaListaCodigos(QWidget* dono, const char* nome, const QString& acessivel,
                            const std::vector<ItemCodigo>& itens) {
    auto* l = new QComboBox(dono);
    l->setObjectName(nome);
    l->setAccessibleName(acessivel);
    PreencheCodigos(l, itens);
    return l;
}

// With no current item, currentData is an invalid QVariant, so the result is an empty string.
std::string CodigoEscolhido(const QComboBox* l) { return l->currentData().toString().toStdString(); }

void EscolheCodigo(QComboBox* l, const std::string& c) {
    const int i = l->findData(QString::fromStdString(c));
    // findData gives -1 for a code not in the list; the first item is then chosen rather than
    // leaving the list with no choice.
    l->setCurrentIndex(i < 0 ? 0 : i);
}

JanelaProcessos::JanelaProcessos(const std::string& ficha, const char* nomeJanela, const char* nomeValor,
                                 const QString& legendaValor, Programa& p, QWidget* pai)
    : JanelaLista(ficha, nomeJanela, p, pai) {
    // ctx_ belongs to the base class, so it is already built here and gives the period's first and
    // last month.
    mes_ = NovaListaCodigos(this, "cmbIn_Mes", "Mês", ItensMesesPeriodo(*p.banco, ctx_.primeiroMes, ctx_.ultimoMes));
    valor_ = new CampoValor(nomeValor, legendaValor, this);
    numero_ = new CampoFiltrado("TDBMNuProcesso", ficha == "08" ? "Número do Processo/DComp" : "Número do Processo",
                                "1", false, 24, this);
    numero_->setMinimumWidth(200);
    // Leaving the field toward Cancelar does not run the check in aoSair.
    numero_->ignorar = cancelar_;
    // While browsing, the punctuated text set by mostraNumero is kept. During an edit the format
    // is read again on each entry, because the type or motive may have changed since the last one.
    numero_->aoEntrar = [this] {
        if (!editando()) return;
        const FormatoProcesso f = formato();
        numero_->defineClasse(classeNumero(), false);
        numero_->setMaxLength(TamanhoMaximoNumero(f));
        numero_->setText(QString::fromStdString(AjustaNumeroAoFormato(numero_->text().toStdString(), f)));
    };
    numero_->aoSair = [this] {
        const auto r = CriticaCampoNumero(ficha_, tipoOuMotivo(), numero_->text().toStdString(), ctx_);
        // Set on every check, so a later accepted value clears the flag that campoRecusado reads.
        numeroFalhou_ = r.has_value();
        if (!r) {
            numeroAceito_ = numero_->text();
            return true;
        }
        mostraErro(*r);
        numero_->setText(numeroAposFalha());
        return false;
    };
}

FormatoProcesso JanelaProcessos::formato() const {
    return ficha_ == "08" ? FormatoDoTipo(tipoOuMotivo()) : FormatoDoMotivo(tipoOuMotivo());
}

void JanelaProcessos::mostraNumero(const std::string& n) {
    // The longer limit lets the punctuated form fit. During an edit, the limit set by aoEntrar
    // stays.
    if (!editando()) numero_->setMaxLength(32);  // room for the punctuation
    numero_->setText(QString::fromStdString(editando() ? n : FormataNumeroProcesso(n, formato())));
    // The unpunctuated stored number is kept as the value a refused entry returns to.
    numeroAceito_ = QString::fromStdString(n);
}

std::string JanelaProcessos::numeroDaLinha() const {
    const RegistroLista* l = incluindo() ? nullptr : linhaAtual();
    return l ? l->texto("Nu_Processo") : std::string();
}

QWidget* JanelaProcessos::campoRecusado() const { return numeroFalhou_ ? numero_ : nullptr; }

void JanelaProcessos::aposRecusa(const Recusa& r) {
    static const char* numeros[] = {msg::ProcessoAdministrativoInvalido, msg::DCompInvalida, msg::DCompDeOutraPessoa,
                                    msg::DCompDigito18Invalido};
    bool invalido = r.codigo.empty() && r.campo == "Nu_Processo";
    for (const char* c : numeros) invalido = invalido || r.codigo == c;
    // A refusal on Nu_Processo with no code, or with one of these four messages, empties the field
    // during inclusion or restores the row's stored number. Other refusals leave the typed text as
    // it is.
    if (invalido) numero_->setText(incluindo() ? QString() : QString::fromStdString(numeroDaLinha()));
}

void JanelaProcessos::aoVoltarNavegacao() {
    // Without this reset, a later edit could restore a number kept from a previous row.
    numeroFalhou_ = false;
    numeroAceito_.clear();
}

}  // namespace velt::ui
