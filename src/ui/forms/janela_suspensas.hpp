/*
 * Declares form 09's window: a JanelaProcessos whose tipoOuMotivo is the motive list. It overrides
 * the row hooks, the number's filter class and restored value, and the refused-field lookup. It
 * also filters the deposit label's clicks.
 */
#pragma once
// Form 09 (suspended debts): frmExigibilidadeSuspensa.
#include "forms/janela_processos.hpp"

class QCheckBox;

namespace velt::ui {

class JanelaSuspensas : public JanelaProcessos {
    Q_OBJECT
public:
    JanelaSuspensas(Programa& programa, QWidget* pai);
    // A motive chosen in the list.
    void EscolheMotivo(const std::string& motivo);

protected:
    std::string tipoOuMotivo() const override { return CodigoEscolhido(motivo_); }
    std::string classeNumero() const override;
    QString numeroAposFalha() const override;
    CamposLinha leCampos() const override;
    void mostraCampos(const CamposLinha& campos) override;
    void limpaCampos() override;
    QWidget* campoRecusado() const override;
    void aoIniciarEdicao(bool incluindo) override;
    void aoVoltarNavegacao() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // AcertaMotivoSuspensao on the controls; `mudou`: the motive was just changed.
    void acertaMotivo(bool mudou);

    QComboBox* motivo_;
    QCheckBox* deposito_;
    QLabel* rotuloDeposito_;
    QWidget* areaVara_;
    CampoFiltrado *vara_, *municipio_, *uf_;
    QString ufAceita_;
    bool ufFalhou_ = false;
    // The motive at the last acertaMotivo, used as the reference for clearing during inclusion.
    std::string motivoAnterior_;
};

}  // namespace velt::ui
