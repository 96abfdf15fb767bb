/*
 * Builds the folder bar: MaxPastas pairs of a folder button and a one-level tree, created once and
 * followed by a spacer. monta() copies the folders from Navegacao, names the buttons, sets their
 * visibility and enabled state, and hides every tree. mostraPasta() then fills and shows a single
 * folder's tree. The signals carry the folder index and the row: pastaPedida for a button, and
 * noClicado, noAtivado and noSelecionado for a tree's items. The event filter turns Tab focus on a
 * button into pastaPedida, swallows arrow keys, and handles right-clicks itself.
 */
#include "shell/barra_pastas.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velt::ui {

namespace {

// Long captions wrap: a row is as high as its caption at the tree's width.
class DelegadoQuebra : public QStyledItemDelegate {
public:
    explicit DelegadoQuebra(QTreeWidget* arvore) : QStyledItemDelegate(arvore), arvore_(arvore) {}
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, indice);
        // Example: a viewport 200 pixels wide wraps the caption at 192 pixels, and the row is that
        // wrapped text's height plus 6; 40 pixels is the narrowest wrap width.
        const int largura = std::max(40, arvore_->viewport()->width() - 8);
        const QRect r = o.fontMetrics.boundingRect(QRect(0, 0, largura, 10000), Qt::TextWordWrap, o.text);
        return QSize(largura, r.height() + 6);
    }

private:
    QTreeWidget* arvore_;
};

}  // namespace

BarraPastas::BarraPastas(QWidget* pai) : QWidget(pai) {
    setObjectName("picNavegacao");
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(1);
    for (int i = 0; i < Navegacao::MaxPastas; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("cmdPasta%1").arg(i));
        b->setVisible(false);
        b->setEnabled(false);
        b->installEventFilter(this);
        // `i` is captured by value, so each button reports its own folder index.
        connect(b, &QPushButton::clicked, this, [this, i] { emit pastaPedida(i); });
        layout_->addWidget(b);

        auto* t = new QTreeWidget(this);
        t->setObjectName(QString("tvwPasta%1").arg(i));
        t->setHeaderHidden(true);
        t->setColumnCount(1);
        t->setRootIsDecorated(false);
        t->setItemsExpandable(false);
        t->setWordWrap(true);
        t->setUniformRowHeights(false);
        t->setTextElideMode(Qt::ElideNone);
        t->header()->setSectionResizeMode(QHeaderView::Stretch);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setContextMenuPolicy(Qt::NoContextMenu);
        t->setItemDelegate(new DelegadoQuebra(t));
        t->setVisible(false);
        t->installEventFilter(this);
        t->viewport()->installEventFilter(this);
        connect(t, &QTreeWidget::itemClicked, this, [this, t, i](QTreeWidgetItem* item) {
            if (item) emit noClicado(i, t->indexOfTopLevelItem(item));
        });
        connect(t, &QTreeWidget::itemActivated, this, [this, t, i](QTreeWidgetItem* item) {
            if (item) emit noAtivado(i, t->indexOfTopLevelItem(item));
        });
        connect(t, &QTreeWidget::currentItemChanged, this, [this, t, i](QTreeWidgetItem* item) {
            // Current-item changes are not reported while a modal dialog is active.
            if (item && !QApplication::activeModalWidget()) emit noSelecionado(i, t->indexOfTopLevelItem(item));
        });
        layout_->addWidget(t, 1);
        botoes_[static_cast<size_t>(i)] = b;
        arvores_[static_cast<size_t>(i)] = t;
    }
    // With no tree shown, the expanding spacer pushes the buttons to the top.
    sobra_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    layout_->addItem(sobra_);
}

void BarraPastas::monta(const Navegacao& nav) {
    // Kept, because mostraPasta() fills a tree from this copy.
    pastas_ = nav.pastas;
    for (int i = 0; i < Navegacao::MaxPastas; ++i) {
        auto* b = botao(i);
        const auto& pasta = pastas_[static_cast<size_t>(i)];
        const QString nome = QString::fromStdString(pasta.nome);
        b->setText(nome);
        // What a person reads on the folder names its button and its tree on the accessibility bus.
        b->setAccessibleName(QString(nome).remove('&'));
        arvore(i)->setAccessibleName(QString(nome).remove('&'));
        b->setVisible(pasta.visivel);
        b->setEnabled(pasta.habilitada);
        arvore(i)->clear();
        // Every tree is hidden until a folder is shown, so the spacer is made expanding again.
        arvore(i)->setVisible(false);
    }
    sobra_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    layout_->invalidate();
}

void BarraPastas::mostraPasta(int pasta, int no) {
    // An index out of range, or a hidden folder, leaves the bar as it is.
    if (pasta < 0 || pasta >= Navegacao::MaxPastas || !pastas_[static_cast<size_t>(pasta)].visivel) return;
    for (int i = 0; i < Navegacao::MaxPastas; ++i) {
        // Signals are blocked, so clearing the trees sends no noSelecionado.
        QSignalBlocker bloqueio(arvore(i));
        arvore(i)->clear();
        arvore(i)->setVisible(false);
    }
    QTreeWidget* t = arvore(pasta);
    {
        QSignalBlocker bloqueio(t);
        for (const auto& n : pastas_[static_cast<size_t>(pasta)].nos) {
            auto* item = new QTreeWidgetItem(t, {QString::fromStdString(n.legenda)});
            // The node's key travels with its row in Qt::UserRole.
            item->setData(0, Qt::UserRole, QString::fromStdString(n.chave));
            item->setToolTip(0, QString::fromStdString(n.legenda));
        }
        if (t->topLevelItemCount() > 0)
            t->setCurrentItem(t->topLevelItem(std::clamp(no, 0, t->topLevelItemCount() - 1)));
    }
    t->setVisible(true);
    t->setEnabled(true);
    // the tree takes the space between its button and the next one
    sobra_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout_->invalidate();
}

void BarraPastas::selecionaNo(int pasta, int no) {
    QTreeWidget* t = arvore(pasta);
    // A row out of range is ignored; a row in range is selected without emitting noSelecionado.
    if (no >= 0 && no < t->topLevelItemCount()) {
        QSignalBlocker bloqueio(t);
        t->setCurrentItem(t->topLevelItem(no));
    }
}

int BarraPastas::pastaVisivel() const {
    for (int i = 0; i < Navegacao::MaxPastas; ++i)
        if (arvores_[static_cast<size_t>(i)]->isVisibleTo(this)) return i;
    return -1;
}

bool BarraPastas::eventFilter(QObject* objeto, QEvent* evento) {
    for (int i = 0; i < Navegacao::MaxPastas; ++i) {
        QTreeWidget* t = arvore(i);
        if (objeto == botao(i) && evento->type() == QEvent::FocusIn && isVisible() &&
            static_cast<QFocusEvent*>(evento)->reason() == Qt::TabFocusReason) {
            // Only Tab focus on a visible bar opens the folder. Returning false lets the focus
            // land on the button as usual.
            emit pastaPedida(i);
            return false;
        }
        if (objeto == t && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            // the user moves with the mouse, Tab and the folder buttons
            if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_Menu) return true;
        }
        // After the viewport is resized, the rows are laid out again, so the delegate rewraps
        // their captions at the new width.
        if (objeto == t->viewport() && evento->type() == QEvent::Resize) t->doItemsLayout();
        if (objeto == t->viewport() && evento->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(evento);
            if (m->button() == Qt::RightButton) {
                if (QTreeWidgetItem* item = t->itemAt(m->position().toPoint())) {
                    t->setCurrentItem(item);
                    emit noClicado(i, t->indexOfTopLevelItem(item));
                }
                // A right-click is always consumed, even on empty space, so the tree does no
                // default handling of it; on an item it selects the item and reports it as a
                // click.
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace velt::ui
