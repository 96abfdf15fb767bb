#pragma once
// The part shared by the windows of forms 02 and 03: fields bound to the
// columns of the field table, stored through the core when a field is left
// (focus leaves it, or Enter), with the refused value put back and the focus
// kept in the field.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace velt {
struct CampoCadastro;
struct PassoCadastro;
struct Programa;
struct ResultadoCampo;
}  // namespace velt

namespace velt::ui {

class JanelaCadastro : public QWidget {
    Q_OBJECT
public:
    JanelaCadastro(Programa& p, std::string titulo, QWidget* pai);

    // Called after the company name changed (the main window refreshes its panels).
    std::function<void()> aoMudarNome = [] {};

    // Undo and redo: the step's value stored through the core, the fields read
    // again. False when the checks refused it.
    bool aplicaPasso(const PassoCadastro& passo, bool desfazendo);

public slots:
    // Reads every field again from the row.
    void AtualizaFicha();

protected:
    QLineEdit* campo(const char* coluna);
    QComboBox* lista(const char* coluna);
    // A caption whose buddy is the control.
    QLabel* rotulo(const QString& texto, QWidget* controle);
    // The control's caption at (`linha`, `coluna`) of `g`, the control beside it over `colunas` columns.
    void poeNaGrade(QGridLayout* g, const QString& legenda, QWidget* controle, int linha, int coluna, int colunas = 1,
                    Qt::Alignment alinhamento = {});

    // Shows a stored value in a field without passing it through the key filter.
    void mostraValor(QLineEdit* e, const std::string& valor);
    // Checks and stores the field's text; false when it was refused.
    bool saiCampo(QLineEdit* e);
    bool gravaLista(QComboBox* c);
    // After a field was left, its value accepted or refused (the subclasses follow labels and lists).
    virtual void aposSair(const CampoCadastro& campo, const ResultadoCampo& r);
    // Reads the subclass's own parts (lists, labels) after the fields.
    virtual void carregaExtras() {}

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    // Before the window closes: a state field holding an unknown code gets the stored one back.
    void fecha();
    // A value stored by the user: one step of the declaration's undo stack.
    void registraPasso(const CampoCadastro& campo, const std::string& antes, const ResultadoCampo& r);

    Programa& p_;
    const std::int64_t chave_;
    const std::string titulo_;
    std::map<QLineEdit*, const CampoCadastro*> campos_;
    std::map<QComboBox*, const CampoCadastro*> listas_;
    bool tratando_ = false;
    bool fechada_ = false;
    std::string municipioAoEntrar_;  // the municipality as a field was entered
};

}  // namespace velt::ui
