/*
 * Runs the declaration's verification inside a frameless modal progress window and keeps its
 * answer. showEvent schedules executa once, 200 ms after the first show. executa calls
 * VerificaDeclaracao with the window itself as the caller, which receives progress through
 * ProEscala and phase captions through LegendaFase. It then stores the result and accepts the
 * dialog.
 */
#include "verify/janela_escala.hpp"

#include "store/programa.hpp"

#include <QCoreApplication>
#include <QGroupBox>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace velt::ui {

namespace {
// Twips to pixels at 15 twips a pixel: 4800 twips gives 320 pixels, 2775 gives 185.
int pixels(int twips) { return twips / 15; }
}  // namespace

JanelaEscala::JanelaEscala(Programa& programa, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), p_(programa) {
    setObjectName("frmEscala");
    setModal(true);
    setFixedSize(pixels(4800), pixels(2775));
    const QPoint canto(pixels(3000), pixels(2001));
    // Placed at a fixed offset from the parent's top-left corner; without a parent the same offset
    // is taken as screen coordinates.
    move(pai ? pai->mapToGlobal(canto) : canto);
    setCursor(Qt::WaitCursor);

    auto* layout = new QVBoxLayout(this);
    fraAvisos_ = new QGroupBox(this);
    fraAvisos_->setObjectName("FraAvisos");
    fraAvisos_->setTitle(
        QString::fromUtf8(p_.DeclaracaoAberta.In_SituacaoDeclaracao == "0" ? FaseCalculos : FaseVerificacao));
    auto* interno = new QVBoxLayout(fraAvisos_);
    proEscala_ = new QProgressBar(fraAvisos_);
    proEscala_->setObjectName("ProEscala");
    proEscala_->setRange(0, 100);
    proEscala_->setValue(0);
    interno->addStretch();
    interno->addWidget(proEscala_);
    interno->addStretch();
    layout->addWidget(fraAvisos_);
}

void JanelaEscala::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Showing the window again must not start a second verification.
    if (iniciada_) return;
    iniciada_ = true;
    QTimer::singleShot(200, this, &JanelaEscala::executa);
}

void JanelaEscala::executa() {
    resultado_ = VerificaDeclaracao(p_, p_.DeclaracaoAberta, *this);
    accept();
}

void JanelaEscala::ProEscala(int valor) { proEscala_->setValue(valor); }

void JanelaEscala::LegendaFase(const std::string& texto) {
    fraAvisos_->setTitle(QString::fromStdString(texto));
    // processEvents repaints the caption and bar while the verification keeps the GUI thread busy.
    QCoreApplication::processEvents();
}

}  // namespace velt::ui
