#pragma once
// frmAbrir_Decla, frmExcluir_Decla and frmConfirmaExclusao: the list of settled
// declarations, opening one, and deleting several after a confirmation each.
#include "comum/controles.hpp"

#include <QDialog>

#include <cstdint>
#include <vector>

class QTableWidget;
class QPushButton;

namespace velt {
struct Programa;
}

namespace velt::ui {

// Fills a grid with the declaration list (row data: the key).
void PreencheListaDeclaracoes(QTableWidget* grade, Programa& p);

// frmAbrir_Decla and frmExcluir_Decla: the instruction, the grid of the
// declaration list (filled) and a centred row for the subclass's buttons.
class DialogoListaDeclaracoes : public QDialog {
protected:
    DialogoListaDeclaracoes(Programa& p, QWidget* pai, const char* nome, const char* titulo, const char* instrucao,
                            const char* nomeGrade, QAbstractItemView::SelectionMode modo);
    // The row of buttons under the grid.
    LinhaBotoes linhaBotoes();

    Programa& p_;
    QTableWidget* grade_;
};

class DialogoAbrir : public DialogoListaDeclaracoes {
public:
    explicit DialogoAbrir(Programa& p, QWidget* pai = nullptr);
    bool escolhida() const { return escolhida_; }

private:
    void escolhe();
    bool escolhida_ = false;
};

class DialogoExcluir : public DialogoListaDeclaracoes {
public:
    explicit DialogoExcluir(Programa& p, QWidget* pai = nullptr);

private:
    void selecaoMudou();
    void confirma();
    QPushButton *ok_, *cancelar_;
    std::vector<int> ordem_;  // selected rows in selection order
};

}  // namespace velt::ui
