#pragma once
// The grid of a grid form (TDBGrid1): light-grey background and headings, dark
// blue text, bold headings, the selected row in the system highlight. The
// cursor stands only on value cells of entered lines and moves by the core's
// rules (MoveCursor, PousaLinha); refused keys are ignored.
#include "forms/cursor.hpp"

#include <QTableView>

namespace velt::ui {

class ModeloGrade;
class DelegadoGrade;

class GradeFicha : public QTableView {
    Q_OBJECT
public:
    GradeFicha(ModeloGrade& modelo, QWidget* pai = nullptr);

    ModeloGrade& modelo() { return modelo_; }
    // The cell the cursor stands on (line, column of the form).
    PosicaoCursor posicao() const;
    void posiciona(PosicaoCursor p);
    // A movement key applied to the cursor as the core's table says.
    void move(TeclaCursor tecla);
    QTableView* colunasFixas() const { return fixas_; }
    // Column widths for the captions and the widest value, rows for wrapped captions.
    void dimensiona();
    // Closes an open editor, confirming its text.
    void confirmaEditor();
    // Closes an open editor, abandoning its text.
    void cancelaEditor();
    int linhasPorPagina() const;
    bool editando() const { return state() == EditingState; }
    // Scrolls so that a value cell is not hidden under the fixed columns.
    void scrollTo(const QModelIndex& indice, ScrollHint dica = EnsureVisible) override;

signals:
    // The cursor entered another value column.
    void colunaMudou(int coluna);

protected:
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers mods) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
    bool event(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void updateGeometries() override;

public:
    // Width of the caption and symbol columns, which stay in place.
    int larguraFixa() const;

private:
    // The caption and symbol columns stay in place while the months scroll under them.
    void criaColunasFixas();
    void posicionaColunasFixas();
    // The months' width from the widest value shown; the captions' from the room left.
    void larguraValores();
    void ajustaLegenda();

    QTableView* fixas_ = nullptr;
    ModeloGrade& modelo_;
    DelegadoGrade* delegado_;
    int colunaAnterior_ = -1;
    int legendaIdeal_ = 0, colunaLegenda_ = -1;
    bool pousando_ = false;
};

}  // namespace velt::ui
