#pragma once
// frmVerifica, "Relação de Pendências": the declaration's heading, the totals
// and the grid of the items of the last verification; "&Imprimir" prints them.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velt {
class Interacao;
struct Programa;
}

namespace velt::ui {

class JanelaVerifica : public QDialog {
    Q_OBJECT
public:
    JanelaVerifica(Programa& programa, Interacao& interacao, QWidget* pai = nullptr);

    QTableWidget* grade() const { return grade_; }

private:
    QLabel* rotulo(const char* nome, const std::string& texto);
    QTableWidget* grade_;
};

}  // namespace velt::ui
