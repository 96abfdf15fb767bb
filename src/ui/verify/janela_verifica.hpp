#pragma once
// frmVerifica, "Relação de Pendências": the declaration's heading, the totals
// and the grid of the items of the last verification.
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velt {
struct Programa;
}

namespace velt::ui {

class JanelaVerifica : public QDialog {
    Q_OBJECT
public:
    // `imprimir` opens the print dialog for the pending-items report.
    JanelaVerifica(Programa& programa, std::function<void()> imprimir, QWidget* pai = nullptr);

    QTableWidget* grade() const { return grade_; }

private:
    QLabel* rotulo(const char* nome, const std::string& texto);
    QTableWidget* grade_;
};

}  // namespace velt::ui
