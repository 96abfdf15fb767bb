#pragma once
// The folder bar on the left of the main window: folder buttons stacked as a
// tool box (the buttons up to the open folder at the top, the later ones at the
// bottom) and one tree of form nodes per folder.
#include "forms/lista_fichas.hpp"

#include <QWidget>

#include <array>
#include <vector>

class QPushButton;
class QSpacerItem;
class QTreeWidget;
class QVBoxLayout;

namespace velt::ui {

class BarraPastas : public QWidget {
    Q_OBJECT
public:
    explicit BarraPastas(QWidget* pai = nullptr);

    // Captions of the used folders; the other buttons hidden and disabled; trees emptied and hidden.
    void monta(const Navegacao& nav);
    // Empties and hides every tree, then shows this folder's tree with its nodes, the given node selected.
    void mostraPasta(int pasta, int no = 0);
    void selecionaNo(int pasta, int no);
    // -1 when no tree is visible.
    int pastaVisivel() const;

    QPushButton* botao(int pasta) const { return botoes_[static_cast<size_t>(pasta)]; }
    QTreeWidget* arvore(int pasta) const { return arvores_[static_cast<size_t>(pasta)]; }

signals:
    // A click on a folder button, or the button receiving the focus.
    void pastaPedida(int pasta);
    // A click on a node (the right button acts as the left one).
    void noClicado(int pasta, int no);
    // Enter (or a double click) on a node: opened as a click does, then the form takes the focus.
    void noAtivado(int pasta, int no);
    // A node became the selected one (before the click).
    void noSelecionado(int pasta, int no);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::array<PastaNavegacao, Navegacao::MaxPastas> pastas_;
    std::array<QPushButton*, Navegacao::MaxPastas> botoes_{};
    std::array<QTreeWidget*, Navegacao::MaxPastas> arvores_{};
    QVBoxLayout* layout_;
    QSpacerItem* sobra_;
};

}  // namespace velt::ui
