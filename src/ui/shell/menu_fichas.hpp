#pragma once
// The keyboard road of the folder bar: the "Fichas" menu lists the open
// declaration's forms and steps between them (Ctrl+PgUp, Ctrl+PgDown); F6 moves
// the focus between the bar and the open form. The focus changes are what a
// screen reader announces.
#include <QMenu>

#include <string>

namespace velt::ui {

class JanelaPrincipal;

class MenuFichas : public QMenu {
    Q_OBJECT
public:
    // The actions are also the window's, so their shortcuts work with the menu closed.
    explicit MenuFichas(JanelaPrincipal& principal);

    // F6: from the form to the open folder's list, from anywhere else to the form.
    void alternaFoco();
    // The form `passo` places after (or before) the current one in the bar's order.
    void vaiParaFicha(int passo);
    // Opens a form of the bar and gives it the focus.
    void abreFicha(const std::string& ficha);

private:
    bool disponivel() const;
    void preenche();

    JanelaPrincipal& principal_;
    QAction* alterna_;
    QAction* anterior_;
    QAction* proxima_;
};

// Gives the focus to the control of a form window a person types into first:
// the one that had it last, else the first the Tab key reaches.
void FocaFicha(QWidget* janela);

}  // namespace velt::ui
