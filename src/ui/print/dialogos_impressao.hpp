#pragma once
// The main window's print commands and frmImprimir_Decla, the choice of
// declarations and folders to print.
#include "comum/dialogo_programa.hpp"
#include "print/impressao_fichas.hpp"
#include "print/selecao_impressao.hpp"
#include "shell/dialogos_menu.hpp"

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace velt::ui {

// "&Declaração...": the selection dialog; from the toolbar's "Imprimir Declaração
// Corrente", the open declaration whole without choosing.
ResultadoDialogo ImprimirDeclaracao(ContextoDialogo& c);
// "F&icha Corrente": the current form of the open declaration.
ResultadoDialogo ImprimirFichaCorrente(ContextoDialogo& c);

class DialogoImprimirDecla : public DialogoPrograma {
    Q_OBJECT
public:
    DialogoImprimirDecla(Programa& p, Interacao& ui, QWidget* pai = nullptr);
    QTableWidget* grade() const { return grade_; }
    QListWidget* pastas() const { return pastas_; }
    QCheckBox* completa() const { return completa_; }
    QPushButton* ok() const { return ok_; }

    // The declarations selected, in the order they were selected.
    std::vector<std::int32_t> selecionadas() const;
    // What "&Ok" would hand to the printing window.
    PedidoImpressao pedido();

protected:
    void reject() override;

private:
    void selecaoMudou();
    void completaMudou(bool marcada);
    void pastasMudaram();
    void todas();
    void aplica(const EstadoSelecaoImpressao& e);
    void imprime();
    std::int32_t declaracaoAtual() const;

    QTableWidget* grade_;
    QListWidget* pastas_;
    QCheckBox* completa_;
    QPushButton *ok_, *todas_, *cancelar_;
    std::vector<int> ordem_;
};

}  // namespace velt::ui
