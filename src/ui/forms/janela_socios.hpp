/*
 * Declares form 06's window: a JanelaLista with six edit fields that implements the four row
 * hooks. cpfAnterior_ holds the document restored when the check refuses a value as the field is
 * left.
 */
#pragma once
// Form 06 (partners): frmSocios.
#include "forms/janela_lista.hpp"

namespace velt::ui {

class CampoFiltrado;
class CampoValor;

class JanelaSocios : public JanelaLista {
    Q_OBJECT
public:
    JanelaSocios(Programa& programa, QWidget* pai);

protected:
    CamposLinha leCampos() const override;
    void mostraCampos(const CamposLinha& campos) override;
    void limpaCampos() override;
    void aoIniciarEdicao(bool incluindo) override;

private:
    CampoFiltrado *cpf_, *nome_;
    CampoValor *percentual_, *lucro_, *rendimentos_, *retido_;
    QString cpfAnterior_;
};

}  // namespace velt::ui
