#pragma once
// frmEscala: the small window of "Verificar &Pendências". Its timer runs the
// verification 200 ms after it shows, with its frame caption and progress bar
// following the phases; it closes itself at the end.
#include "verify/verificacao.hpp"

#include <QDialog>

class QGroupBox;
class QProgressBar;

namespace velt {
struct Programa;
}

namespace velt::ui {

class JanelaEscala : public QDialog, public ChamadorVerificacao {
    Q_OBJECT
public:
    JanelaEscala(Programa& programa, QWidget* pai = nullptr);

    // The driver's answer: the number of items, -1 without the declaration's row
    // (nullopt-like -2 before the run).
    int resultado() const { return resultado_; }

    void ProEscala(int valor) override;
    void LegendaFase(const std::string& texto) override;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override {}  // no closing by Esc while it runs

private:
    void executa();

    Programa& p_;
    QGroupBox* fraAvisos_;
    QProgressBar* proEscala_;
    int resultado_ = -2;
    bool iniciada_ = false;
};

}  // namespace velt::ui
