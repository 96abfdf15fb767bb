#pragma once
// frmDadPJ, form 02: the company's registration data, bound to the open
// declaration's DECLARACAO row; the legal-nature tree; the address state that
// enables and reloads the municipality list.
#include "forms/janela_cadastro.hpp"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velt::ui {

class JanelaDadosPJ : public JanelaCadastro {
    Q_OBJECT
public:
    JanelaDadosPJ(Programa& p, const std::string& titulo, QWidget* pai = nullptr);

    QTreeWidget* arvoreNaturezas() const { return arvore_; }

protected:
    void aposSair(const CampoCadastro& campo, const ResultadoCampo& r) override;
    void carregaExtras() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostraArvore();
    void escolheNatureza(QTreeWidgetItem* item);
    void ufDigitada(const QString& texto);
    void carregaMunicipios(bool habilitada);

    QLineEdit *natureza_, *uf_;
    QLabel* nomeNatureza_;
    QPushButton* botaoNatureza_;
    QTreeWidget* arvore_ = nullptr;
    QComboBox *municipio_, *tipoLogradouro_;
};

}  // namespace velt::ui
