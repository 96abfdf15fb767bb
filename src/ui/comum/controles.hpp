#pragma once
// Small pieces shared by the dialogs: a button added to a row of buttons, a
// read-only grid of whole rows and the program's UTF-8 texts as QString.
#include <QAbstractItemView>
#include <QString>

#include <string>

class QBoxLayout;
class QPushButton;
class QTableView;
class QWidget;

namespace velt::ui {

// A UTF-8 text of the core as a QString.
inline QString q(const std::string& s) { return QString::fromStdString(s); }

// The frame of a dialog: title and close button, no minimise or maximise.
inline constexpr Qt::WindowFlags kMolduraDialogo =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A button with its caption ("&Ok"), object name and accessible name (the
// caption without "&"), added at the end of `linha`.
QPushButton* AdicionaBotao(QBoxLayout* linha, QWidget* dono, const char* texto, const char* nome);

// A grid of whole rows that cannot be edited, without row headings, the last
// column stretched.
void PreparaGradeLinhas(QTableView* grade, QAbstractItemView::SelectionMode modo);

}  // namespace velt::ui
