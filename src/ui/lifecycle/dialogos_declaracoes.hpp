#pragma once
// frmAbrir_Decla, frmExcluir_Decla and frmConfirmaExclusao: the list of settled
// declarations, opening one, and deleting several after a confirmation each.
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

class DialogoAbrir : public QDialog {
public:
    explicit DialogoAbrir(Programa& p, QWidget* pai = nullptr);
    bool escolhida() const { return escolhida_; }

private:
    void escolhe();
    Programa& p_;
    QTableWidget* grade_;
    bool escolhida_ = false;
};

class DialogoExcluir : public QDialog {
public:
    explicit DialogoExcluir(Programa& p, QWidget* pai = nullptr);

private:
    void selecaoMudou();
    void confirma();
    Programa& p_;
    QTableWidget* grade_;
    QPushButton *ok_, *cancelar_;
    std::vector<int> ordem_;  // selected rows in selection order
};

}  // namespace velt::ui
