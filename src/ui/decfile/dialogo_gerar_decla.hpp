#pragma once
// frmGerar_Decla: the choice of the declarations to write for delivery.
#include <QDialog>

#include <cstdint>
#include <vector>

class QTableWidget;
class QPushButton;

namespace velt {
struct Programa;
class Interacao;
}  // namespace velt

namespace velt::ui {

class DialogoGerarDecla : public QDialog {
public:
    // `abertaPelaBarra`: the open declaration's key when the toolbar's write button
    // started the command (0 from the menu): it is written without choosing.
    DialogoGerarDecla(Programa& p, Interacao& ui, std::int64_t abertaPelaBarra = 0, QWidget* pai = nullptr);

    void todas();
    void ok();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void selecaoMudou();
    void confirma(const std::vector<std::int64_t>& selecionadas);

    Programa& p_;
    Interacao& ui_;
    std::int64_t aberta_;
    bool automaticoFeito_ = false;
    QTableWidget* grade_;
    QPushButton *ok_, *todas_, *cancelar_;
};

}  // namespace velt::ui
