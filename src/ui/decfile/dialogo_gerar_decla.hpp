#pragma once
// frmGerar_Decla: the choice of the declarations to write for delivery.
#include "comum/dialogo_programa.hpp"

#include <cstdint>
#include <vector>

class QTableWidget;
class QPushButton;

namespace velt::ui {

class DialogoGerarDecla : public DialogoPrograma {
public:
    // `abertaPelaBarra`: the open declaration's key when the toolbar's write button
    // started the command (0 from the menu): it is written without choosing.
    DialogoGerarDecla(Programa& p, Interacao& ui, std::int64_t abertaPelaBarra = 0, QWidget* pai = nullptr);

    void todas();
    void ok();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void selecaoMudou();
    void confirma(const std::vector<std::int64_t>& selecionadas);

    std::int64_t aberta_;
    QTableWidget* grade_;
    QPushButton *ok_, *todas_, *cancelar_;
};

}  // namespace velt::ui
