/*
 * Shows a backup or restore run while the work executes. The constructor builds the frame of
 * captions, the bar and the cancel button, then schedules the work on the event loop and closes
 * the window with accept once the work returns. While the work runs, it reports through
 * mostraDeclaracao and the Interacao overrides. The display and progress calls pump events, so the
 * window repaints and Cancelar clicks are seen. Messages and the busy state pass on to the base
 * interaction, and cancelling only sets a flag that the work reads through cancelado.
 */
#include "backup/janela_progresso_copia.hpp"
#include "comum/controles.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velt::ui {

JanelaProgressoCopia::JanelaProgressoCopia(bool restaura, Interacao& base,
                                           std::function<void(JanelaProgressoCopia&)> trabalho, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      base_(base),
      trabalho_(std::move(trabalho)) {
    setObjectName("frmUtil_Conf_Backup_Restaura");
    setWindowTitle(" VELT 2008");
    auto* v = new QVBoxLayout(this);
    const QString titulo = QString(restaura ? "Recuperando " : "Gravando ") + "cópia de segurança da declaração";
    auto* quadro = new QGroupBox(titulo, this);
    quadro->setObjectName("fraCopia");
    quadro->setAccessibleName(titulo);
    auto* g = new QGridLayout(quadro);
    g->setHorizontalSpacing(16);  // the captions never touch their values
    barra_ = new QProgressBar(quadro);
    barra_->setObjectName("ProgressBar1");
    // progresso passes atual straight to the bar and ignores total, so the run reports on this 0
    // to 99 scale.
    barra_->setRange(0, 99);
    barra_->setAccessibleName(titulo);
    g->addWidget(barra_, 0, 0, 1, 2);
    int linha = 1;
    // Each tuple holds a caption, the member to fill and its object name: captions go in column 0
    // and values in column 1, on rows 1 to 4 below the bar.
    for (auto [rotulo, valor, nome] : {std::tuple{"Nome Empresarial", &nome_, "lblNome"},
                                       std::tuple{"CNPJ", &cnpj_, "lblCNPJ"},
                                       std::tuple{"Ano-calendário", &ano_, "lblAno"},
                                       std::tuple{"Tipo", &tipo_, "lblTipo"}}) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), quadro), linha, 0);
        *valor = new QLabel(quadro);
        (*valor)->setObjectName(nome);
        (*valor)->setAccessibleName(QString::fromUtf8(rotulo));
        (*valor)->setMinimumWidth(360);
        (*valor)->setWordWrap(true);  // a long company name wraps instead of being cut
        QFont f = (*valor)->font();
        f.setBold(true);
        (*valor)->setFont(f);
        g->addWidget(*valor, linha++, 1);
    }
    v->addWidget(quadro);
    cancelar_ = new QPushButton("&Cancelar", this);
    cancelar_->setObjectName("cmdCancelar");
    cancelar_->setAccessibleName("Cancelar");
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(cancelar_);
    h->addStretch();
    v->addLayout(h);
    connect(cancelar_, &QPushButton::clicked, this, &JanelaProgressoCopia::reject);

    // The wait cursor is restored in the timer lambda once the work has returned.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The delay lets exec show the window before the work starts. Inside the lambda the work holds
    // the event loop except where it pumps events. terminado_ turns any later reject into a real
    // close.
    QTimer::singleShot(200, this, [this] {
        trabalho_(*this);
        terminado_ = true;
        QApplication::restoreOverrideCursor();
        accept();
    });
}

void JanelaProgressoCopia::mostraDeclaracao(const std::string& nome, const std::string& cnpj, const std::string& ano,
                                            const std::string& tipo) {
    // Clearing the flag limits a cancel to the declaration that was showing when it was pressed.
    cancelado_ = false;
    nome_->setText(q(nome));
    cnpj_->setText(q(cnpj));
    ano_->setText(q(ano));
    tipo_->setText(q(tipo));
    AjustaAlturaAoTexto(this);
    barra_->setValue(0);
    // Pumps events so the new texts and the reset bar are painted before the work continues.
    QApplication::processEvents();
}

int JanelaProgressoCopia::exibe(const Mensagem& m) {
    // The arrow cursor is pushed over the wait cursor only for the message, then popped, so the
    // wait cursor returns afterwards.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = base_.exibe(m);
    QApplication::restoreOverrideCursor();
    return r;
}

void JanelaProgressoCopia::progresso(const std::string&, int atual, int) {
    barra_->setValue(atual);
    QApplication::processEvents();
}

void JanelaProgressoCopia::processaEventos() { QApplication::processEvents(); }

void JanelaProgressoCopia::ocupado(bool sim) { base_.ocupado(sim); }

// While the work runs, Cancelar and Escape only raise the flag, and the window stays open until
// the work returns.
void JanelaProgressoCopia::reject() {
    if (terminado_) QDialog::reject();
    else cancelado_ = true;
}

}  // namespace velt::ui
