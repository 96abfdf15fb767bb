#pragma once
// What forms 08 and 09 share: the month list, the amount, the process number
// with its edit format by type or motive, its check as it is left and the value
// it keeps after a refusal.
#include "forms/criticas_listas.hpp"
#include "forms/janela_lista.hpp"

class QComboBox;

namespace velt::ui {

class CampoFiltrado;
class CampoValor;

class JanelaProcessos : public JanelaLista {
    Q_OBJECT
public:
    JanelaProcessos(const std::string& ficha, const char* nomeJanela, const char* nomeValor, const QString& legendaValor,
                    Programa& programa, QWidget* pai);

protected:
    // The type (08) or motive (09) the number follows.
    virtual std::string tipoOuMotivo() const = 0;
    // Class of the number's key filter for the current type or motive.
    virtual std::string classeNumero() const { return "1"; }
    // Value the number gets back after a refusal as it is left.
    virtual QString numeroAposFalha() const { return numeroAceito_; }

    FormatoProcesso formato() const;
    // The number field shows the row's number (punctuated while browsing).
    void mostraNumero(const std::string& numero);
    std::string numeroDaLinha() const;  // the stored number of the row being changed
    QWidget* campoRecusado() const override;
    void aposRecusa(const Recusa& r) override;
    void aoVoltarNavegacao() override;

    QComboBox* mes_;
    CampoValor* valor_;
    CampoFiltrado* numero_;
    QString numeroAceito_;
    bool numeroFalhou_ = false;
};

// A code list: items with their codes as data.
void PreencheCodigos(QComboBox* lista, const std::vector<ItemCodigo>& itens);
// A new code list with its object name, accessible name and items.
QComboBox* NovaListaCodigos(QWidget* dono, const char* nome, const QString& acessivel,
                            const std::vector<ItemCodigo>& itens);
// The code chosen ("" without one) and choosing one by code.
std::string CodigoEscolhido(const QComboBox* lista);
void EscolheCodigo(QComboBox* lista, const std::string& codigo);

}  // namespace velt::ui
