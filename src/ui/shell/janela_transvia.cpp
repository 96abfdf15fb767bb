/*
 * Builds the modal dialog that tells where to obtain the transmission program: a rich-text
 * paragraph with a plain-text accessible name, a clickable address opened through AbrePrograma,
 * the program's folder and the written-declarations sub-folder in bold selectable labels, and Ok
 * and Ajuda buttons. Help goes through the abreAjuda callback the caller assigns, so without one
 * Ajuda and F1 do nothing. keyPressEvent maps single keys onto the buttons through aperta.
 */
#include "shell/janela_transvia.hpp"

#include "comum/controles.hpp"
#include "decfile/destino.hpp"
#include "shell/comandos.hpp"
#include "shell/icone.hpp"
#include "shell/janela_abertura.hpp"
#include "shell/janela_sobre.hpp"
#include "store/programa.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace velt::ui {

namespace {

const char* kParagrafo =
    "A transmissão pela <b>Internet</b> deve ser feita com a versão atual do programa de transmissão "
    "<b>Transvia</b>.<br><br>"
    "Clicando no endereço abaixo, você chega à página da KVB na <b>Internet</b>, de onde pode ser copiado "
    "<i>(download)</i> o <b>Transvia</b>.<br><br>"
    "A função \"<b>Transmitir via Internet</b>\" do menu \"<b>Declaração</b>\" envia a declaração e obtém o "
    "recibo de entrega, que é gravado no disquete utilizado na transmissão ou na pasta da declaração, indicada "
    "abaixo, sob a pasta onde o programa foi instalado:";

// Plain-text format keeps a path from being read as HTML, and mouse selection lets the user copy
// the folder name.
QLabel* negrito(const QString& texto, const char* nome, QWidget* dono) {
    auto* l = new QLabel(texto, dono);
    l->setObjectName(nome);
    l->setAccessibleName(texto);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

JanelaTransvia::JanelaTransvia(const Programa& p, QWidget* pai) : QDialog(pai, kMolduraDialogo) {
    setObjectName("frmTransvia");
    setWindowTitle("Transmitir via Internet");
    auto* geral = new QHBoxLayout(this);
    auto* figura = new QLabel(this);
    figura->setObjectName("picTransvia");
    figura->setPixmap(IconePrograma().pixmap(64, 64));
    figura->setAlignment(Qt::AlignTop);
    geral->addWidget(figura);
    auto* coluna = new QVBoxLayout;
    geral->addLayout(coluna, 1);

    // fromUtf8 is used because the paragraph holds accented characters.
    auto* texto = new QLabel(QString::fromUtf8(kParagrafo), this);
    texto->setObjectName("lblTexto");
    texto->setTextFormat(Qt::RichText);
    texto->setWordWrap(true);
    QString acessivel = texto->text();
    // Screen readers get the paragraph without markup: each double break becomes a space and every
    // tag is removed, so "<b>Internet</b> deve" reads "Internet deve".
    acessivel.replace("<br><br>", " ").remove(QRegularExpression("<[^>]*>"));
    texto->setAccessibleName(acessivel);
    coluna->addWidget(texto);

    const QString endereco = QString::fromStdString(EnderecoPaginaKVB());
    auto* link = new QLabel("<a href=\"" + endereco.toHtmlEscaped() + "\" style=\"color:#0000ff\">" +
                                endereco.toHtmlEscaped() + "</a>",
                            this);
    link->setObjectName("lblEndereco");
    // The accessible name is the bare address, not the anchor markup.
    link->setAccessibleName(endereco);
    link->setTextFormat(Qt::RichText);
    link->setCursor(Qt::PointingHandCursor);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setAlignment(Qt::AlignHCenter);
    connect(link, &QLabel::linkActivated, this, [](const QString& url) { AbrePrograma(url.toStdString()); });
    coluna->addSpacing(6);
    coluna->addWidget(link);
    coluna->addSpacing(6);

    // The folder of written declarations: the program's folder, then its sub-folder.
    auto* pastas = new QVBoxLayout;
    pastas->setSpacing(2);
    pastas->addWidget(negrito(QString::fromStdString(p.CaminhoPrograma.string()), "lblPasta1", this));
    // Shown as "/" followed by the sub-folder's name, under the program's path on the line above.
    pastas->addWidget(negrito(QString::fromStdString(std::string("/") + kPastaDeclaracoesGravadas), "lblPasta2", this));
    coluna->addLayout(pastas);
    coluna->addStretch(1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    ok_ = AdicionaBotao(botoes, this, "&Ok", "cmdOk");
    ajuda_ = AdicionaBotao(botoes, this, "&Ajuda", "cmdAjuda");
    ok_->setDefault(true);
    coluna->addSpacing(8);
    coluna->addLayout(botoes);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(ajuda_, &QPushButton::clicked, this, [this] { abreAjuda(kTopicoTransmissao); });

    setMinimumWidth(560);
    adjustSize();
    CentralizaForm(this);
}

// A disabled button is ignored; otherwise it takes focus and is clicked, so its clicked connection
// runs as it would for a mouse press.
void JanelaTransvia::aperta(QPushButton* b) {
    if (!b->isEnabled()) return;
    b->setFocus();
    b->click();
}

void JanelaTransvia::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        // Escape goes through Ok, so the dialog closes accepted instead of through QDialog's
        // reject. O and D work as plain letters, and F1 calls abreAjuda whatever the button's
        // state. Other keys, Enter included, go to QDialog, which presses the default Ok.
        case Qt::Key_Escape:
        case Qt::Key_O: aperta(ok_); return;
        case Qt::Key_D: aperta(ajuda_); return;
        case Qt::Key_F1: abreAjuda(kTopicoTransmissao); return;
        default: QDialog::keyPressEvent(e);
    }
}

}  // namespace velt::ui
