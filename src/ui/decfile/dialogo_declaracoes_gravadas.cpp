/*
 * Lists the declaration files found in one folder in a multi-selection grid and hands each chosen
 * row to the caller's action. The drive combo sets that folder: the program's drive maps to its
 * delivery folder, any other drive to its root. Each drive change or finished folder edit refills
 * the grid through preenche. ok passes the chosen rows to `acao_` one at a time and marks rows
 * that were transmitted. If the first fill finds nothing, a message is shown after the window
 * appears and the list closes.
 */
#include "decfile/dialogo_declaracoes_gravadas.hpp"

#include "comum/controles.hpp"
#include "decfile/destino.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/formato_br.hpp"
#include "base/interacao.hpp"
#include "store/mensagens.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace velt::ui {

DialogoDeclaracoesGravadas::DialogoDeclaracoesGravadas(Programa& p, Interacao& ui, ModoListaGravadas modo, Acao acao,
                                                       QWidget* pai)
    : DialogoPrograma(p, ui, "frmMostraDclaGerada", pai), modo_(modo), acao_(std::move(acao)) {
    // The title, the instruction and the certificate box's visibility all depend on the mode.
    const ApresentacaoListaGravadas a = ApresentacaoDoModo(modo);
    setWindowTitle(q(a.titulo));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(q(a.instrucao), this));

    auto* h1 = new QHBoxLayout;
    unidade_ = new QComboBox(this);
    unidade_->setObjectName("drvUnidade");
    unidade_->setAccessibleName("Unidade");
    const auto unidades = ListaUnidades(p_.CaminhoPrograma);
    // Each entry carries its root path as data, which the change handler reads back.
    for (const auto& u : unidades) unidade_->addItem(q(u.rotulo), q(u.raiz.string()));
    // The last entry is taken as the program's drive, here and in the change handler. The index is
    // set before the handler is connected, so no refill fires; the call to preenche below does the
    // first fill.
    unidade_->setCurrentIndex(unidade_->count() - 1);
    pasta_ = new QLineEdit(q((p_.CaminhoPrograma / kPastaDeclaracoesGravadas).string()), this);
    pasta_->setObjectName("dirPasta");
    pasta_->setAccessibleName("Pasta");
    h1->addWidget(unidade_);
    h1->addWidget(pasta_, 1);
    v->addLayout(h1);

    grade_ = NovaGradeLinhas(this, "grdGravadas", QString::fromUtf8("Declarações gravadas"),
                             {"CNPJ", "Nome Empresarial", "Tipo", "Ano", "Evento", "Recibo"},
                             QAbstractItemView::MultiSelection, {720, 240});
    v->addWidget(grade_);

    certificacao_ = new QCheckBox(QString::fromUtf8("Transmitir Utilizando Certificação Digital"), this);
    certificacao_->setObjectName("chkCertificacao");
    certificacao_->setAccessibleName(certificacao_->text());
    certificacao_->setChecked(false);
    certificacao_->setVisible(a.certificacaoVisivel);
    v->addWidget(certificacao_);

    LinhaBotoes botao(v, this);
    ok_ = botao("&Ok", "cmdOk");
    todas_ = botao("&Todas", "cmdTodas");
    cancelar_ = botao("&Cancelar", "cmdCancelar");

    connect(unidade_, &QComboBox::currentIndexChanged, this, [this] {
        const std::string raiz = unidade_->currentData().toString().toStdString();
        const bool programa = unidade_->currentIndex() == unidade_->count() - 1;
        // The program's drive shows its delivery folder; any other drive shows its root path.
        pasta_->setText(q(programa ? (p_.CaminhoPrograma / kPastaDeclaracoesGravadas).string() : raiz));
        preenche();
    });
    connect(pasta_, &QLineEdit::editingFinished, this, &DialogoDeclaracoesGravadas::preenche);
    connect(ok_, &QPushButton::clicked, this, &DialogoDeclaracoesGravadas::ok);
    connect(todas_, &QPushButton::clicked, this, &DialogoDeclaracoesGravadas::todas);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    preenche();
    // nothing written: the message, and the list closes
    aposMostrar([this] { return linhas_.empty(); },
                [this] {
                    p_.mensagens->ExibeMensagem(msg::DeclaracaoGravadaNaoEncontrada, Botoes::OkErro);
                    reject();
                });
}

void DialogoDeclaracoesGravadas::preenche() {
    // Replaces the rows entirely; rows marked by an earlier ok are read again from disk.
    linhas_ = ListaDeclaracoesGravadas(pasta_->text().toStdString(), p_.AnoExercicio);
    grade_->clearContents();
    grade_->setRowCount(static_cast<int>(linhas_.size()));
    for (size_t i = 0; i < linhas_.size(); ++i) {
        const auto& d = linhas_[i];
        // A situacao of "0" shows the calendar year; any other value shows the exercise year.
        const std::string ano = d.situacao == "0" ? p_.AnoCalendario : p_.AnoExercicio;
        const std::vector<std::string> cel{FormataTexto(d.cnpj, "@@.@@@.@@@/@@@@-@@"), d.nome,
                                           d.retificadora == "0" ? "Original" : "Retificadora", ano,
                                           std::to_string(d.evento), d.temRecibo ? "Sim" : "Não"};
        // The six cells follow the six headers. Column 5 is "Recibo", which ok updates after a
        // transmission.
        for (int c = 0; c < 6; ++c)
            grade_->setItem(static_cast<int>(i), c, new QTableWidgetItem(q(cel[static_cast<size_t>(c)])));
    }
    grade_->resizeColumnsToContents();
    // the first row is the current one, so that "&Ok" takes it with nothing selected
    if (!linhas_.empty()) grade_->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    ok_->setEnabled(!linhas_.empty());
}

void DialogoDeclaracoesGravadas::todas() {
    // A toggle: when every row is selected, all are cleared; otherwise all are selected. With 3 of
    // 5 selected, all 5 become selected.
    if (grade_->selectionModel()->selectedRows().size() == grade_->rowCount()) grade_->clearSelection();
    else grade_->selectAll();
}

void DialogoDeclaracoesGravadas::ok() {
    // A set keeps the rows unique and in grid order.
    std::set<int> escolhidas;
    for (const auto& i : grade_->selectionModel()->selectedRows()) escolhidas.insert(i.row());
    // With no selection, the current row, which preenche sets to row 0, is used.
    if (escolhidas.empty() && grade_->currentRow() >= 0) escolhidas.insert(grade_->currentRow());
    if (escolhidas.empty()) {
        ui_.mostra("Selecione na lista a declaração.", Botoes::OkInformacao, windowTitle().toStdString());
        return;
    }
    // The buttons are disabled during the loop, because processaEventos could otherwise let a
    // second click start another run.
    for (QPushButton* b : {ok_, todas_, cancelar_}) b->setEnabled(false);
    for (int l : escolhidas) {
        DeclaracaoGravada& d = linhas_[static_cast<size_t>(l)];
        // In receipt mode a row without a receipt gets the message and is skipped; the remaining
        // rows are still handled.
        if (modo_ == ModoListaGravadas::Recibo && !d.temRecibo) {
            p_.mensagens->ExibeMensagem(msg::DeclaracaoSemRecibo, Botoes::OkErro);
            continue;
        }
        ui_.processaEventos();
        if (acao_) {
            const bool feita = acao_(d, certificacao_->isChecked());
            // Once set, `transmitida` stays true even if a later action fails.
            d.transmitida = feita || d.transmitida;
            // A transmitted row now has its receipt.
            if (feita && modo_ == ModoListaGravadas::Transmissao) {
                d.temRecibo = true;
                grade_->item(l, 5)->setText("Sim");
            }
        }
        else ui_.mostra(QString::fromUtf8("Esta função ainda não está disponível nesta versão do VELT 2008.").toStdString(),
                        Botoes::OkInformacao, " VELT 2008");
    }
    for (QPushButton* b : {ok_, todas_, cancelar_}) b->setEnabled(true);
}

void DialogoDeclaracoesGravadas::keyPressEvent(QKeyEvent* e) {
    // Escape rejects at once instead of passing through the base class.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace velt::ui
