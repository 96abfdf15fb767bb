#pragma once
// The windows of the grid forms: frmGenericoUmaColuna (forms 07 and 10) and
// frm04ApuracaoSimples (04A and 04B, with the month's IPI, ICMS and ISS boxes).
// The window holds the form model and saves it when it loses the focus, when
// it closes and before the main window's commands (GravaFichaCorrente).
#include "forms/indicadores_mes.hpp"
#include "calc/modelo_ficha.hpp"

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace velt {
class ContextoCalculo;
class Dicionario;
struct Programa;
}  // namespace velt

namespace velt::ui {

class GradeFicha;
class ModeloGrade;

class JanelaGrade : public QWidget {
    Q_OBJECT
public:
    // `janela` is the window's name, `topicoAjuda` its help topic.
    JanelaGrade(Programa& programa, const std::string& ficha, const char* janela, int topicoAjuda,
                QWidget* pai = nullptr);
    ~JanelaGrade() override;

    // Whether a form has this window.
    static bool MostraFicha(const Dicionario& dic, const std::string& ficha);

    GradeFicha* grade() const { return grade_; }
    ModeloFicha& ficha() { return ficha_; }
    QCheckBox* caixa(IndicadorMes qual) const { return caixas_[static_cast<size_t>(qual)]; }

public slots:
    // RestauraGrid: the form loaded again after the pending-items window and after printing.
    void AtualizaFicha();
    // Before a command that reads the database.
    void GravaFichaCorrente();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaCaixas(QVBoxLayout* layout);
    void colunaMudou(int coluna);
    void mostraCaixas(int coluna);
    void caixaClicada(IndicadorMes qual, bool marcada);
    void grava(bool emSegundoPlano);
    void focoMudou(QWidget* antes, QWidget* agora);

    std::unique_ptr<ContextoCalculo> ctx_;
    ModeloFicha ficha_;
    ModeloGrade* modelo_ = nullptr;
    GradeFicha* grade_ = nullptr;
    QLabel* titulo_ = nullptr;
    std::array<QCheckBox*, 3> caixas_{};
    bool fechada_ = false;
};

}  // namespace velt::ui
