/*
 * Provides the declaration panel: a filterable, sortable table of the declarations, buttons for
 * batch operations on the selection, export and printing of the shown rows, and a background
 * verification that refreshes stale rows. ModeloPainel holds the rows read by LinhasPainel and
 * FiltroPainel narrows them by text and state; the view shows the filter, so rows are mapped back
 * to declarations through PapelDeclaracao. The verification runs one declaration per tick of a
 * zero-interval single-shot timer and pauses while podeAtualizar is false. recarrega loads the
 * rows and starts it; showEvent and changeEvent resume it.
 */
#include "painel/janela_painel.hpp"

#include "base/interacao.hpp"
#include "comum/controles.hpp"
#include "painel/csv_painel.hpp"
#include "painel/estado_painel.hpp"
#include "painel/impressao_painel.hpp"
#include "painel/lote_painel.hpp"
#include "painel/modelo_painel.hpp"
#include "print/janela_impressao.hpp"
#include "print/renderizador.hpp"
#include "store/programa.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velt::ui {

// The background verification's side of the interaction: nothing is shown
// (a question gets its cancel-like answer) and the panel's stop is the cancel.
class JanelaPainel::Silenciosa : public Interacao {
public:
    // Holds a reference to the panel's interrompida_, so a stop pressed later is seen by the
    // verification already running.
    explicit Silenciosa(const bool& interrompida) : interrompida_(interrompida) {}
    // Answers without showing anything: Ok for an Ok-only message, Não for a yes/no question,
    // Cancelar for every other set of buttons.
    int exibe(const Mensagem& m) override {
        switch (decompoeBotoes(m.botoes).botoes) {
            case ConjuntoBotoes::Ok: return Resposta::Ok;
            case ConjuntoBotoes::SimNao: return Resposta::Nao;
            default: return Resposta::Cancelar;
        }
    }
    bool cancelado() override { return interrompida_; }

private:
    const bool& interrompida_;
};

namespace {

// Cuts the texts of one column in the middle (file names: their start and end tell them apart).
class CorteNoMeio : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the elision changes; everything else comes from the base delegate.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->textElideMode = Qt::ElideMiddle;
    }
};

// The state filters in the order of the list "&Mostrar:".
constexpr std::pair<FiltroEstado, const char*> kEstados[] = {{FiltroEstado::Todas, "Todas as declarações"},
                                                             {FiltroEstado::ComErros, "Com erros"},
                                                             {FiltroEstado::NaoGravadas, "Não gravadas"},
                                                             {FiltroEstado::SemRecibo, "Sem recibo"}};

// Reads of the rows during the background verification are at least this far apart.
constexpr qint64 kIntervaloLeitura = 1000;

QLabel* rotuloDe(QWidget* dono, const char* texto, QWidget* campo) {
    auto* l = new QLabel(QString::fromUtf8(texto), dono);
    l->setBuddy(campo);
    return l;
}

}  // namespace

// The folder, file and summary prompts are members set here to dialogs, so callers can replace
// them; the timer is single-shot so each step must re-arm it.
JanelaPainel::JanelaPainel(Programa& p, Interacao& ui, QWidget* pai)
    : QWidget(pai), p_(p), ui_(ui), silenciosa_(std::make_unique<Silenciosa>(interrompida_)) {
    setObjectName("frmPainel");
    setAccessibleName("Painel de Declarações");
    LigaPainel(p_);
    pedePasta = [this](const QString& titulo) {
        return QFileDialog::getExistingDirectory(this, titulo, QDir::homePath());
    };
    pedeArquivo = [this](const QString& titulo, const QString& proposto) {
        return QFileDialog::getSaveFileName(this, titulo, proposto, "Planilha CSV (*.csv)");
    };
    mostraResumo = [this](OperacaoLote operacao, const std::vector<ResultadoLote>& resultados) {
        DialogoResumoLote d(operacao, resultados, this);
        d.exec();
    };
    criaControles();
    passo_ = new QTimer(this);
    passo_->setSingleShot(true);
    passo_->setInterval(0);
    connect(passo_, &QTimer::timeout, this, &JanelaPainel::passoAtualizacao);
}

JanelaPainel::~JanelaPainel() = default;

void JanelaPainel::criaControles() {
    // The filter sits between model and view, so view row numbers never index the model directly.
    modelo_ = new ModeloPainel(this);
    filtro_ = new FiltroPainel(this);
    filtro_->setSourceModel(modelo_);

    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel("Painel de Declarações", this);
    titulo->setObjectName("lblTitulo");
    Negrito(titulo, 2);
    v->addWidget(titulo);

    auto* linha = new QHBoxLayout;
    texto_ = new QLineEdit(this);
    texto_->setObjectName("txtProcurar");
    texto_->setAccessibleName("Procurar");
    texto_->setAccessibleDescription("CNPJ, nome empresarial, tipo ou arquivo");
    texto_->setPlaceholderText("CNPJ, nome empresarial, tipo ou arquivo");
    texto_->setClearButtonEnabled(true);
    // Wide enough for the whole placeholder plus 40 px.
    texto_->setMinimumWidth(fontMetrics().horizontalAdvance(texto_->placeholderText()) + 40);
    estado_ = new QComboBox(this);
    estado_->setObjectName("cboMostrar");
    estado_->setAccessibleName("Mostrar");
    // Each item carries its FiltroEstado as int data, which estadoMudou reads back, so the list's
    // order need not follow the enum's values.
    for (const auto& [estado, texto] : kEstados) estado_->addItem(QString::fromUtf8(texto), static_cast<int>(estado));
    contagem_ = NovoRotulo(this, "lblContagem", QString());
    linha->addWidget(rotuloDe(this, "P&rocurar:", texto_));
    linha->addWidget(texto_, 1);
    linha->addSpacing(12);
    linha->addWidget(rotuloDe(this, "&Mostrar:", estado_));
    linha->addWidget(estado_);
    linha->addSpacing(12);
    linha->addWidget(contagem_);
    linha->addStretch();
    v->addLayout(linha);

    grade_ = new QTableView(this);
    grade_->setObjectName("grdPainel");
    grade_->setAccessibleName("Declarações");
    grade_->setModel(filtro_);
    PreparaGradeLinhas(grade_, QAbstractItemView::ExtendedSelection);
    grade_->setTabKeyNavigation(false);
    grade_->setSortingEnabled(true);
    grade_->horizontalHeader()->setSectionsMovable(true);
    grade_->sortByColumn(ModeloPainel::Nome, Qt::AscendingOrder);
    grade_->setAlternatingRowColors(true);
    grade_->setWordWrap(false);
    grade_->setItemDelegateForColumn(ModeloPainel::Arquivo, new CorteNoMeio(grade_));
    grade_->verticalHeader()->setDefaultSectionSize(grade_->fontMetrics().height() + 8);
    // The grid, search box and state list all pass their keys through eventFilter for Enter and
    // Esc.
    grade_->installEventFilter(this);
    v->addWidget(grade_, 1);

    faixa_ = new QWidget(this);
    auto* f = new QHBoxLayout(faixa_);
    f->setContentsMargins(0, 0, 0, 0);
    andamento_ = NovoRotulo(faixa_, "lblAndamento", "Andamento da verificação");
    barra_ = new QProgressBar(faixa_);
    barra_->setObjectName("barAndamento");
    barra_->setAccessibleName("Andamento da verificação");
    barra_->setMaximumWidth(260);
    // AdicionaBotao places the stop button first; the label, bar and stretch are then inserted
    // before it, leaving it at the right end.
    interromper_ = AdicionaBotao(f, faixa_, "I&nterromper Verificação", "cmdInterromper");
    f->insertWidget(0, andamento_);
    f->insertWidget(1, barra_);
    f->insertStretch(2);
    faixa_->hide();
    v->addWidget(faixa_);

    LinhaBotoes botao(v, this, LinhaBotoes::Disposicao::Direita, 95);
    // Ctrl+A is the main window's "&Abrir...": the list's own select-all gets a button
    todas_ = botao("Selecionar &Todas", "cmdTodas");
    abrir_ = botao("A&brir", "cmdAbrir");
    verificar_ = botao("&Verificar", "cmdVerificar");
    gravar_ = botao("&Gravar para Entrega", "cmdGravar");
    copia_ = botao("Cópia de &Segurança...", "cmdCopia");
    imprimir_ = botao("Imprimir em &PDF...", "cmdImprimir");
    exportar_ = botao("Exportar &CSV...", "cmdExportar");
    imprimirLista_ = botao("Imprimir &Lista...", "cmdImprimirLista");
    abrir_->setDefault(true);
    verificar_->setToolTip("Verifica as pendências das declarações selecionadas");
    gravar_->setToolTip("Grava as declarações selecionadas para entrega à KVB");
    copia_->setToolTip("Grava cópias de segurança das declarações selecionadas em uma pasta");
    imprimir_->setToolTip("Imprime as declarações selecionadas em arquivos PDF de uma pasta");
    exportar_->setToolTip("Grava a lista mostrada em uma planilha CSV");
    imprimirLista_->setToolTip("Imprime a lista mostrada");

    QWidget* ordem[] = {texto_, estado_, grade_, todas_, abrir_, verificar_, gravar_, copia_, imprimir_, exportar_,
                        imprimirLista_, interromper_};
    // Tab order follows this array, each widget after the one before it.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    for (QWidget* w : {static_cast<QWidget*>(texto_), static_cast<QWidget*>(estado_)}) w->installEventFilter(this);

    connect(texto_, &QLineEdit::textChanged, this, [this](const QString& t) {
        filtro_->defineTexto(t);
        mostraContagem();
    });
    // Enter in the search box moves to the list and selects its first row if nothing is selected;
    // with no shown rows the focus stays in the box.
    connect(texto_, &QLineEdit::returnPressed, this, [this] {
        if (filtro_->rowCount() == 0) return;
        grade_->setFocus(Qt::ShortcutFocusReason);
        if (!grade_->selectionModel()->hasSelection()) grade_->selectRow(0);
    });
    connect(estado_, &QComboBox::currentIndexChanged, this, [this] { estadoMudou(); });
    // The double-clicked row becomes current before abreAtual, which still prefers a single
    // selected row.
    connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        grade_->setCurrentIndex(i);
        abreAtual();
    });
    connect(grade_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selecaoMudou(); });
    // The count and buttons follow every change in the shown rows.
    connect(filtro_, &QAbstractItemModel::rowsInserted, this, [this] { mostraContagem(); });
    connect(filtro_, &QAbstractItemModel::rowsRemoved, this, [this] { mostraContagem(); });
    connect(filtro_, &QAbstractItemModel::modelReset, this, [this] { mostraContagem(); });
    connect(todas_, &QPushButton::clicked, this, [this] {
        grade_->selectAll();
        grade_->setFocus();
    });
    connect(abrir_, &QPushButton::clicked, this, &JanelaPainel::abreAtual);
    connect(verificar_, &QPushButton::clicked, this, [this] { executaLote(OperacaoLote::Verificar); });
    connect(gravar_, &QPushButton::clicked, this, [this] { executaLote(OperacaoLote::Gravar); });
    connect(copia_, &QPushButton::clicked, this, [this] { executaLote(OperacaoLote::Copia); });
    connect(imprimir_, &QPushButton::clicked, this, [this] { executaLote(OperacaoLote::Imprimir); });
    connect(exportar_, &QPushButton::clicked, this, &JanelaPainel::exportaCsv);
    connect(imprimirLista_, &QPushButton::clicked, this, &JanelaPainel::imprimeLista);
    connect(interromper_, &QPushButton::clicked, this, &JanelaPainel::interrompeAtualizacao);
    // Sets the buttons and count for the still-empty model.
    selecaoMudou();
    mostraContagem();
}

// Reads every row again, sizes the columns on the first load, then forgets what the last
// verification tried and failed and starts a new one; clearing tentadas_ means declarations that
// failed before are retried after each reload.
void JanelaPainel::recarrega() {
    const bool primeira = modelo_->rowCount() == 0;
    modelo_->atualizaLinhas(LinhasPainel(p_));
    // primeira holds only when the model was empty before this load, so widths the user set
    // survive later reloads.
    if (primeira && modelo_->rowCount() > 0) {
        // columns sized to their texts once; the long ones are cut (the tooltip has them whole)
        grade_->resizeColumnsToContents();
        const QFontMetrics fm = grade_->fontMetrics();
        // Caps three wide columns; e.g. Nome is never wider than 36 'E' characters, however long a
        // name is.
        for (auto [coluna, maximo] : {std::pair{ModeloPainel::Nome, fm.horizontalAdvance(QString(36, 'E'))},
                                      std::pair{ModeloPainel::Arquivo, fm.horizontalAdvance(QString(18, '0'))},
                                      std::pair{ModeloPainel::Tipo, fm.horizontalAdvance(QString(28, 'a'))}})
            grade_->setColumnWidth(coluna, std::min(grade_->columnWidth(coluna), maximo));
        // states the background verification and the operations write later get their room now
        for (auto [coluna, exemplo] : {std::pair{ModeloPainel::Pendencias, "99 erros, 99 avisos"},
                                       std::pair{ModeloPainel::GravadaEm, "00/00/0000 (alterada)"},
                                       std::pair{ModeloPainel::Arquivo, "00000000000000...NORMAL.DEC"},
                                       std::pair{ModeloPainel::Recibo, "000000000000"},
                                       std::pair{ModeloPainel::EntregueEm, "00/00/0000"},
                                       std::pair{ModeloPainel::Multa, "0.000,00 (estimada)"},
                                       std::pair{ModeloPainel::UltimaCopia, "00/00/0000"}})
            grade_->setColumnWidth(coluna, std::max(grade_->columnWidth(coluna),
                                                    fm.horizontalAdvance(QString::fromUtf8(exemplo)) + 16));
    }
    mostraContagem();
    selecaoMudou();
    tentadas_.clear();
    falhas_.clear();
    interrompida_ = false;
    iniciaAtualizacao();
}

// Returns the keys of the selected rows top to bottom in the view's current order.
std::vector<std::int64_t> JanelaPainel::selecionadas() const {
    auto linhas = grade_->selectionModel()->selectedRows();
    std::sort(linhas.begin(), linhas.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::int64_t> r;
    for (const auto& i : linhas) r.push_back(i.data(ModeloPainel::PapelDeclaracao).toLongLong());
    return r;
}

// Walks the shown rows in view order, so the current sort and filter decide what is exported or
// printed; a key the model no longer holds is skipped.
std::vector<LinhaPainel> JanelaPainel::linhasVisiveis() const {
    std::vector<LinhaPainel> r;
    for (int i = 0; i < filtro_->rowCount(); ++i)
        if (const auto* l = modelo_->linhaDaDeclaracao(filtro_->index(i, 0).data(ModeloPainel::PapelDeclaracao).toLongLong()))
            r.push_back(*l);
    return r;
}

void JanelaPainel::estadoMudou() {
    filtro_->defineEstado(static_cast<FiltroEstado>(estado_->currentData().toInt()));
    mostraContagem();
}

// Batch buttons need any selection and Abrir exactly one selected row; Exportar, Selecionar Todas
// and Imprimir Lista need only shown rows.
void JanelaPainel::selecaoMudou() {
    const bool ha = grade_->selectionModel()->hasSelection();
    for (QPushButton* b : {abrir_, verificar_, gravar_, copia_, imprimir_}) b->setEnabled(ha);
    abrir_->setEnabled(grade_->selectionModel()->selectedRows().size() == 1);
    const bool mostradas = filtro_->rowCount() > 0;
    exportar_->setEnabled(mostradas);
    todas_->setEnabled(mostradas);
    imprimirLista_->setEnabled(mostradas);
}

// Examples: no rows gives "Nenhuma declaração", 5 of 5 gives "5 declarações", 2 shown of 5 gives
// "2 de 5 declarações". The buttons are refreshed too, since the shown count decides three of
// them.
void JanelaPainel::mostraContagem() {
    const int total = modelo_->rowCount(), vistas = filtro_->rowCount();
    QString t;
    if (total == 0) t = "Nenhuma declaração";
    else if (vistas == total) t = QString("%1 %2").arg(total).arg(total == 1 ? "declaração" : "declarações");
    else t = QString("%1 de %2 declarações").arg(vistas).arg(total);
    contagem_->setText(t);
    contagem_->setAccessibleName(t);
    selecaoMudou();
}

// Prefers the one selected row, else the current index; the timer stops before the signal so no
// verification step runs while the declaration is being opened.
void JanelaPainel::abreAtual() {
    QModelIndex i = grade_->currentIndex();
    const auto linhas = grade_->selectionModel()->selectedRows();
    if (linhas.size() == 1) i = linhas.front();
    if (!i.isValid()) return;
    passo_->stop();
    emit abrirDeclaracao(i.data(ModeloPainel::PapelDeclaracao).toLongLong());
}

// Needs a selection; copies and PDFs also need a folder, and cancelling its prompt ends with
// nothing done. The timer stops before the batch, then the summary is shown and recarrega restarts
// the verification from scratch.
void JanelaPainel::executaLote(OperacaoLote operacao) {
    PedidoLote pedido;
    pedido.operacao = operacao;
    pedido.declaracoes = selecionadas();
    if (pedido.declaracoes.empty()) return;
    if (operacao == OperacaoLote::Copia || operacao == OperacaoLote::Imprimir) {
        const QString pasta = pedePasta(operacao == OperacaoLote::Copia ? "Pasta das Cópias de Segurança"
                                                                         : "Pasta dos Arquivos PDF");
        if (pasta.isEmpty()) return;
        pedido.pasta = pasta.toStdString();
    }
    pedido.gravaPdf = [](const std::vector<DocumentoImpresso>& documentos, const std::filesystem::path& arquivo) {
        std::error_code ec;
        // A failed PDF write becomes FalhaPdf with the file and error code, thrown into the batch
        // runner.
        if (!ui::GravaPdf(documentos, arquivo.string(), ec)) throw FalhaPdf(arquivo.string(), ec);
    };
    passo_->stop();
    const auto resultados = ExecutaLoteComProgresso(window(), p_, ui_, pedido);
    mostraResumo(operacao, resultados);
    recarrega();
    grade_->setFocus();
}

void JanelaPainel::exportaCsv() {
    QString arquivo = pedeArquivo("Exportar CSV", QDir::home().filePath("painel_declaracoes.csv"));
    if (arquivo.isEmpty()) return;
    // The suffix is added when missing, in any case: "painel" becomes "painel.csv", "DADOS.CSV" is
    // kept.
    if (!arquivo.endsWith(".csv", Qt::CaseInsensitive)) arquivo += ".csv";
    const auto linhas = linhasVisiveis();
    try {
        GravaCsvPainel(arquivo.toStdString(), linhas);
    } catch (const std::exception& e) {
        ui_.mostra(e.what(), Botoes::OkErro, " VELT 2008");
        return;
    }
    ui_.mostra(QString("%1 %2 para o arquivo %3.")
                   .arg(linhas.size())
                   .arg(linhas.size() == 1 ? "declaração exportada" : "declarações exportadas")
                   .arg(QDir::toNativeSeparators(arquivo))
                   .toStdString(),
               Botoes::OkInformacao, " VELT 2008");
}

void JanelaPainel::imprimeLista() {
    // Prints today's date; the timer is stopped during the preview and restarted afterwards only
    // if podeAtualizar allows it.
    const auto documento = DocumentoListaPainel(linhasVisiveis(), QDate::currentDate().toString("dd/MM/yyyy").toStdString());
    passo_->stop();
    MostraPreviaImpressao(window(), p_, ui_, {documento}, "Não existe impressora instalada.");
    if (podeAtualizar()) passo_->start();
}

bool JanelaPainel::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Enter or Return without modifiers on the grid opens the declaration instead of moving the
    // cursor.
    if (objeto == grade_ && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
        tecla->modifiers() == Qt::NoModifier) {
        abreAtual();
        return true;
    }
    // Esc is taken only while a filter is set; otherwise it goes on to the normal handling.
    if (tecla->key() == Qt::Key_Escape && (!texto_->text().isEmpty() || estado_->currentIndex() != 0)) {
        // Esc clears the filters; the focus goes to the list
        texto_->clear();
        estado_->setCurrentIndex(0);
        grade_->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void JanelaPainel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Resumes a paused verification when the panel shows again with rows still pending.
    if (podeAtualizar() && feitas_ < pendentes_.size()) passo_->start();
}

void JanelaPainel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The same resume when the widget becomes enabled again.
    if (e->type() == QEvent::EnabledChange && podeAtualizar() && feitas_ < pendentes_.size()) passo_->start();
}

// The verification pauses on any of these: stopped by the user, hidden, disabled, a modal widget
// active, or a declaration open in the program.
bool JanelaPainel::podeAtualizar() const {
    return !interrompida_ && isVisible() && isEnabled() && !QApplication::activeModalWidget() &&
           !p_.DeclaracaoAberta.aberta();
}

// Unlike podeAtualizar, a pause for a modal or hidden window still counts as running, so the
// progress strip stays up.
bool JanelaPainel::atualizando() const { return !interrompida_ && feitas_ < pendentes_.size(); }

// Queues the stale declarations not tried since the last reload; ultimaLeitura_ starts now, so the
// first model reread comes a second into the run or at its end.
void JanelaPainel::iniciaAtualizacao() {
    pendentes_.clear();
    for (auto d : DeclaracoesDesatualizadas(modelo_->linhas()))
        if (!tentadas_.contains(d)) pendentes_.push_back(d);
    feitas_ = 0;
    ultimaLeitura_ = QDateTime::currentMSecsSinceEpoch();
    mostraAndamento();
    if (!pendentes_.empty() && podeAtualizar()) passo_->start();
}

void JanelaPainel::passoAtualizacao() {
    // Each tick handles one declaration and re-arms the timer, so the event loop runs between
    // declarations.
    if (!podeAtualizar() || feitas_ >= pendentes_.size()) return;
    const std::int64_t declaracao = pendentes_[feitas_++];
    // Marked as tried before the attempt, so a failure is not retried until recarrega clears the
    // set.
    tentadas_.insert(declaracao);
    // a declaration that cannot be verified keeps its state and is not tried again before the
    // next reload; the failure is told under the list
    try {
        AtualizaDeclaracaoPainel(p_, *silenciosa_, declaracao);
    } catch (const std::exception& e) {
        const LinhaPainel* l = modelo_->linhaDaDeclaracao(declaracao);
        // The failure text starts with the CNPJ while the row is still known.
        falhas_ << (l ? q(l->cnpj) + ": " : QString()) + QString::fromUtf8(e.what());
    }
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    // Rows are reread at most once per kIntervaloLeitura milliseconds, and always after the last
    // step; if steps end 0.3 s, 0.7 s and 1.1 s after the last read, only the third rereads.
    if (feitas_ >= pendentes_.size() || agora - ultimaLeitura_ >= kIntervaloLeitura) {
        modelo_->atualizaLinhas(LinhasPainel(p_));
        ultimaLeitura_ = QDateTime::currentMSecsSinceEpoch();
        mostraContagem();
    }
    mostraAndamento();
    if (feitas_ < pendentes_.size()) passo_->start();
}

// Stops until the next recarrega resets interrompida_; the rows are reread so states verified so
// far show.
void JanelaPainel::interrompeAtualizacao() {
    interrompida_ = true;
    passo_->stop();
    modelo_->atualizaLinhas(LinhasPainel(p_));
    mostraAndamento();
    grade_->setFocus();
}

// After the run the strip stays up while there are failures, showing only the text; e.g. two read
// "2 declarações não puderam ser verificadas: A; B", with one per line in the tooltip.
void JanelaPainel::mostraAndamento() {
    const bool ativo = atualizando();
    // Focus leaves the stop button before it is hidden.
    if (!ativo && interromper_->hasFocus()) grade_->setFocus();
    faixa_->setVisible(ativo || !falhas_.isEmpty());
    barra_->setVisible(ativo);
    interromper_->setVisible(ativo);
    andamento_->setWordWrap(!ativo);  // the failures' text may be long; the progress line is short
    if (!ativo) {
        const QString t = QString("%1 não %2 ser %3: %4")
                              .arg(falhas_.size() == 1 ? "Uma declaração" : QString::number(falhas_.size()) + " declarações")
                              .arg(falhas_.size() == 1 ? "pôde" : "puderam")
                              .arg(falhas_.size() == 1 ? "verificada" : "verificadas")
                              .arg(falhas_.join("; "));
        andamento_->setText(falhas_.isEmpty() ? QString() : t);
        andamento_->setToolTip(falhas_.join("\n"));
        return;
    }
    const int total = static_cast<int>(pendentes_.size());
    barra_->setRange(0, total);
    barra_->setValue(static_cast<int>(feitas_));
    // feitas_ + 1 names the declaration being worked on, e.g. "1 de 4" before the first step.
    const QString t = QString("Verificando as declarações: %1 de %2").arg(feitas_ + 1).arg(total);
    andamento_->setText(t);
    barra_->setAccessibleDescription(t);
}

}  // namespace velt::ui
