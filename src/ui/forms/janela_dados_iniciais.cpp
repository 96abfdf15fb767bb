/*
 * Shows the read-only summary of the open declaration: a bold centred heading, two columns of
 * labels, and a notice under a separator. Each label is named lblDados plus a slot number, and
 * AtualizaFicha fills it by index from RotulosFicha01, so a slot number must match a position in
 * that list. Positions with no label are skipped.
 */
#include "forms/janela_dados_iniciais.hpp"

#include "comum/controles.hpp"
#include "forms/ficha01.hpp"
#include "store/programa.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velt::ui {

namespace {

// Slots of the two columns, top to bottom; the activities sentence spans both.
constexpr int kEsquerda[] = {0, 6, 2, 22, 1, 7, 4, 12, 24, 8, 23};
// The order in each array is display order, not slot order. Slot 13 is in neither array because
// the loop below puts it just above slot 14.
constexpr int kDireita[] = {9, 3, 10, 11, 14, 15, 16, 21, 17, 18, 19, 20};

}  // namespace

QString AvisoFicha01Formatado() {
    // The notice is escaped before bold tags are added, so its own characters never become markup.
    // The replacements match the escaped text.
    QString t = QString(kAvisoFicha01).toHtmlEscaped();
    t.replace("função Nova", "função <b>Nova</b>");
    t.replace("Menu Declaração", "Menu <b>Declaração</b>");
    // pre-wrap keeps the notice's line breaks and runs of spaces in rich text.
    return "<span style=\"white-space: pre-wrap\">" + t + "</span>";
}

JanelaDadosIniciais::JanelaDadosIniciais(Programa& p, const std::string& titulo, QWidget* pai)
    : QWidget(pai), p_(p) {
    setWindowTitle(QString::fromStdString(titulo));
    setAccessibleName(QString::fromStdString(titulo));
    auto* raiz = new QVBoxLayout(this);
    auto rotulo = [this](int slot) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("lblDados%1").arg(slot));
        l->setWordWrap(true);
        // The text can be selected with the mouse but not edited.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    auto* cabecalho = rotulo(5);
    Negrito(cabecalho);
    cabecalho->setAlignment(Qt::AlignCenter);
    raiz->addWidget(cabecalho);

    // two columns of their own, so that a long label does not push the other column's rows apart
    auto* colunas = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QVBoxLayout;
    // the left column's rows are short: kept on one line each, the column as wide as its longest
    for (int s : kEsquerda) {
        auto* l = rotulo(s);
        l->setWordWrap(false);
        esquerda->addWidget(l);
    }
    for (int s : kDireita) {
        if (s == 14) direita->addWidget(rotulo(13));
        direita->addWidget(rotulo(s));
    }
    esquerda->addStretch(1);
    direita->addStretch(1);
    // Stretch 0 for the left column and 1 for the right gives the extra width to the right column,
    // whose labels wrap.
    colunas->addLayout(esquerda, 0);
    colunas->addSpacing(40);
    colunas->addLayout(direita, 1);
    raiz->addLayout(colunas, 1);
    raiz->addStretch(1);

    auto* linhaSep = new QFrame(this);
    linhaSep->setFrameShape(QFrame::HLine);
    raiz->addWidget(linhaSep);
    auto* aviso = new QLabel(AvisoFicha01Formatado(), this);
    aviso->setObjectName("lblAviso");
    aviso->setTextFormat(Qt::RichText);
    aviso->setWordWrap(true);
    // The accessible name uses the plain notice, without the added markup.
    aviso->setAccessibleName(kAvisoFicha01);
    raiz->addWidget(aviso);
    AtualizaFicha();
}

void JanelaDadosIniciais::AtualizaFicha() {
    const auto rotulos = RotulosFicha01(p_, p_.DeclaracaoAberta);
    // Item i goes to the label lblDados<i>. An index with no such label is skipped, and a label
    // whose slot is past the end of the list keeps its text.
    for (size_t i = 0; i < rotulos.size(); ++i)
        if (auto* l = findChild<QLabel*>(QString("lblDados%1").arg(i))) {
            const QString texto = QString::fromStdString(rotulos[i].texto());
            l->setText(texto);
            l->setAccessibleName(texto);
        }
}

}  // namespace velt::ui
