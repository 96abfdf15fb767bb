#pragma once
// Form 05 (assets abroad): frmBE_RelBensExterior, with the asset-type tree.
#include "forms/janela_lista.hpp"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace velt::ui {

class CampoFiltrado;
class CampoValor;

class JanelaBensExterior : public JanelaLista {
    Q_OBJECT
public:
    JanelaBensExterior(Programa& programa, QWidget* pai);
    // "...": fills the tree the first time, shows it and gives it the focus.
    void AbreArvore();
    QTreeWidget* arvore() const { return arvore_; }

protected:
    CamposLinha leCampos() const override;
    void mostraCampos(const CamposLinha& campos) override;
    void limpaCampos() override;
    void aoIniciarEdicao(bool incluindo) override;
    void aoVoltarNavegacao() override;
    void atualizaTotais() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void escolhe(QTreeWidgetItem* item);
    void mostraTipo(const std::string& descricao);

    CampoFiltrado *tipo_, *descricao_;
    QPushButton* botaoTipo_;
    QLabel* rotuloTipo_;
    QTreeWidget* arvore_;
    QComboBox* pais_;
    CampoValor *anterior_, *atual_;
    QLabel *totalAnterior_, *totalAtual_;
    QString tipoValido_;
};

}  // namespace velt::ui
