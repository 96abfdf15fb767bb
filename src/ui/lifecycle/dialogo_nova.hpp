#pragma once
// frmNova ("Nova Declaração"): the profile of a new declaration. Every rule is
// in FormularioNova; the window shows its state and passes the user's actions.

#include <QDialog>

#include <functional>
#include <map>

// After the toolkit's headers: moc cannot parse <compare> when it comes first.
#include "lifecycle/confirmacao_nova.hpp"
#include "lifecycle/registro_nova.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace velt::ui {

// No Q_OBJECT: the core headers it includes are beyond moc; lambdas do the wiring.
class DialogoNova : public QDialog {
public:
    explicit DialogoNova(Programa& p, QWidget* pai = nullptr);

    // Set when a declaration was created or opened (read after the dialog closes).
    bool declaracaoAberta() const {
        return resultado_.desfecho == DesfechoNova::Criada || resultado_.desfecho == DesfechoNova::Aberta;
    }
    const ResultadoNova& resultado() const { return resultado_; }
    FormularioNova& formulario() { return f_; }
    // The summary window; tests replace it.
    EscolheResumo escolheResumo;
    // "Ajuda": the dialog's help topic.
    std::function<void(int)> abreAjuda = [](int) {};
    static constexpr int kTopicoAjuda = 5010;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void monta();
    void atualiza();
    void aplica(QLineEdit* campo, const Reacao& r);
    void saiCampo(QLineEdit* campo);
    void confirma();
    void carregaMeses();

    Programa& p_;
    FormularioNova f_;
    ResultadoNova resultado_;
    bool tratando_ = false;
    int versaoMeses_ = -1;

    QLineEdit *cnpj_, *recibo_, *inicio_, *mesExclusao_;
    QLabel *lblA_, *lblFim_, *lblAnoExclusao_;
    QGroupBox *fraRetificadora_, *fraExclusao_;
    QComboBox *enquadramento_, *criterio_, *mesEstado_, *mesMunicipio_;
    std::map<Caixa, QCheckBox*> caixas_;
    QPushButton *ok_, *cancelar_, *ajuda_;
};

}  // namespace velt::ui
