#pragma once
// frmImprimir_Recibo: the drive that holds the declaration, in receipt mode
// ("Imprimir Recibo") or in transmission mode ("Transmitir via Internet").
// The program's drive opens the list of written declarations in the same mode;
// a removable drive takes the first declaration file of its root.
#include "comum/dialogo_programa.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "decfile/declaracoes_gravadas.hpp"
#include "decfile/destino.hpp"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace velt::ui {

class JanelaUnidadeRecibo : public DialogoPrograma {
public:
    // The hand-off of one file: its path, the identification text the messages
    // begin with, the digital-certificate flag; true when it was delivered.
    using Transmite = std::function<bool(const std::filesystem::path&, const std::string&, bool)>;

    JanelaUnidadeRecibo(Programa& p, Interacao& ui, ModoListaGravadas modo, Transmite transmite = {},
                        QWidget* pai = nullptr);

    // Opens a help topic ("&Ajuda", F1).
    std::function<void(int)> ajuda = [](int) {};

    void ok();
    QComboBox* unidades() const { return unidade_; }
    QCheckBox* certificacao() const { return certificacao_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void escolhida(int indice);
    void listaGravadas();
    void transmiteDaUnidade(const Unidade& u);
    void reciboDaUnidade(const Unidade& u);

    ModoListaGravadas modo_;
    Transmite transmite_;
    int topico_;
    std::vector<Unidade> lista_;
    QComboBox* unidade_;
    QCheckBox* certificacao_;
    QPushButton *ok_, *cancelar_, *ajuda_;
};

}  // namespace velt::ui
