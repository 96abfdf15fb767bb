#pragma once
// "Comparar Declarações": two declarations of one company (the second from the
// program or from a .DEC or .txt file) compared form by form, with the Simples
// due per month on each side. The comparison itself is the core's.
#include "comum/dialogo_programa.hpp"
#include "shell/dialogos_menu.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

namespace velt {
struct ComparacaoDeclaracoes;
}  // namespace velt

namespace velt::ui {

class DialogoComparar : public DialogoPrograma {
public:
    DialogoComparar(Programa& p, Interacao& interacao, QWidget* pai = nullptr);

    // Compares the chosen declarations; false (after the message) when it cannot.
    bool compara();
    void mostra(const ComparacaoDeclaracoes& c);

private:
    void primeiraMudou();
    void procura();
    void origemMudou();

    QComboBox *primeira_, *segunda_;
    QRadioButton *doPrograma_, *doArquivo_;
    QLineEdit* arquivo_;
    QWidget* procurar_;
    QLabel *resultado_, *tituloSimples_;
    QTreeWidget* diferencas_;
    QTableWidget* simples_;
};

// The dialog of the menu command.
ResultadoDialogo CompararDeclaracoes(ContextoDialogo& c);

}  // namespace velt::ui
