#pragma once
// Small pieces shared by the dialogs: buttons and rows of buttons, read-only
// grids of whole rows, bold captions and the program's UTF-8 texts as QString.
#include <QAbstractItemView>
#include <QSize>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QBoxLayout;
class QItemSelectionModel;
class QLabel;
class QObject;
class QPushButton;
class QTableView;
class QTableWidget;
class QTreeWidget;
class QWidget;

namespace velt::ui {

// A UTF-8 text of the core as a QString.
inline QString q(const std::string& s) { return QString::fromStdString(s); }

// UTF-8 texts (column headings) as a QStringList.
template <class Textos>
QStringList ListaQString(const Textos& textos) {
    QStringList l;
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
}

// The frame of a dialog: title and close button, no minimise or maximise.
inline constexpr Qt::WindowFlags kMolduraDialogo =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A button with its caption ("&Ok"), object name and accessible name (the
// caption without "&"), added at the end of `linha`.
QPushButton* AdicionaBotao(QBoxLayout* linha, QWidget* dono, const char* texto, const char* nome);

// The buttons of a dialog, made as AdicionaBotao makes them, in a row of their
// own added to `destino`: pushed to the right, centred, or stacked at the top
// of a column.
class LinhaBotoes {
public:
    enum class Disposicao { Direita, Centro, Coluna };

    explicit LinhaBotoes(QBoxLayout* destino, QWidget* dono, Disposicao d = Disposicao::Direita,
                         int larguraMinima = 0);
    QPushButton* operator()(const char* texto, const char* nome);

private:
    QBoxLayout* linha_;
    QWidget* dono_;
    int depois_;  // stretches after the buttons
    int larguraMinima_;
};

// A grid of whole rows that cannot be edited, without row headings, the last
// column stretched.
void PreparaGradeLinhas(QTableView* grade, QAbstractItemView::SelectionMode modo);

// A grid of whole rows as PreparaGradeLinhas makes it, with its object name,
// accessible name, column headings and least size.
QTableWidget* NovaGradeLinhas(QWidget* dono, const char* nome, const QString& acessivel, const QStringList& cabecalhos,
                              QAbstractItemView::SelectionMode modo, QSize minimo);

// Keeps `ordem` as the selected rows in the order they were selected: rows no
// longer selected leave it, newly selected ones join it at the end in row order.
void AcompanhaOrdemSelecao(std::vector<int>& ordem, const QItemSelectionModel* selecao);

// Bold text for a caption, `aumento` points larger.
void Negrito(QWidget* w, int aumento = 0);

// A label the program writes to, with its object name and accessible name.
QLabel* NovoRotulo(QWidget* dono, const char* nome, const QString& acessivel);

// A shown window grows to the height its wrapped labels need at its width
// (a window does not follow the height of wrapped text by itself).
void AjustaAlturaAoTexto(QWidget* janela);

// The "..." button beside a code field that opens its tree of choices; `dica`
// (tooltip and accessible name) says what it chooses.
QPushButton* NovoBotaoEscolha(QWidget* dono, const char* nome, const QString& dica);
// That tree of choices: hidden until the button opens it, no heading, its keys
// (Enter chooses, Escape closes) watched by `filtro`.
QTreeWidget* NovaArvoreEscolha(QWidget* dono, const char* nome, const QString& acessivel, QObject* filtro);

}  // namespace velt::ui
