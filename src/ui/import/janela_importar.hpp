#pragma once
// frmImportar: choosing the source of an import (volume, folder, file) and the
// progress panel of the run.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace velt {
struct Programa;
struct PerfilDeclaracao;
class Interacao;
}  // namespace velt

namespace velt::ui {

class JanelaImportar : public QDialog {
    Q_OBJECT
public:
    JanelaImportar(QWidget* pai, Programa& programa, Interacao& interacao);
    void done(int r) override;

    // Runs the import of the chosen file ("&Ok").
    void importa();

private:
    void mudaPasta(const QString& pasta);
    void atualizaOk();
    void atualizaPic(const PerfilDeclaracao& perfil);

    Programa& programa_;
    Interacao& interacao_;
    QString pasta_;
    QWidget* origem_;
    QWidget* painelProgresso_;
    QLabel* rotulo_;
    QComboBox* unidades_;
    QListWidget* pastas_;
    QLabel* pastaAtual_ = nullptr;
    QLineEdit* nome_;
    QListWidget* arquivos_;
    QPushButton *ok_, *cancelar_, *ajuda_;
    bool importando_ = false, cancelaImportacao_ = false;  // "&Cancelar" during a run stops it
    QProgressBar* barra_;
    QLabel *nomeEmpresarial_, *cnpj_, *ano_, *tipo_;
};

// Shows the dialog modally (the command "Importar Declaração").
void MostraImportar(QWidget* pai, Programa& programa, Interacao& interacao);

}  // namespace velt::ui
