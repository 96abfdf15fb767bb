#pragma once
// frmResumo: the new profile beside the existing declaration, with "&Abrir",
// "&Incluir" or "A&lterar", and "&Cancelar".

#include <QDialog>

// After the toolkit's headers: moc cannot parse <compare> when it comes first.
#include "lifecycle/confirmacao_nova.hpp"

namespace velt::ui {

// No Q_OBJECT: lambdas do the wiring.
class DialogoResumo : public QDialog {
public:
    DialogoResumo(const DadosResumo& dados, QWidget* pai = nullptr);
    // EscolhaResumo::Abrir, Acao or Cancelar.
    int escolha() const { return escolha_; }

private:
    int escolha_ = EscolhaResumo::Cancelar;
};

}  // namespace velt::ui
