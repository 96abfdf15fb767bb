#pragma once
// The windows of the grid forms: frmGenericoUmaColuna (forms 07 and 10) and
// frm04ApuracaoSimples (04A and 04B, with the month's IPI, ICMS and ISS boxes).
// The window holds the form model and saves it when it loses the focus, when
// it closes and before the main window's commands (GravaFichaCorrente).
// moc cannot read the standard library's concepts that the core's amount type pulls in.
#ifndef Q_MOC_RUN
#include "forms/desfazer.hpp"
#include "forms/indicadores_mes.hpp"
#include "calc/modelo_ficha.hpp"
#endif

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QSplitter;
class QVBoxLayout;

namespace velt {
class ContextoCalculo;
class Dicionario;
struct Programa;
}  // namespace velt

namespace velt::ui {

class GradeFicha;
class PainelReceitas;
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
    // Forms 04A and 04B: the revenue chart and the box that shows or hides it.
    PainelReceitas* grafico() const { return grafico_; }
    QCheckBox* caixaGrafico() const { return caixaGrafico_; }

    // Undo and redo: the step's text entered into its cell as a typed one, the
    // later months recomputed, the form saved. False when the checks refused it.
    bool aplicaPasso(const PassoGrade& passo, bool desfazendo);
    // The same for a month's box.
    bool aplicaPasso(const PassoIndicador& passo, bool desfazendo);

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
    void criaGrafico(QVBoxLayout* layout);
    // What an undo step names: the line or box and, on a monthly form, the month ("... de Janeiro").
    QString noMes(const QString& item, int coluna) const;
    void valorConfirmado(int linha, int coluna, const QString& antes);
    // Undo and redo: the cursor on the cell, the step applied (and saved) through the core, the form shown.
    bool aplicaNaColuna(int linha, int coluna, const std::function<bool()>& aplica);
    // The chart follows the cells (once per burst of changes).
    void atualizaGrafico();

    std::unique_ptr<ContextoCalculo> ctx_;
    ModeloFicha ficha_;
    ModeloGrade* modelo_ = nullptr;
    GradeFicha* grade_ = nullptr;
    QLabel* titulo_ = nullptr;
    std::array<QCheckBox*, 3> caixas_{};
    PainelReceitas* grafico_ = nullptr;
    QSplitter* divisao_ = nullptr;
    QCheckBox* caixaGrafico_ = nullptr;
    QBoxLayout* linhaCaixas_ = nullptr;
    bool graficoPendente_ = false;
    bool fechada_ = false;
};

}  // namespace velt::ui
