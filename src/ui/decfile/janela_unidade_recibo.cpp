/*
 * Offers the drives for the receipt or for the transmission. The combo comes from
 * UnidadesDoRecibo, starts at UnidadeInicial, and escolhida decides per drive whether the
 * certificate box is offered. ok branches on the chosen drive. The program's drive hides this
 * window and opens the list of written declarations in the same mode, with an action that either
 * calls `transmite_` or prints the receipt from the file's folder. Any other drive either hands
 * its first declaration file to `transmite_` or, after ConfereUnidadeRecibo checks it, prints its
 * receipt.
 */
#include "decfile/janela_unidade_recibo.hpp"

#include "comum/controles.hpp"
#include "decfile/dialogo_declaracoes_gravadas.hpp"
#include "decfile/unidade_recibo.hpp"
#include "print/janela_recibo.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/mensagens.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velt::ui {

JanelaUnidadeRecibo::JanelaUnidadeRecibo(Programa& p, Interacao& ui, ModoListaGravadas modo, Transmite transmite,
                                         QWidget* pai)
    : DialogoPrograma(p, ui, "frmImprimir_Recibo", pai), modo_(modo), transmite_(std::move(transmite)) {
    const ApresentacaoUnidadeRecibo a = ApresentacaoUnidade(modo);
    topico_ = a.topicoAjuda;
    setWindowTitle(q(a.titulo));
    setAccessibleName(q(a.titulo));
    auto* v = new QVBoxLayout(this);
    auto* instrucao = new QLabel(q(a.instrucao), this);
    instrucao->setObjectName("Label1");
    instrucao->setAccessibleName(q(a.instrucao));
    instrucao->setWordWrap(true);
    v->addWidget(instrucao);

    auto* quadro = new QGroupBox(" Unidade ", this);
    quadro->setObjectName("fraUnidade");
    unidade_ = new QComboBox(quadro);
    unidade_->setObjectName("cboUnidade");
    unidade_->setAccessibleName("Unidade");
    (new QVBoxLayout(quadro))->addWidget(unidade_);
    v->addWidget(quadro);

    certificacao_ = new QCheckBox(QString::fromUtf8("Transmitir Utilizando Certificação Digital"), this);
    certificacao_->setObjectName("chkTransmitirDigital");
    certificacao_->setAccessibleName(certificacao_->text());
    v->addWidget(certificacao_);

    LinhaBotoes botao(v, this);
    ok_ = botao("&Ok", "cmdOk");
    cancelar_ = botao("&Cancelar", "cmdCancelar");
    ajuda_ = botao("&Ajuda", "cmdAjuda");
    ok_->setDefault(true);

    lista_ = UnidadesDoRecibo(p_.CaminhoPrograma);
    for (const Unidade& u : lista_) unidade_->addItem(q(u.rotulo), q(u.raiz.string()));
    // The handler is connected before the index is set, and escolhida is then called directly,
    // because setCurrentIndex emits nothing when the combo is already at that index, for example
    // 0.
    connect(unidade_, &QComboBox::currentIndexChanged, this, &JanelaUnidadeRecibo::escolhida);
    unidade_->setCurrentIndex(UnidadeInicial(lista_));
    escolhida(unidade_->currentIndex());
    // An empty drive list leaves Ok disabled.
    ok_->setEnabled(!lista_.empty());

    connect(ok_, &QPushButton::clicked, this, &JanelaUnidadeRecibo::ok);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda_, &QPushButton::clicked, this, [this] { ajuda(topico_); });
    setMinimumWidth(460);
}

void JanelaUnidadeRecibo::escolhida(int indice) {
    const bool oferece =
        indice >= 0 && indice < static_cast<int>(lista_.size()) &&
        CertificacaoNaUnidade(modo_, lista_[static_cast<size_t>(indice)]);
    // The box is unchecked on every change, so a choice never carries over to another drive.
    certificacao_->setChecked(false);
    certificacao_->setVisible(oferece);
    certificacao_->setEnabled(oferece);
}

void JanelaUnidadeRecibo::ok() {
    const int i = unidade_->currentIndex();
    if (i < 0 || i >= static_cast<int>(lista_.size())) return;
    const Unidade u = lista_[static_cast<size_t>(i)];
    // Ok is disabled while the action runs, so a second click cannot start another one.
    ok_->setEnabled(false);
    if (u.programa) listaGravadas();
    else if (modo_ == ModoListaGravadas::Transmissao) transmiteDaUnidade(u);
    else reciboDaUnidade(u);
    ok_->setEnabled(true);
    ok_->setFocus();
}

void JanelaUnidadeRecibo::listaGravadas() {
    DialogoDeclaracoesGravadas::Acao acao;
    if (modo_ == ModoListaGravadas::Transmissao) {
        acao = [this](const DeclaracaoGravada& d, bool certificacao) {
            // With no hand-off the row counts as not delivered.
            return transmite_ ? transmite_(d.caminho, IdentificacaoTransmissao(d), certificacao) : false;
        };
    } else {
        acao = [this](const DeclaracaoGravada& d, bool) {
            return ImprimeReciboDaPasta(this, p_, ui_, d.caminho.parent_path(), false, kImpressaoRecibo);
        };
    }
    // This window is hidden while the list runs. The list is parented to this window's parent, and
    // this window reappears when the list closes.
    hide();
    DialogoDeclaracoesGravadas lista(p_, ui_, modo_, acao, parentWidget());
    lista.exec();
    show();
}

void JanelaUnidadeRecibo::transmiteDaUnidade(const Unidade& u) {
    const auto dec = PrimeiraDeclaracaoDaUnidade(u.raiz);
    setEnabled(false);
    // The first declaration file of the root is used, or the root itself when there is none. The
    // identification text is empty, and the whole window stays disabled during the hand-off.
    if (transmite_) transmite_(dec ? *dec : u.raiz, std::string(), certificacao_->isChecked());
    setEnabled(true);
}

void JanelaUnidadeRecibo::reciboDaUnidade(const Unidade& u) {
    // Exactly one outcome applies: a message for a drive without a declaration or without a
    // receipt, or printing from the drive's root.
    switch (ConfereUnidadeRecibo(u.raiz, p_.AnoExercicio)) {
        case ReciboNaUnidade::SemDeclaracao:
            p_.mensagens->ExibeMensagem(msg::DiscoSemDeclaracao, Botoes::OkErro);
            break;
        case ReciboNaUnidade::SemRecibo: p_.mensagens->ExibeMensagem(msg::DeclaracaoSemRecibo, Botoes::OkErro); break;
        case ReciboNaUnidade::Ler:
            ImprimeReciboDaPasta(this, p_, ui_, u.raiz, true, kImpressaoReciboUnidade);
            break;
    }
}

void JanelaUnidadeRecibo::keyPressEvent(QKeyEvent* e) {
    // F1 opens the same help topic as "&Ajuda".
    if (e->key() == Qt::Key_F1) {
        ajuda(topico_);
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace velt::ui
