/*
 * Walks the selected declarations one at a time through a ConfirmaGravacao, which does the
 * verifying and writing while this dialog only shows its state. Progresso sits between them and
 * the application's interaction, so progress lands in the frame's title and bar while messages,
 * cancel checks and the busy state pass straight through. The 200 ms timer runs inicia, which
 * fills the drive list and shows the first declaration. Each grava or pula then moves on, and
 * mostraAtual accepts the dialog once the walk is finished. grava depends on inicia having filled
 * `unidades_`; before that it returns without writing.
 */
#include "decfile/dialogo_confirma_gerar.hpp"

#include "comum/controles.hpp"
#include "store/programa.hpp"
#include "verify/janela_verifica.hpp"
#include "base/interacao.hpp"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velt::ui {

// Progress of verification and writing shown in the dialog's frame and bar; the
// messages go to the application's interaction.
class DialogoConfirmaGerar::Progresso : public Interacao {
public:
    // Every call except progresso is forwarded unchanged to `base_`.
    Progresso(Interacao& base, QGroupBox* quadro, QProgressBar* barra) : base_(base), quadro_(quadro), barra_(barra) {}
    int exibe(const Mensagem& m) override { return base_.exibe(m); }
    void progresso(const std::string& etapa, int atual, int total) override {
        quadro_->setTitle(q(etapa));
        // The product is taken in long long so that `atual * 100` cannot overflow int; for
        // example, atual 3 of total 8 gives 37, and a total of 0 or less shows 0.
        barra_->setValue(total > 0 ? static_cast<int>(static_cast<long long>(atual) * 100 / total) : 0);
        // Lets the bar and title repaint while the long step keeps running.
        base_.processaEventos();
    }
    bool cancelado() override { return base_.cancelado(); }
    void processaEventos() override { base_.processaEventos(); }
    void ocupado(bool sim) override { base_.ocupado(sim); }

private:
    Interacao& base_;
    QGroupBox* quadro_;
    QProgressBar* barra_;
};

DialogoConfirmaGerar::DialogoConfirmaGerar(Programa& p, Interacao& ui, std::vector<std::int64_t> selecionadas,
                                           QWidget* pai)
    : DialogoPrograma(p, ui, "frmConfirmaGerar", pai) {
    setWindowTitle(q(kTituloGravarKVB));
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetMinimumSize);  // the lines keep their height as texts arrive

    auto* id = new QGroupBox(this);
    auto* g = new QVBoxLayout(id);
    auto rotulo = [&](const char* nome) {
        auto* l = new QLabel(id);
        l->setObjectName(nome);
        l->setMinimumHeight(l->fontMetrics().lineSpacing());  // one whole line, never squashed
        g->addWidget(l);
        return l;
    };
    nome_ = rotulo("lblNome");
    cnpj_ = rotulo("lblCGC");
    ano_ = rotulo("lblAnoCalendario");
    tipo_ = rotulo("lblTipo");
    v->addWidget(id);

    fraPendencias_ = new QGroupBox(q(kEtapaVerificando), this);
    fraPendencias_->setObjectName("FraPendencias");
    barra_ = new QProgressBar(fraPendencias_);
    barra_->setObjectName("ProEscala");
    barra_->setRange(0, 100);
    (new QVBoxLayout(fraPendencias_))->addWidget(barra_);
    v->addWidget(fraPendencias_);

    fraDrive_ = new QGroupBox(" Unidade ", this);
    fraDrive_->setObjectName("fraDrive");
    unidade_ = new QComboBox(fraDrive_);
    unidade_->setObjectName("cboUnidade");
    (new QVBoxLayout(fraDrive_))->addWidget(unidade_);
    v->addWidget(fraDrive_);

    mensagem_ = new QLabel(this);
    mensagem_->setObjectName("lblmensagem");
    mensagem_->setWordWrap(true);
    v->addWidget(mensagem_);
    aviso_ = new QLabel(this);
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    label4_ = new QLabel(this);
    label4_->setObjectName("Label4");
    for (QLabel* l : {aviso_, label2_, label3_, label4_}) v->addWidget(l);

    LinhaBotoes botao(v, this);
    gravar_ = botao("&Gravar", "cmdGravar");
    pendencias_ = botao("&Pendências", "cmdExibirpendencias");
    cancelar_ = botao("&Cancelar", "cmdCancelar");
    encerrar_ = botao("&Encerrar", "cmdEncerrar");

    // `progresso_` must exist before `conf_`, which is given a reference to it. The member order
    // keeps this for destruction too: `conf_` is destroyed before `progresso_`.
    progresso_ = std::make_unique<Progresso>(ui_, fraPendencias_, barra_);
    conf_ = std::make_unique<ConfirmaGravacao>(p_, *progresso_, std::move(selecionadas));
    // "&Encerrar" is only usable and shown when varias() holds. mostraBotoes keeps it hidden
    // otherwise.
    encerrar_->setEnabled(conf_->varias());
    encerrar_->setVisible(conf_->varias());
    // Stays disabled until inicia runs, so nothing can be skipped before the first declaration is
    // prepared.
    cancelar_->setEnabled(false);

    connect(gravar_, &QPushButton::clicked, this, &DialogoConfirmaGerar::grava);
    connect(cancelar_, &QPushButton::clicked, this, &DialogoConfirmaGerar::pula);
    connect(encerrar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(pendencias_, &QPushButton::clicked, this, [this] {
        JanelaVerifica janela(p_, ui_, this);
        janela.exec();
    });
    // The delay lets the dialog appear before the first, possibly slow, preparation runs.
    QTimer::singleShot(200, this, &DialogoConfirmaGerar::inicia);
}

DialogoConfirmaGerar::~DialogoConfirmaGerar() = default;

void DialogoConfirmaGerar::preencheUnidades() {
    unidades_ = ListaUnidades(p_.CaminhoPrograma);
    unidade_->clear();
    for (const auto& u : unidades_) unidade_->addItem(q(u.rotulo));
    // With two entries, for example, this picks index 1.
    int escolhida = static_cast<int>(unidades_.size()) - 1;  // the program's drive
    if (unidades_.size() == 3) {
        // Both removable drives: the first readable one, or "A:" when neither answers.
        escolhida = 0;
        for (int i = 0; i < 2; ++i)
            if (SondaDestino(unidades_[static_cast<size_t>(i)].raiz).resultado < 2) {
                escolhida = i;
                break;
            }
    }
    unidade_->setCurrentIndex(escolhida);
}

void DialogoConfirmaGerar::mostraBotoes(bool sim) {
    // Every button is hidden when `sim` is false.
    for (QPushButton* b : {gravar_, pendencias_, cancelar_, encerrar_}) b->setVisible(sim && (b != encerrar_ || conf_->varias()));
}

void DialogoConfirmaGerar::inicia() {
    // With one declaration "Cancelar" leaves the dialog; with several it passes to the next.
    cancelar_->setEnabled(true);
    preencheUnidades();
    mostraAtual();
}

void DialogoConfirmaGerar::mostraAtual() {
    // After the last declaration the dialog closes as accepted.
    if (conf_->concluida()) {
        accept();
        return;
    }
    // The drive frame, the message and the buttons stay hidden while prepara works, so nothing can
    // be clicked mid-preparation.
    fraDrive_->setVisible(false);
    mensagem_->setVisible(false);
    mostraBotoes(false);
    // The busy state brackets only prepara.
    progresso_->ocupado(true);
    conf_->prepara();
    progresso_->ocupado(false);
    const auto& id = conf_->identidade();
    nome_->setText(q(id.nome));
    cnpj_->setText(q(id.cnpj));
    ano_->setText(q(id.ano));
    tipo_->setText(q(id.tipo));
    const auto& e = conf_->estado();
    fraDrive_->setVisible(true);
    // The drive can only be changed when the prepared state allows writing to one.
    fraDrive_->setEnabled(e.unidade);
    mensagem_->setVisible(true);
    mensagem_->setText(q(e.mensagem));
    mostraBotoes(true);
    gravar_->setEnabled(e.gravar);
    pendencias_->setEnabled(e.pendencias);
    aviso_->clear();
    label2_->setText(q(conf_->rotulos().pasta));
    label3_->setText(q(conf_->rotulos().subpasta));
    label4_->setText(q(conf_->rotulos().arquivo));
    // The message wraps at the window's width: the window grows to hold every line.
    resize(width(), std::max(height(), layout()->totalHeightForWidth(width())));
}

void DialogoConfirmaGerar::grava() {
    const int i = unidade_->currentIndex();
    // An empty drive list leaves index -1, and nothing is written.
    if (i < 0 || static_cast<size_t>(i) >= unidades_.size()) return;
    mostraBotoes(false);
    const std::size_t antes = conf_->indice();
    const ResultadoGravacao r = conf_->grava(unidades_[static_cast<size_t>(i)]);
    const auto& rot = conf_->rotulos();
    aviso_->setText(q(rot.aviso));
    mostraBotoes(true);
    // If the drive step was cancelled, or the index did not advance, the same declaration stays on
    // screen for another try. Otherwise the next one is shown, or the dialog closes.
    if (r.fim == FimGravacao::CanceladaUnidade || conf_->indice() == antes) return;
    mostraAtual();
}

void DialogoConfirmaGerar::pula() {
    // pula advances the index, and mostraAtual then shows the next declaration or accepts when
    // none are left.
    conf_->pula();
    mostraAtual();
}

}  // namespace velt::ui
