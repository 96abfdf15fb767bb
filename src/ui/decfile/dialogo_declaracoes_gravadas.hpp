#pragma once
// frmMostraDclaGerada: the declarations written for delivery, in transmission
// or receipt mode; each chosen row is handed to the caller's action.
#include "comum/dialogo_programa.hpp"

#include <filesystem>
#include <functional>
#include <vector>

#include "decfile/declaracoes_gravadas.hpp"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velt::ui {

class DialogoDeclaracoesGravadas : public DialogoPrograma {
public:
    // `acao` handles one chosen row (transmission hand-off or receipt printing);
    // true marks the row done. Empty: nothing to do yet.
    using Acao = std::function<bool(const DeclaracaoGravada&, bool certificacao)>;

    DialogoDeclaracoesGravadas(Programa& p, Interacao& ui, ModoListaGravadas modo, Acao acao = {},
                               QWidget* pai = nullptr);

    void preenche();
    const std::vector<DeclaracaoGravada>& linhas() const { return linhas_; }
    void todas();
    void ok();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ModoListaGravadas modo_;
    Acao acao_;
    std::vector<DeclaracaoGravada> linhas_;
    QComboBox* unidade_;
    QLineEdit* pasta_;
    QTableWidget* grade_;
    QCheckBox* certificacao_;
    QPushButton *ok_, *todas_, *cancelar_;
};

}  // namespace velt::ui
