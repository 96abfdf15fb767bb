/*
 * Builds the dialogs that list the stored declarations, open one of them, and delete a chosen set
 * after asking about each in turn. DialogoListaDeclaracoes lays out an instruction and a grid that
 * PreencheListaDeclaracoes fills, storing each row's declaration key in Qt::UserRole of every
 * cell; DialogoAbrir and DialogoExcluir then add their buttons under it through linhaBotoes.
 * DialogoExcluir records the rows in the order the user picked them, maps them back to list
 * entries by key, and hands them to the file-local confirmation dialog, which steps through them
 * with ConfirmacaoExclusao. After a confirmation the grid is refilled from the store, so deleted
 * rows disappear.
 */
#include "lifecycle/dialogos_declaracoes.hpp"

#include "comum/controles.hpp"
#include "lifecycle/abertura.hpp"
#include "lifecycle/exclusao.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "store/programa.hpp"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velt::ui {

namespace {

// The buttons of these dialogs: centred, of one least width.
LinhaBotoes linhaCentrada(QBoxLayout* v, QWidget* dono) {
    return LinhaBotoes(v, dono, LinhaBotoes::Disposicao::Centro, 95);
}

// Room the window manager takes beside a title: icon, minimise, maximise and close buttons.
constexpr int kFolgaTitulo = 160;

// frmConfirmaExclusao: one declaration at a time.
class DialogoConfirmaExclusao : public QDialog {
public:
    // The lines are taken by value and moved into ConfirmacaoExclusao together with the program's
    // open declaration. Todas and Cancelar appear only when conf_.varias() holds. The constructor
    // ends with mostra(), so the first declaration is already shown before exec.
    DialogoConfirmaExclusao(Programa& p, std::vector<LinhaLista> linhas, QWidget* pai)
        : QDialog(pai, kMolduraDialogo), conf_(p, std::move(linhas), p.DeclaracaoAberta) {
        setObjectName("frmConfirmaExclusao");
        setWindowTitle("Excluir Declaração");
        auto* v = new QVBoxLayout(this);
        quadro_ = new QGroupBox("Excluir declaração", this);
        auto* g = new QVBoxLayout(quadro_);
        // Each pair binds a caption to the member pointer that receives its value label, so one
        // loop builds the four caption/value rows and nome_, cnpj_, ano_ and tipo_ are all set
        // before the lines below use them.
        for (auto [rotulo, valor] : {std::pair{"Nome Empresarial", &nome_}, std::pair{"CNPJ", &cnpj_},
                                     std::pair{"Ano-calendário", &ano_}, std::pair{"Tipo", &tipo_}}) {
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), quadro_));
            *valor = new QLabel(quadro_);
            Negrito(*valor);
            g->addWidget(*valor);
        }
        // a long company name wraps instead of stretching the window past the screen or being cut
        nome_->setObjectName("lblNome");
        nome_->setWordWrap(true);
        // About 55 average characters of width before the name starts wrapping.
        nome_->setMinimumWidth(fontMetrics().averageCharWidth() * 55);
        pergunta_ = new QLabel("Confirma exclusão?", quadro_);
        g->addWidget(pergunta_);
        barra_ = new QProgressBar(quadro_);
        barra_->hide();
        g->addWidget(barra_);
        v->addWidget(quadro_);
        LinhaBotoes botao = linhaCentrada(v, this);
        sim_ = botao("&Sim", "cmdSim");
        nao_ = botao("&Não", "cmdNao");
        todas_ = botao("&Todas", "cmdTodas");
        cancelar_ = botao("&Cancelar", "cmdCancelar");
        todas_->setVisible(conf_.varias());
        cancelar_->setVisible(conf_.varias());
        // Wide enough for the whole title beside the title bar's icon and buttons.
        setMinimumWidth(std::max(sizeHint().width(), fontMetrics().horizontalAdvance(windowTitle()) + kFolgaTitulo));
        sim_->setDefault(true);
        // Sim and Todas share executa; the flag decides whether ConfirmacaoExclusao deletes only
        // the current declaration or every remaining one.
        connect(sim_, &QPushButton::clicked, this, [this] { executa(false); });
        connect(todas_, &QPushButton::clicked, this, [this] { executa(true); });
        // Não skips the current declaration, and mostra() either shows the next one or closes the
        // dialog when none are left.
        connect(nao_, &QPushButton::clicked, this, [this] {
            conf_.Nao();
            mostra();
        });
        // Cancelar ends the run through conf_.Cancelar() and closes with accept, the same result
        // as a finished run.
        connect(cancelar_, &QPushButton::clicked, this, [this] {
            conf_.Cancelar();
            accept();
        });
        mostra();
    }

private:
    // Closes the dialog once ConfirmacaoExclusao reports nothing left; otherwise shows the current
    // declaration's trimmed name, CNPJ, year and kind, and AjustaAlturaAoTexto refits the height
    // to a name that may now wrap over more lines.
    void mostra() {
        if (conf_.terminada()) {
            accept();
            return;
        }
        const LinhaLista& l = conf_.atual();
        nome_->setText(q(apara(l.nome)));
        cnpj_->setText(q(l.cnpj));
        ano_->setText(q(l.ano));
        tipo_->setText(q(l.tipo));
        AjustaAlturaAoTexto(this);
    }
    void executa(bool todas) {
        // Every button is disabled first because the progress callback below calls processEvents,
        // which would otherwise let a second click start another delete mid-run.
        for (auto* b : {sim_, nao_, todas_, cancelar_}) b->setEnabled(false);
        barra_->show();
        quadro_->setTitle("Excluindo declaração");
        pergunta_->setText("Aguarde...");
        auto progresso = [this](int v) {
            barra_->setValue(v);
            // Repaints the bar during a long delete; this also delivers queued input, which is why
            // the buttons were disabled.
            QApplication::processEvents();
        };
        try {
            todas ? conf_.Todas(progresso) : conf_.Sim(progresso);
        } catch (const std::exception&) {
            accept();  // an error ends the confirmation quietly
            return;
        }
        // Restores the question state and re-enables the buttons, then mostra() shows the next
        // declaration or closes when none are left.
        barra_->hide();
        quadro_->setTitle("Excluir declaração");
        pergunta_->setText("Confirma exclusão ?");
        for (auto* b : {sim_, nao_, todas_, cancelar_}) b->setEnabled(true);
        mostra();
    }

    // Holds the list and the position in it; every button handler and mostra() go through it.
    ConfirmacaoExclusao conf_;
    QGroupBox* quadro_;
    QLabel *nome_, *cnpj_, *ano_, *tipo_, *pergunta_;
    QProgressBar* barra_;
    QPushButton *sim_, *nao_, *todas_, *cancelar_;
};
}  // namespace

// Rebuilds every row from ListaDeclaracoes. Each of the six cells carries the declaration key in
// Qt::UserRole, so whichever column a handler reads (item(r, 0) below) yields the same key.
// clearContents drops the old items before the new row count is set.
void PreencheListaDeclaracoes(QTableWidget* grade, Programa& p) {
    const auto lista = ListaDeclaracoes(p);
    grade->clearContents();
    grade->setRowCount(static_cast<int>(lista.size()));
    for (size_t i = 0; i < lista.size(); ++i)
        for (int c = 0; c < 6; ++c) {
            auto* it = new QTableWidgetItem(q(lista[i].colunas[static_cast<size_t>(c)]));
            it->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(lista[i].declaracao));
            grade->setItem(static_cast<int>(i), c, it);
        }
    grade->resizeColumnsToContents();
}

// The grid is filled here, so subclass constructors can test rowCount and select rows as soon as
// this constructor returns.
DialogoListaDeclaracoes::DialogoListaDeclaracoes(Programa& p, QWidget* pai, const char* nome, const char* titulo,
                                                 const char* instrucao, const char* nomeGrade,
                                                 QAbstractItemView::SelectionMode modo)
    : QDialog(pai, kMolduraDialogo), p_(p) {
    setObjectName(nome);
    setWindowTitle(titulo);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(instrucao, this));
    grade_ = NovaGradeLinhas(this, nomeGrade, QString::fromUtf8("Declarações"), ListaQString(kCabecalhosLista), modo,
                             {720, 260});
    v->addWidget(grade_);
    PreencheListaDeclaracoes(grade_, p_);
}

LinhaBotoes DialogoListaDeclaracoes::linhaBotoes() {
    // The cast holds because the base constructor installed a QVBoxLayout as this dialog's layout;
    // the buttons therefore land under the grid.
    return linhaCentrada(static_cast<QBoxLayout*>(layout()), this);
}

DialogoAbrir::DialogoAbrir(Programa& p, QWidget* pai)
    : DialogoListaDeclaracoes(p, pai, "frmAbrir_Decla", "Abrir Declaração", "Selecionar a declaração a ser aberta:",
                              "grdAbrir", QAbstractItemView::SingleSelection) {
    LinhaBotoes botao = linhaBotoes();
    auto* ok = botao("&Ok", "cmdOk");
    auto* cancelar = botao("&Cancelar", "cmdCancelar");
    botao("&Ajuda", "cmdAjuda");
    ok->setDefault(true);
    // Selecting the first row lets Ok or Enter open it at once; with an empty list nothing is
    // selected and escolhe returns without acting.
    if (grade_->rowCount() > 0) grade_->selectRow(0);
    connect(ok, &QPushButton::clicked, this, &DialogoAbrir::escolhe);
    // A double-click takes the same path as Ok.
    connect(grade_, &QTableWidget::cellDoubleClicked, this, [this] { escolhe(); });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        // The caller reads this through escolhida() after exec.
        escolhida_ = false;
        reject();
    });
    grade_->setFocus();
}

// Reads the key from the current row's first cell and asks AbreDeclaracao to open it into the
// program's open declaration; the dialog closes only when that reports success, so after a failed
// open the user can pick another.
void DialogoAbrir::escolhe() {
    const int linha = grade_->currentRow();
    if (linha < 0) return;
    escolhida_ = AbreDeclaracao(*p_.banco, grade_->item(linha, 0)->data(Qt::UserRole).toLongLong(), p_.DeclaracaoAberta);
    if (escolhida_) accept();
}

// MultiSelection makes each click toggle a row without modifier keys.
DialogoExcluir::DialogoExcluir(Programa& p, QWidget* pai)
    : DialogoListaDeclaracoes(p, pai, "frmExcluir_Decla", "Excluir Declaração",
                              "Selecionar as declarações a serem excluídas:", "grdExcluir",
                              QAbstractItemView::MultiSelection) {
    LinhaBotoes botao = linhaBotoes();
    ok_ = botao("&Ok", "cmdOk");
    auto* todas = botao("&Todas", "cmdTodas");
    cancelar_ = botao("&Cancelar", "cmdCancelar");
    botao("&Ajuda", "cmdAjuda");
    connect(grade_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &DialogoExcluir::selecaoMudou);
    connect(todas, &QPushButton::clicked, this, [this] {
        // Todas toggles: with 3 rows and 3 entries in ordem_ it clears the selection; with 2
        // entries it selects all.
        if (static_cast<int>(ordem_.size()) == grade_->rowCount()) grade_->clearSelection();
        else grade_->selectAll();
    });
    connect(ok_, &QPushButton::clicked, this, &DialogoExcluir::confirma);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Run once so the buttons start in the empty state: Ok disabled and Cancelar the default.
    selecaoMudou();
}

// AcompanhaOrdemSelecao brings ordem_ up to date from the selection model; Ok is enabled and
// default only when something is picked, otherwise Enter goes to Cancelar.
void DialogoExcluir::selecaoMudou() {
    AcompanhaOrdemSelecao(ordem_, grade_->selectionModel());
    ok_->setEnabled(!ordem_.empty());
    ok_->setDefault(!ordem_.empty());
    cancelar_->setDefault(ordem_.empty());
}

void DialogoExcluir::confirma() {
    // The list is read again and each picked row's key matched against it, so the confirmation
    // gets full LinhaLista entries in picking order; a key absent from the fresh list contributes
    // nothing.
    const auto lista = ListaDeclaracoes(p_);
    std::vector<LinhaLista> selecionadas;
    for (int r : ordem_) {
        const auto chave = grade_->item(r, 0)->data(Qt::UserRole).toLongLong();
        for (const auto& l : lista)
            if (l.declaracao == chave) selecionadas.push_back(l);
    }
    DialogoConfirmaExclusao c(p_, selecionadas, this);
    if (!selecionadas.empty()) c.exec();
    // ordem_ holds row numbers of the old grid, so it is emptied before the grid is refilled.
    ordem_.clear();
    PreencheListaDeclaracoes(grade_, p_);
    grade_->clearSelection();
    selecaoMudou();
    // With nothing left to delete the dialog closes itself; otherwise focus returns to the list.
    if (grade_->rowCount() == 0) accept();
    else grade_->setFocus();
}

}  // namespace velt::ui
