#pragma once
// The cell editor of a grid form: every typed character goes through the core's
// key filter (TeclaGrid); Enter, Tab, Shift+Tab, Up, Down, Page Up and Page Down
// (and Left or Right at the ends of the text) confirm the text through the
// model and move the cursor; refused keys are swallowed. The current cell is
// framed inside the highlighted row.
#include "forms/cursor.hpp"

#include <QStyledItemDelegate>

class QLineEdit;

namespace velt::ui {

class ModeloGrade;

class DelegadoGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegadoGrade(ModeloGrade& modelo, QObject* pai);

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

signals:
    // The editor was confirmed with a movement key; `aceito` false when the value was refused.
    void confirmadoComTecla(TeclaCursor tecla, bool aceito);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool teclaDigitada(QLineEdit* editor, QKeyEvent* evento);
    // Closes the editor and confirms its text; then the cursor moves.
    void finaliza(QLineEdit* editor, TeclaCursor tecla);

    ModeloGrade& modelo_;
};

// Keys the grid and its editor ignore: pasting, Pause, F2 to F12 (F6 is left to
// the window), the context-menu key.
bool TeclaRecusada(const QKeyEvent* evento);

}  // namespace velt::ui
