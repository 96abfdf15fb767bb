#include "lifecycle/dialogos_declaracoes.hpp"

#include "comum/controles.hpp"
#include "lifecycle/abertura.hpp"
#include "lifecycle/exclusao.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "store/programa.hpp"

#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velt::ui {

namespace {

QTableWidget* novaGrade(QWidget* pai, const char* nome) {
    auto* g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setAccessibleName(QString::fromUtf8("Declarações"));
    g->setColumnCount(6);
    QStringList cab;
    for (const char* c : kCabecalhosLista) cab << QString::fromUtf8(c);
    g->setHorizontalHeaderLabels(cab);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setMinimumSize(720, 260);
    return g;
}

QPushButton* botao(QHBoxLayout* l, QWidget* pai, const char* texto, const char* nome) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(nome);
    b->setMinimumWidth(95);
    l->addWidget(b);
    return b;
}

// Room the window manager takes beside a title: icon, minimise, maximise and close buttons.
constexpr int kFolgaTitulo = 160;

// frmConfirmaExclusao: one declaration at a time.
class DialogoConfirmaExclusao : public QDialog {
public:
    DialogoConfirmaExclusao(Programa& p, std::vector<LinhaLista> linhas, QWidget* pai)
        : QDialog(pai, kMolduraDialogo), conf_(p, std::move(linhas)) {
        setObjectName("frmConfirmaExclusao");
        setWindowTitle("Excluir Declaração");
        auto* v = new QVBoxLayout(this);
        quadro_ = new QGroupBox("Excluir declaração", this);
        auto* g = new QVBoxLayout(quadro_);
        for (auto [rotulo, valor] : {std::pair{"Nome Empresarial", &nome_}, std::pair{"CNPJ", &cnpj_},
                                     std::pair{"Ano-calendário", &ano_}, std::pair{"Tipo", &tipo_}}) {
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), quadro_));
            *valor = new QLabel(quadro_);
            QFont f = (*valor)->font();
            f.setBold(true);
            (*valor)->setFont(f);
            g->addWidget(*valor);
        }
        pergunta_ = new QLabel("Confirma exclusão?", quadro_);
        g->addWidget(pergunta_);
        barra_ = new QProgressBar(quadro_);
        barra_->hide();
        g->addWidget(barra_);
        v->addWidget(quadro_);
        auto* h = new QHBoxLayout;
        h->addStretch();
        sim_ = botao(h, this, "&Sim", "cmdSim");
        nao_ = botao(h, this, "&Não", "cmdNao");
        todas_ = botao(h, this, "&Todas", "cmdTodas");
        cancelar_ = botao(h, this, "&Cancelar", "cmdCancelar");
        h->addStretch();
        v->addLayout(h);
        todas_->setVisible(conf_.varias());
        cancelar_->setVisible(conf_.varias());
        // Wide enough for the whole title beside the title bar's icon and buttons.
        setMinimumWidth(std::max(sizeHint().width(), fontMetrics().horizontalAdvance(windowTitle()) + kFolgaTitulo));
        sim_->setDefault(true);
        connect(sim_, &QPushButton::clicked, this, [this] { executa(false); });
        connect(todas_, &QPushButton::clicked, this, [this] { executa(true); });
        connect(nao_, &QPushButton::clicked, this, [this] {
            conf_.Nao();
            mostra();
        });
        connect(cancelar_, &QPushButton::clicked, this, [this] {
            conf_.Cancelar();
            accept();
        });
        mostra();
    }

private:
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
    }
    void executa(bool todas) {
        for (auto* b : {sim_, nao_, todas_, cancelar_}) b->setEnabled(false);
        barra_->show();
        quadro_->setTitle("Excluindo declaração");
        pergunta_->setText("Aguarde...");
        auto progresso = [this](int v) {
            barra_->setValue(v);
            QApplication::processEvents();
        };
        try {
            todas ? conf_.Todas(progresso) : conf_.Sim(progresso);
        } catch (const std::exception&) {
            accept();  // an error ends the confirmation quietly
            return;
        }
        barra_->hide();
        quadro_->setTitle("Excluir declaração");
        pergunta_->setText("Confirma exclusão ?");
        for (auto* b : {sim_, nao_, todas_, cancelar_}) b->setEnabled(true);
        mostra();
    }

    ConfirmacaoExclusao conf_;
    QGroupBox* quadro_;
    QLabel *nome_, *cnpj_, *ano_, *tipo_, *pergunta_;
    QProgressBar* barra_;
    QPushButton *sim_, *nao_, *todas_, *cancelar_;
};
}  // namespace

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

DialogoAbrir::DialogoAbrir(Programa& p, QWidget* pai) : QDialog(pai, kMolduraDialogo), p_(p) {
    setObjectName("frmAbrir_Decla");
    setWindowTitle("Abrir Declaração");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel("Selecionar a declaração a ser aberta:", this));
    grade_ = novaGrade(this, "grdAbrir");
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(grade_);
    auto* h = new QHBoxLayout;
    h->addStretch();
    auto* ok = botao(h, this, "&Ok", "cmdOk");
    auto* cancelar = botao(h, this, "&Cancelar", "cmdCancelar");
    botao(h, this, "&Ajuda", "cmdAjuda");
    h->addStretch();
    v->addLayout(h);
    ok->setDefault(true);
    PreencheListaDeclaracoes(grade_, p_);
    if (grade_->rowCount() > 0) grade_->selectRow(0);
    connect(ok, &QPushButton::clicked, this, &DialogoAbrir::escolhe);
    connect(grade_, &QTableWidget::cellDoubleClicked, this, [this] { escolhe(); });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        escolhida_ = false;
        reject();
    });
    grade_->setFocus();
}

void DialogoAbrir::escolhe() {
    const int linha = grade_->currentRow();
    if (linha < 0) return;
    escolhida_ = AbreDeclaracao(p_, grade_->item(linha, 0)->data(Qt::UserRole).toLongLong());
    if (escolhida_) accept();
}

DialogoExcluir::DialogoExcluir(Programa& p, QWidget* pai) : QDialog(pai, kMolduraDialogo), p_(p) {
    setObjectName("frmExcluir_Decla");
    setWindowTitle("Excluir Declaração");
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel("Selecionar as declarações a serem excluídas:", this));
    grade_ = novaGrade(this, "grdExcluir");
    grade_->setSelectionMode(QAbstractItemView::MultiSelection);
    v->addWidget(grade_);
    auto* h = new QHBoxLayout;
    h->addStretch();
    ok_ = botao(h, this, "&Ok", "cmdOk");
    auto* todas = botao(h, this, "&Todas", "cmdTodas");
    cancelar_ = botao(h, this, "&Cancelar", "cmdCancelar");
    botao(h, this, "&Ajuda", "cmdAjuda");
    h->addStretch();
    v->addLayout(h);
    PreencheListaDeclaracoes(grade_, p_);
    connect(grade_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &DialogoExcluir::selecaoMudou);
    connect(todas, &QPushButton::clicked, this, [this] {
        if (static_cast<int>(ordem_.size()) == grade_->rowCount()) grade_->clearSelection();
        else grade_->selectAll();
    });
    connect(ok_, &QPushButton::clicked, this, &DialogoExcluir::confirma);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    selecaoMudou();
}

void DialogoExcluir::selecaoMudou() {
    std::vector<int> agora;
    for (const auto& i : grade_->selectionModel()->selectedRows()) agora.push_back(i.row());
    std::erase_if(ordem_, [&](int r) { return std::find(agora.begin(), agora.end(), r) == agora.end(); });
    std::sort(agora.begin(), agora.end());
    for (int r : agora)
        if (std::find(ordem_.begin(), ordem_.end(), r) == ordem_.end()) ordem_.push_back(r);
    ok_->setEnabled(!ordem_.empty());
    ok_->setDefault(!ordem_.empty());
    cancelar_->setDefault(ordem_.empty());
}

void DialogoExcluir::confirma() {
    const auto lista = ListaDeclaracoes(p_);
    std::vector<LinhaLista> selecionadas;
    for (int r : ordem_) {
        const auto chave = grade_->item(r, 0)->data(Qt::UserRole).toLongLong();
        for (const auto& l : lista)
            if (l.declaracao == chave) selecionadas.push_back(l);
    }
    DialogoConfirmaExclusao c(p_, selecionadas, this);
    if (!selecionadas.empty()) c.exec();
    ordem_.clear();
    PreencheListaDeclaracoes(grade_, p_);
    grade_->clearSelection();
    selecaoMudou();
    if (grade_->rowCount() == 0) accept();
    else grade_->setFocus();
}

}  // namespace velt::ui
