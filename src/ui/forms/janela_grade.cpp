/*
 * Window for grid forms. The constructor builds a ContextoCalculo on the open declaration, loads
 * the form model into ficha_ with AbreFichaNaTela, and shows it through a ModeloGrade and a
 * GradeFicha. For forms where ficha_.simples() holds, it also adds three month boxes and a revenue
 * chart under the grid in a splitter. Values confirmed in the model are recorded as undo steps,
 * and undo or redo comes back through aplicaPasso. grava saves when focus leaves the window, on
 * close or destruction (only once, guarded by fechada_) and on GravaFichaCorrente.
 */
#include "forms/janela_grade.hpp"

#include "calc/contexto.hpp"
#include "comum/controles.hpp"
#include "comum/preferencias.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/coluna_corrente.hpp"
#include "forms/confirmacao_grade.hpp"
#include "forms/cursor.hpp"
#include "forms/comandos_desfazer.hpp"
#include "forms/grade_ficha.hpp"
#include "forms/painel_receitas.hpp"
#include "forms/modelo_grade.hpp"
#include "forms/pilha_desfazer.hpp"
#include "store/programa.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace velt::ui {

namespace {

// Indexed with the same i as caixas_ and cast to IndicadorMes, so the order IPI, ICMS, ISS must
// match both that enum and the estado array in mostraCaixas.
const char* const kLegendas[] = {"Contribuinte do IPI", "Contribuinte do ICMS", "Contribuinte do ISS"};
const char* const kNomesCaixas[] = {"chkIn_IPI", "chkIn_ICMS", "chkIn_ISS"};

}  // namespace

// A form gets this window only when it has a non-empty periodicity.
bool JanelaGrade::MostraFicha(const Dicionario& dic, const std::string& ficha) {
    return !PeriodicidadeDaFicha(dic, ficha).empty();
}

JanelaGrade::JanelaGrade(Programa& programa, const std::string& ficha, const char* janela, int topicoAjuda,
                         QWidget* pai)
    : QWidget(pai), ctx_(std::make_unique<ContextoCalculo>(programa, programa.DeclaracaoAberta)) {
    setObjectName(QString::fromUtf8(janela));
    setProperty("topicoAjuda", topicoAjuda);
    // When nothing is returned, ficha_ stays default-constructed and the window shows an empty
    // form.
    if (auto m = AbreFichaNaTela(*ctx_, ficha)) ficha_ = std::move(*m);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // On simple forms "Ficha 04" is the fallback title; any non-empty description replaces it on
    // every form.
    titulo_ = new QLabel(ficha_.simples() ? QStringLiteral("Ficha 04") : QString(), this);
    titulo_->setObjectName("lblTituloForm");
    Negrito(titulo_, 1);
    titulo_->setAlignment(Qt::AlignHCenter);
    titulo_->setWordWrap(true);
    const QString descricao = QString::fromStdString(ficha_.atributos.texto(AF_No_Descricao)).trimmed();
    if (!descricao.isEmpty()) titulo_->setText(descricao);
    titulo_->setAccessibleName(titulo_->text());
    layout->addWidget(titulo_);
    // Must run before criaGrafico, which adds its box to linhaCaixas_, the row created here; both
    // run only for simple forms.
    if (ficha_.simples()) criaCaixas(layout);

    modelo_ = new ModeloGrade(*ctx_, ficha_, this);
    grade_ = new GradeFicha(*modelo_, this);
    grade_->setAccessibleName(titulo_->text());
    if (ficha_.simples()) criaGrafico(layout);
    else layout->addWidget(grade_, 1);
    connect(grade_, &GradeFicha::colunaMudou, this, &JanelaGrade::colunaMudou);
    connect(modelo_, &ModeloGrade::confirmado, this, &JanelaGrade::valorConfirmado);
    // The signal is application-wide, so the destructor disconnects it explicitly.
    connect(qApp, &QApplication::focusChanged, this, &JanelaGrade::focoMudou);
    // the cursor starts on the first focus line of the first capture column
    grade_->posiciona(PosicaoInicial(ficha_));
    setFocusProxy(grade_);
}

JanelaGrade::~JanelaGrade() {
    // Disconnected first, so focus changes during teardown do not call grava on a window being
    // destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, &JanelaGrade::focoMudou);
    if (!fechada_) {
        grade_->confirmaEditor();
        // fechada_ is set before grava, so grava skips refreshing the model and boxes while
        // saving.
        fechada_ = true;
        grava(false);
    }
    // the pane sizes are kept once, not on every step of a drag
    if (divisao_) GuardaPreferencia(ctx_->programa, kPrefDivisaoGrafico, divisao_->saveState());
    // Hidden while the form is alive: closing hides the children, and the grid's
    // headers would ask the model for captions of a form already destroyed.
    hide();
}

void JanelaGrade::criaCaixas(QVBoxLayout* layout) {
    auto* linha = new QHBoxLayout;
    for (size_t i = 0; i < caixas_.size(); ++i) {
        // the box's own text is the label beside it: clicking it toggles the box when enabled
        auto* c = new QCheckBox(QString::fromUtf8(kLegendas[i]), this);
        c->setObjectName(kNomesCaixas[i]);
        c->setAccessibleName(c->text());
        // Sends the box's key presses to eventFilter, which turns Tab and Enter into a jump to the
        // grid.
        c->installEventFilter(this);
        const auto qual = static_cast<IndicadorMes>(i);
        // clicked is emitted only for user clicks, not for setChecked, so mostraCaixas can set the
        // boxes without recording anything.
        connect(c, &QCheckBox::clicked, this, [this, qual](bool marcada) { caixaClicada(qual, marcada); });
        linha->addWidget(c);
        caixas_[i] = c;
    }
    linha->addStretch(1);
    layout->addLayout(linha);
    linhaCaixas_ = linha;
}

void JanelaGrade::criaGrafico(QVBoxLayout* layout) {
    const Programa& p = ctx_->programa;
    caixaGrafico_ = new QCheckBox(QStringLiteral("Mostrar gráfico de receitas"), this);
    caixaGrafico_->setObjectName("chkGraficoReceitas");
    caixaGrafico_->setAccessibleName(caixaGrafico_->text());
    caixaGrafico_->setChecked(GraficoReceitasVisivel(p));
    linhaCaixas_->addWidget(caixaGrafico_);
    std::vector<std::string> meses;
    // Thirteen names, months 0 through 12, passed to the chart.
    for (int mes = 0; mes <= 12; ++mes) meses.push_back(p.nomeMes(mes));
    // the chart goes below the grid, so that the months keep the window's whole width
    divisao_ = new QSplitter(Qt::Vertical, this);
    divisao_->setAccessibleName(QStringLiteral("Divisão entre a ficha e o gráfico de receitas"));
    divisao_->setObjectName("splGrafico");
    divisao_->setChildrenCollapsible(false);
    divisao_->addWidget(grade_);
    grafico_ = new PainelReceitas(std::move(meses), divisao_);
    divisao_->addWidget(grafico_);
    divisao_->setStretchFactor(0, 3);
    divisao_->setStretchFactor(1, 2);
    // A missing or unreadable saved state falls back to a 600:400 split between grid and chart.
    if (!divisao_->restoreState(Preferencia(p, kPrefDivisaoGrafico).toByteArray())) divisao_->setSizes({600, 400});
    grafico_->setVisible(caixaGrafico_->isChecked());
    layout->addWidget(divisao_, 1);
    connect(caixaGrafico_, &QCheckBox::toggled, this, [this](bool sim) {
        DefineGraficoReceitasVisivel(ctx_->programa, sim);
        grafico_->setVisible(sim);
        if (sim) atualizaGrafico();
    });
    // Coalesces bursts of changes: the first change in a pass of the event loop schedules one
    // atualizaGrafico, and the flag is cleared when it runs.
    auto pede = [this] {
        if (graficoPendente_) return;
        graficoPendente_ = true;
        QTimer::singleShot(0, this, &JanelaGrade::atualizaGrafico);
    };
    connect(modelo_, &QAbstractItemModel::dataChanged, this, pede);
    connect(modelo_, &QAbstractItemModel::modelReset, this, pede);
    atualizaGrafico();
}

void JanelaGrade::atualizaGrafico() {
    graficoPendente_ = false;
    // A hidden chart is not recomputed; turning it on redraws it through the toggled handler.
    if (grafico_ && grafico_->isVisibleTo(this)) grafico_->mostra(SerieDeReceitas(ficha_, ctx_->perfil()));
}

QString JanelaGrade::noMes(const QString& item, int coluna) const {
    const auto& cabecalhos = ficha_.cabecalhos;
    // Leaves the text unchanged unless the form is monthly ("M") and the column is a value column
    // that has a header.
    if (ficha_.periodicidade != "M" || coluna < kPrimeiraColunaValor || coluna >= static_cast<int>(cabecalhos.size()))
        return item;
    return item + " de " + QString::fromStdString(cabecalhos[static_cast<size_t>(coluna)]);
}

void JanelaGrade::valorConfirmado(int linha, int coluna, const QString& antes) {
    PilhaDesfazer* pilha = PilhaDesfazer::Da(this);
    // Steps are not recorded without a stack, nor while the stack is replaying a step, which would
    // otherwise record its own undo.
    if (!pilha || pilha->aplicando()) return;
    if (auto passo = RegistraPassoGrade(ficha_, linha, coluna, antes.toStdString()))
        pilha->registra(new ComandoGrade(*pilha, ficha_.ficha, std::move(*passo),
                                         noMes(QString::fromStdString(ficha_.linha(linha).descricao).trimmed(), coluna)));
}

bool JanelaGrade::aplicaNaColuna(int linha, int coluna, const std::function<bool()>& aplica) {
    // a text still in the editor is abandoned: the step puts the form as it was
    grade_->cancelaEditor();
    grade_->posiciona({linha, coluna});
    bool aplicado = false;
    try {
        aplicado = aplica();
    } catch (const std::exception& e) {
        // An exception is shown as an error and counts as not applied; the columns and boxes are
        // refreshed in either case.
        ctx_->mostraErro(e.what());
    }
    modelo_->atualizaColunas();
    mostraCaixas(coluna);
    return aplicado;
}

bool JanelaGrade::aplicaPasso(const PassoGrade& passo, bool desfazendo) {
    return aplicaNaColuna(passo.linha, passo.coluna,
                          [&] { return AplicaPassoGrade(*ctx_, ficha_, passo, desfazendo).aceita; });
}

bool JanelaGrade::aplicaPasso(const PassoIndicador& passo, bool desfazendo) {
    // An indicator step stores only a column, so it is applied on the row where the cursor already
    // is.
    return aplicaNaColuna(grade_->posicao().linha, passo.coluna,
                          [&] { return AplicaPassoIndicador(*ctx_, ficha_, passo, desfazendo); });
}

void JanelaGrade::colunaMudou(int coluna) {
    if (!ficha_.simples()) return;
    EntraNaColuna(*ctx_, ficha_, coluna);
    modelo_->atualizaColunas(coluna);
    mostraCaixas(coluna);
}

// Does nothing on non-simple forms and on columns before the values. The month comes from
// PeriodoDaColuna; a box is checked when that month's flag is "1" and enabled by the form-wide
// flag for the same tax.
void JanelaGrade::mostraCaixas(int coluna) {
    if (!ficha_.simples() || coluna < kPrimeiraColunaValor) return;
    const auto& f = ficha_.meses[static_cast<size_t>(PeriodoDaColuna(ficha_, ctx_->perfil(), coluna))];
    const std::array<std::pair<const std::string*, bool>, 3> estado{
        {{&f.ipi, ficha_.caixas.ipi}, {&f.icms, ficha_.caixas.icms}, {&f.iss, ficha_.caixas.iss}}};
    for (size_t i = 0; i < caixas_.size(); ++i) {
        QSignalBlocker bloqueio(caixas_[i]);  // the program's change is not a user's click
        caixas_[i]->setChecked(*estado[i].first == "1");
        caixas_[i]->setEnabled(estado[i].second);
    }
}

void JanelaGrade::caixaClicada(IndicadorMes qual, bool marcada) {
    const int coluna = grade_->posicao().coluna;
    bool marcou = false;
    try {
        // Returns whether the change was accepted. The refresh below then sets the box from the
        // stored value, which undoes a refused click on screen.
        marcou = ConfirmaIndicadorGrade(*ctx_, ficha_, coluna, qual, marcada);
    } catch (const std::exception& e) {
        ctx_->mostraErro(e.what());
    }
    modelo_->atualizaColunas(coluna);
    mostraCaixas(coluna);
    PilhaDesfazer* pilha = PilhaDesfazer::Da(this);
    if (marcou && pilha && !pilha->aplicando())
        pilha->registra(new ComandoIndicador(*pilha, ficha_.ficha, PassoIndicador{ficha_.ficha, coluna, qual, marcada},
                                             noMes(caixas_[static_cast<size_t>(qual)]->text(), coluna)));
}

bool JanelaGrade::eventFilter(QObject* objeto, QEvent* e) {
    // Tab or Enter in a box takes the cursor to the grid, on the first focus line of the current column
    if (e->type() == QEvent::KeyPress && qobject_cast<QCheckBox*>(objeto)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool avanca = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Shift+Tab passes through to the normal focus handling.
        if (avanca && !(k->modifiers() & Qt::ShiftModifier)) {
            PosicaoCursor p = PosicaoInicial(ficha_);
            p.coluna = grade_->posicao().coluna;
            grade_->posiciona(p);
            grade_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

// A failure is shown as an error and never raised to the caller. After close, the refresh is
// skipped.
void JanelaGrade::grava(bool emSegundoPlano) {
    try {
        GravaFichaDaJanela(*ctx_, ficha_, grade_->posicao().coluna, emSegundoPlano);
    } catch (const std::exception& e) {
        ctx_->mostraErro(e.what());
    }
    if (!fechada_) {
        modelo_->atualizaColunas();
        mostraCaixas(grade_->posicao().coluna);
    }
}

void JanelaGrade::GravaFichaCorrente() {
    // The cell being typed is committed first so that it is included in the save.
    grade_->confirmaEditor();
    grava(true);
}

void JanelaGrade::AtualizaFicha() {
    try {
        // On failure the message is shown with a prefix and the method returns without touching
        // the grid.
        if (auto m = AbreFichaNaTela(*ctx_, ficha_.ficha)) modelo_->recarregado(std::move(*m));
    } catch (const std::exception& e) {
        ctx_->mostraErro("Restaura Grid: \n" + std::string(e.what()));
        return;
    }
    grade_->dimensiona();
    // Pending events run before the enabled check and the focus change below.
    QApplication::processEvents();
    if (!grade_->isEnabled()) return;
    grade_->setFocus();
    grade_->posiciona(PosicaoInicial(ficha_));
}

void JanelaGrade::focoMudou(QWidget* antes, QWidget* agora) {
    // Saves only when focus moves from inside this window to outside it or to nothing; moving
    // between the grid and a box does not save, and nothing saves after close.
    if (fechada_ || !antes || !isAncestorOf(antes) || (agora && isAncestorOf(agora))) return;
    grava(false);
}

void JanelaGrade::closeEvent(QCloseEvent* e) {
    if (!fechada_) {
        grade_->confirmaEditor();
        // Marks the window closed so the destructor does not save a second time.
        fechada_ = true;
        grava(false);
    }
    e->accept();
}

void JanelaGrade::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Brings the current cell back into view, then gives it focus.
    grade_->scrollTo(grade_->currentIndex());
    grade_->setFocus();
}

}  // namespace velt::ui
