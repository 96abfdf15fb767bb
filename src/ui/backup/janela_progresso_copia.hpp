#pragma once
// frmUtil_Conf_Backup_Restaura: the progress of a backup or restore run, with
// the current declaration and "&Cancelar", which cancels that declaration.
// It stands between the core and the program's interaction while the run goes.
#include "base/interacao.hpp"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velt::ui {

class JanelaProgressoCopia : public QDialog, public Interacao {
    Q_OBJECT
public:
    // `trabalho` runs 200 ms after the window shows; the window closes after it.
    JanelaProgressoCopia(bool restaura, Interacao& base, std::function<void(JanelaProgressoCopia&)> trabalho,
                         QWidget* pai = nullptr);

    // The declaration being written or read; clears the cancel flag.
    void mostraDeclaracao(const std::string& nome, const std::string& cnpj, const std::string& ano,
                          const std::string& tipo);

    int exibe(const Mensagem& m) override;
    void progresso(const std::string& etapa, int atual, int total) override;
    bool cancelado() override { return cancelado_; }
    void processaEventos() override;
    void ocupado(bool sim) override;

protected:
    void reject() override;  // "&Cancelar" and Escape cancel the current declaration

private:
    Interacao& base_;
    std::function<void(JanelaProgressoCopia&)> trabalho_;
    bool cancelado_ = false, terminado_ = false;
    QProgressBar* barra_;
    QLabel *nome_, *cnpj_, *ano_, *tipo_;
    QPushButton* cancelar_;
};

}  // namespace velt::ui
