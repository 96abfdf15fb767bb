/*
 * Base window for list forms: a table bound to ModeloLista over lista_, an edit area supplied
 * later through monta, and the Incluir, Alterar, Excluir, Ok and Cancelar buttons. The state GRID,
 * INCLUIR or ALTERAR is stored in estado_ and in the "estadoEdicao" property; the edit states
 * disable the grid and the navigation bar. Ok checks the fields, saves through ConfirmaLinha and
 * records an undo step; Excluir asks, deletes and records a step; undo and redo come back through
 * aplicaPasso. monta must run before any button is used, because area_ is first set there.
 */
#include "forms/janela_lista.hpp"

#include "comum/controles.hpp"
#include "forms/campos_edicao.hpp"
#include "forms/campos_lista.hpp"
#include "forms/comandos_desfazer.hpp"
#include "forms/entrada_valor.hpp"
#include "forms/pilha_desfazer.hpp"
#include "forms/exibicao_lista.hpp"
#include "forms/modelo_lista.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "store/mensagens.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velt::ui {

// Puts the label above the field and makes the field its buddy, so the label's shortcut focuses
// the field. The legend becomes the field's accessible name only when the field has none.
QWidget* ComLegenda(const QString& legenda, QWidget* campo, QWidget* pai) {
    auto* w = new QWidget(pai);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto* r = new QLabel(legenda, w);
    r->setBuddy(campo);
    r->setAccessibleName(legenda);
    l->addWidget(r);
    l->addWidget(campo);
    if (campo->accessibleName().isEmpty()) campo->setAccessibleName(legenda);
    return w;
}

namespace {

QPushButton* botao(const char* nome, const char* texto, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(nome);
    // The shortcut marks are removed, so "E&xcluir" is read as "Excluir".
    b->setAccessibleName(QString::fromUtf8(texto).remove('&'));
    b->setAutoDefault(true);  // Enter presses the focused button, as in a dialog
    return b;
}

}  // namespace

JanelaLista::JanelaLista(const std::string& ficha, const char* nomeJanela, Programa& p, QWidget* pai)
    : QWidget(pai),
      p_(p),
      ficha_(ficha),
      titulo_(TituloDaLista(p, ficha)),
      ctx_(ContextoDaDeclaracao(p, p.DeclaracaoAberta)),
      lista_(*p.banco, *DefinicaoDaLista(ficha), p.DeclaracaoAberta.In_Declaracao) {
    setObjectName(nomeJanela);
    setProperty("estadoEdicao", QString("GRID"));
    layout_ = new QVBoxLayout(this);
    auto* titulo = new QLabel(QString::fromStdString(titulo_), this);
    titulo->setObjectName("lblTituloForm");
    titulo->setAccessibleName(titulo->text());
    Negrito(titulo, 2);
    titulo->setAlignment(Qt::AlignHCenter);
    layout_->addWidget(titulo);

    // The rows are loaded and renumbered before the model is built on them.
    lista_.carrega();
    lista_.renumera();
    modelo_ = new ModeloLista(lista_, ColunasDaLista(ficha, p, p.DeclaracaoAberta), this);
    grade_ = new QTableView(this);
    grade_->setObjectName("TDBGLista");
    grade_->setAccessibleName(QString::fromStdString(titulo_));
    grade_->setModel(modelo_);
    PreparaGradeLinhas(grade_, QAbstractItemView::SingleSelection);
    grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grade_->setAlternatingRowColors(true);
    grade_->setWordWrap(false);
    // The columns are fitted to their contents again after every reset.
    connect(modelo_, &QAbstractItemModel::modelReset, grade_, &QTableView::resizeColumnsToContents);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { aoMudarLinha(); });
    layout_->addWidget(grade_, 1);

    incluir_ = botao("cmdIncluir", "&Incluir", this);
    alterar_ = botao("cmdAlterar", ficha == "08" ? "A&lterar" : "Al&terar", this);
    excluir_ = botao("cmdExcluir", "E&xcluir", this);
    ok_ = botao("cmdOk", "&Ok", this);
    cancelar_ = botao("cmdCancelar", "&Cancelar", this);
    connect(incluir_, &QPushButton::clicked, this, &JanelaLista::Incluir);
    connect(alterar_, &QPushButton::clicked, this, &JanelaLista::Alterar);
    connect(excluir_, &QPushButton::clicked, this, &JanelaLista::Excluir);
    connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancelar_, &QPushButton::clicked, this, &JanelaLista::Cancelar);
}

JanelaLista::~JanelaLista() {
    // If the window is destroyed during an edit, this re-enables the navigation bar that
    // navegacao(false) had disabled.
    if (editando() && barra_) barra_->setEnabled(true);
}

// The totals row, if any, goes between the grid and the edit area. Combos and check boxes in the
// area get the Enter and Delete filter. The window ends in GRID state with the first row selected
// when there is one.
void JanelaLista::monta(QWidget* areaEdicao, QWidget* totais) {
    if (totais) layout_->addWidget(totais);
    area_ = areaEdicao;
    area_->setObjectName("areaEdicao");
    layout_->addWidget(area_);
    for (QComboBox* c : area_->findChildren<QComboBox*>()) c->installEventFilter(this);
    for (QCheckBox* c : area_->findChildren<QCheckBox*>()) c->installEventFilter(this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {incluir_, alterar_, excluir_, ok_, cancelar_}) botoes->addWidget(b);
    botoes->addStretch(1);
    layout_->addLayout(botoes);
    voltaNavegacao();
    if (lista_.quantidade() > 0) grade_->selectRow(0);
    aoMudarLinha();
    atualizaTotais();
}

namespace {

// Places labels under grid columns whenever the columns or the row of labels move.
class AlinhamentoTotais : public QObject {
public:
    // Parented to the totals widget, so it is deleted with it. The minimum height is the tallest
    // label's font height plus 4 pixels.
    AlinhamentoTotais(QTableView* grade, ModeloLista* modelo, QWidget* totais,
                      std::vector<std::pair<QLabel*, std::string>> rotulos)
        : QObject(totais), grade_(grade), modelo_(modelo), totais_(totais), rotulos_(std::move(rotulos)) {
        QHeaderView* cab = grade_->horizontalHeader();
        connect(cab, &QHeaderView::sectionResized, this, &AlinhamentoTotais::agenda);
        connect(cab, &QHeaderView::geometriesChanged, this, &AlinhamentoTotais::agenda);
        connect(grade_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &AlinhamentoTotais::agenda);
        totais_->installEventFilter(this);
        grade_->installEventFilter(this);
        int altura = 0;
        for (const auto& r : rotulos_) altura = std::max(altura, r.first->fontMetrics().height() + 4);
        totais_->setMinimumHeight(altura);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // The event is observed only and always passed on.
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::Move) agenda();
        return QObject::eventFilter(o, e);
    }
    // Now and once more when the pending layout has run (a stretched last column settles after).
    void agenda() {
        alinha();
        if (pendente_) return;
        pendente_ = true;
        QTimer::singleShot(0, this, [this] {
            pendente_ = false;
            alinha();
        });
    }
    void alinha() {
        QHeaderView* cab = grade_->horizontalHeader();
        for (const auto& [rotulo, coluna] : rotulos_) {
            // Labels for a column the model lacks (colunaDe below 0) or that is hidden are left
            // where they are.
            const int c = modelo_->colunaDe(coluna);
            if (c < 0 || cab->isSectionHidden(c)) continue;
            // Goes through global coordinates so that the layout nesting does not matter. Example:
            // a column at viewport x 120, a viewport at global x 30 and the totals widget at
            // global x 10 give x = 140.
            const QPoint inicio = grade_->viewport()->mapToGlobal(QPoint(cab->sectionViewportPosition(c), 0));
            const int x = totais_->mapFromGlobal(inicio).x();
            rotulo->setGeometry(x, 0, cab->sectionSize(c), totais_->height());
        }
    }

private:
    QTableView* grade_;
    ModeloLista* modelo_;
    QWidget* totais_;
    std::vector<std::pair<QLabel*, std::string>> rotulos_;
    bool pendente_ = false;
};

}  // namespace

void JanelaLista::alinhaSobColunas(QWidget* totais, std::vector<std::pair<QLabel*, std::string>> rotulos) {
    // Not leaked: the object is parented to totais.
    new AlinhamentoTotais(grade_, modelo_, totais, std::move(rotulos));
}

bool JanelaLista::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter in a combo emits activated for the current item, as if it had been picked,
            // then moves focus to the next widget in the chain.
            if (auto* c = qobject_cast<QComboBox*>(o)) emit c->activated(c->currentIndex());
            if (auto* w = qobject_cast<QWidget*>(o)) w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Delete is swallowed on check boxes.
        if (k == Qt::Key_Delete && qobject_cast<QCheckBox*>(o)) return true;
    }
    return QWidget::eventFilter(o, e);
}

void JanelaLista::keyPressEvent(QKeyEvent* e) {
    // Escape acts only during an edit and only while Cancelar is visible and enabled, and then
    // acts as a click on it.
    if (e->key() == Qt::Key_Escape && editando() && cancelar_->isVisible() && cancelar_->isEnabled()) {
        cancelar_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void JanelaLista::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Runs only on the first show. The focus choice waits one pass of the event loop, so it
    // happens after the show completes.
    if (!primeiraVez_) return;
    primeiraVez_ = false;
    grade_->resizeColumnsToContents();
    QTimer::singleShot(0, this, [this] {
        if (lista_.quantidade() > 0) grade_->setFocus();
        else incluir_->setFocus();
    });
}

const RegistroLista* JanelaLista::linhaAtual() const {
    // During an edit the row is found by its id rather than the grid position; a nonzero id that
    // is no longer in the list gives null. Incluir sets the id to 0, so it uses the grid row.
    if (idEditado_) {
        const int i = lista_.indiceDoId(idEditado_);
        return i < 0 ? nullptr : &lista_.linhas()[static_cast<size_t>(i)];
    }
    const int r = grade_->currentIndex().row();
    return r >= 0 && r < lista_.quantidade() ? &lista_.linhas()[static_cast<size_t>(r)] : nullptr;
}

void JanelaLista::aoMudarLinha() {
    // During an edit the area keeps the values being edited.
    if (editando()) return;
    if (const RegistroLista* l = linhaAtual()) mostraCampos(l->campos);
    else limpaCampos();
}

void JanelaLista::defineEstado(const std::string& e) {
    estado_ = e;
    setProperty("estadoEdicao", QString::fromStdString(e));
}

void JanelaLista::navegacao(bool sim) {
    // The bar is looked up by name in the top-level window once and kept. Without a bar this does
    // nothing.
    if (!barra_) barra_ = window()->findChild<QWidget*>("picNavegacao");
    if (barra_) barra_->setEnabled(sim);
}

void JanelaLista::ajustaBotoes() {
    const bool ed = editando();
    // Incluir, Alterar and Excluir show only outside an edit, and Ok and Cancelar only during one.
    for (QPushButton* b : {incluir_, alterar_, excluir_}) b->setVisible(!ed);
    for (QPushButton* b : {ok_, cancelar_}) b->setVisible(ed);
    const bool linhas = lista_.quantidade() > 0;
    alterar_->setEnabled(linhas);
    excluir_->setEnabled(linhas);
    incluir_->setEnabled(lista_.podeIncluir());
}

void JanelaLista::voltaNavegacao() {
    defineEstado("GRID");
    idEditado_ = 0;
    // Does not re-enable the navigation bar; Ok and Cancelar call navegacao(true) themselves.
    area_->setEnabled(false);
    grade_->setEnabled(true);
    aoVoltarNavegacao();
    ajustaBotoes();
}

void JanelaLista::Incluir() {
    if (editando() || !lista_.podeIncluir()) return;
    // The model is reloaded before the edit starts; id 0 marks a new row, and the fields start
    // from LinhaInicial's defaults.
    modelo_->recarrega();
    defineEstado("INCLUIR");
    idEditado_ = 0;
    navegacao(false);
    grade_->setEnabled(false);
    area_->setEnabled(true);
    ajustaBotoes();
    limpaCampos();
    mostraCampos(LinhaInicial(lista_.definicao()));
    aoIniciarEdicao(true);
}

void JanelaLista::Alterar() {
    const RegistroLista* l = linhaAtual();
    if (editando() || !l) return;
    // The edited row's id is kept, so linhaAtual and Ok find it even if the grid selection moves.
    idEditado_ = l->id;
    defineEstado("ALTERAR");
    navegacao(false);
    grade_->setEnabled(false);
    area_->setEnabled(true);
    ajustaBotoes();
    mostraCampos(l->campos);
    aoIniciarEdicao(false);
}

void JanelaLista::mostraErro(const Recusa& r) { MostraRecusa(*p_.mensagens, r, titulo_); }

bool JanelaLista::Ok() {
    if (!editando()) return false;
    // The subclass's own check comes first, then every enabled amount field, then ConfirmaLinha;
    // the first failure stops the save.
    if (QWidget* w = campoRecusado()) {
        w->setFocus();
        return false;
    }
    // an amount that is not one ("3.5") is refused, never read as another
    for (CampoValor* v : area_->findChildren<CampoValor*>())
        if (const char* codigo = v->isEnabled() ? v->recusa() : nullptr) {
            p_.mensagens->ExibeMensagem(codigo, Botoes::OkErro, titulo_);
            v->setFocus();
            return false;
        }
    CamposLinha antes;
    // The row's values before the edit are copied for the undo step; a new row has none.
    if (const RegistroLista* l = idEditado_ ? linhaAtual() : nullptr) antes = l->campos;
    const auto r = ConfirmaLinha(lista_, ctx_, leCampos(), idEditado_);
    if (r.recusa) {
        mostraErro(*r.recusa);
        aposRecusa(*r.recusa);
        // Focus goes to the widget mapped to the refused column, when there is one.
        if (const auto c = camposDasColunas_.find(r.recusa->campo); c != camposDasColunas_.end()) c->second->setFocus();
        return false;
    }
    // the view learns of the saved row before any message lets it paint
    modelo_->atualiza();
    // Must run before voltaNavegacao, which clears idEditado_, the value that tells an inclusion
    // from a change.
    registraPasso(idEditado_ ? OperacaoLista::Alteracao : OperacaoLista::Inclusao, r.id, std::move(antes));
    for (const auto& c : r.informacoes) p_.mensagens->ExibeMensagem(c, Botoes::OkInformacao, titulo_);
    voltaNavegacao();
    navegacao(true);
    selecionaId(r.id);
    atualizaTotais();
    grade_->setFocus();
    return true;
}

void JanelaLista::Cancelar() {
    if (!editando()) return;
    const int64_t id = idEditado_;
    // The id and row are read before voltaNavegacao clears them. A changed row is found again by
    // id; otherwise the old row is clamped to the list, so row 5 of 3 rows becomes row 2.
    const int linha = grade_->currentIndex().row();
    voltaNavegacao();
    modelo_->recarrega();
    navegacao(true);
    if (id) selecionaId(id);
    else if (lista_.quantidade() > 0) grade_->selectRow(std::clamp(linha, 0, lista_.quantidade() - 1));
    aoMudarLinha();
    if (lista_.quantidade() > 0) grade_->setFocus();
    else incluir_->setFocus();
}

void JanelaLista::Excluir() {
    const RegistroLista* l = linhaAtual();
    if (editando() || !l) return;
    // Nothing is deleted unless the answer is Sim.
    if (p_.mensagens->ExibeMensagem(msg::ExcluirRegistro, Botoes::SimNaoPergunta, titulo_) != Resposta::Sim) return;
    const int linha = grade_->currentIndex().row();
    const int64_t id = l->id;
    CamposLinha antes = l->campos;
    ExcluiLinha(lista_, ctx_, id);
    registraPasso(OperacaoLista::Exclusao, id, std::move(antes));
    modelo_->atualiza();
    ajustaBotoes();
    if (lista_.quantidade() == 0) {
        limpaCampos();
        incluir_->setFocus();
    } else {
        // Selects the row above the deleted one, and row 0 when the first row was deleted.
        grade_->selectRow(std::max(0, linha - 1));
        aoMudarLinha();
        grade_->setFocus();
    }
    atualizaTotais();
}

void JanelaLista::registraPasso(OperacaoLista operacao, std::int64_t id, CamposLinha antes) {
    PilhaDesfazer* pilha = PilhaDesfazer::Da(this);
    if (!pilha || pilha->aplicando()) return;
    // The row id is mapped to the identity the undo stack keeps for this form.
    PassoLista passo{ficha_, operacao, pilha->identidades(ficha_).de(id), std::move(antes), {}};
    // The after values exist only while the row is still in the list; a deleted row leaves them
    // empty, and its identity is marked as gone.
    if (const int i = lista_.indiceDoId(id); i >= 0) passo.depois = lista_.linhas()[static_cast<size_t>(i)].campos;
    if (operacao == OperacaoLista::Exclusao) passo.linha->existe = false;
    const char* nome = operacao == OperacaoLista::Inclusao   ? "Inclusão"
                       : operacao == OperacaoLista::Exclusao ? "Exclusão"
                                                             : "Alteração";
    pilha->registra(new ComandoLista(*pilha, ficha_, std::move(passo), QString::fromUtf8(nome)));
}

bool JanelaLista::aplicaPasso(const PassoLista& passo, bool desfazendo) {
    // An edit in progress is cancelled before the step is applied.
    if (editando()) Cancelar();
    const auto recusa = AplicaPassoLista(lista_, ctx_, passo, desfazendo);
    modelo_->atualiza();
    if (recusa) mostraErro(*recusa);
    ajustaBotoes();
    // The step's row is selected while it exists; otherwise the first row is selected, if any. The
    // result is false when the step was refused.
    if (passo.linha->existe) selecionaId(passo.linha->id);
    else if (lista_.quantidade() > 0) grade_->selectRow(0);
    aoMudarLinha();
    atualizaTotais();
    return !recusa;
}

void JanelaLista::selecionaId(int64_t id) {
    const int i = lista_.indiceDoId(id);
    // An id not in the list leaves the selection as it was; the fields are refreshed either way.
    if (i >= 0) grade_->selectRow(i);
    aoMudarLinha();
}

void JanelaLista::atualizaTotais() {
    // Forms without a total label skip this.
    if (!total_) return;
    total_->setText(QString::fromStdString(TextoTotal(TotalDaLista(lista_))));
    total_->setAccessibleName(total_->text());
}

}  // namespace velt::ui
