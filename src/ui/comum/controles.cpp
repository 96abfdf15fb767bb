#include "comum/controles.hpp"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace velt::ui {

QPushButton* AdicionaBotao(QBoxLayout* linha, QWidget* dono, const char* texto, const char* nome) {
    const QString legenda = QString::fromUtf8(texto);
    auto* b = new QPushButton(legenda, dono);
    b->setObjectName(nome);
    b->setAccessibleName(QString(legenda).remove('&'));
    linha->addWidget(b);
    return b;
}

void PreparaGradeLinhas(QTableView* grade, QAbstractItemView::SelectionMode modo) {
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(modo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace velt::ui
