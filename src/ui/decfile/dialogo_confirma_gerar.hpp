#pragma once
// frmConfirmaGerar: each selected declaration verified and, when the blocking
// rule allows, written to the chosen drive.
#include "comum/dialogo_programa.hpp"

#include <cstdint>
#include <memory>
#include <vector>

#include "decfile/confirma_gravacao.hpp"

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace velt::ui {

class DialogoConfirmaGerar : public DialogoPrograma {
public:
    DialogoConfirmaGerar(Programa& p, Interacao& ui, std::vector<std::int64_t> selecionadas, QWidget* pai = nullptr);
    ~DialogoConfirmaGerar() override;

    ConfirmaGravacao& confirmacao() { return *conf_; }
    // Starts with the first declaration (the window's 200 ms timer calls it).
    void inicia();
    void grava();
    void pula();

private:
    class Progresso;
    void mostraAtual();
    void preencheUnidades();
    void mostraBotoes(bool sim);

    std::unique_ptr<Progresso> progresso_;
    std::unique_ptr<ConfirmaGravacao> conf_;
    std::vector<Unidade> unidades_;
    QLabel *nome_, *cnpj_, *ano_, *tipo_, *mensagem_, *label2_, *label3_, *label4_, *aviso_;
    QGroupBox *fraPendencias_, *fraDrive_;
    QProgressBar* barra_;
    QComboBox* unidade_;
    QPushButton *gravar_, *pendencias_, *cancelar_, *encerrar_;
};

}  // namespace velt::ui
