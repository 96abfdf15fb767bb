#pragma once
// Form 08 (compensations): frmCompensacoes.
#include "forms/janela_processos.hpp"

namespace velt::ui {

class JanelaCompensacoes : public JanelaProcessos {
    Q_OBJECT
public:
    JanelaCompensacoes(Programa& programa, QWidget* pai);
    // A type chosen with a click or Enter.
    void EscolheTipo(const std::string& tipo);

protected:
    std::string tipoOuMotivo() const override { return tipoEscolhido_; }
    CamposLinha leCampos() const override;
    void mostraCampos(const CamposLinha& campos) override;
    void limpaCampos() override;
    void aoIniciarEdicao(bool incluindo) override;
    void aoVoltarNavegacao() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Sets the number area up for the chosen type (`clique`: chosen in the list just now).
    void configuraTipo(bool clique);

    QComboBox* tipo_;
    QWidget* areaNumero_;
    std::string tipoEscolhido_ = "2", tipoAnterior_ = "2";
};

}  // namespace velt::ui
