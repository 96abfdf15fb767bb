/*
 * Builds the modal about box: an icon beside a column of word-wrapped labels made by one local
 * helper, a clickable address label passed to the desktop's URL handler, and a single Ok button
 * that accepts. MostraSobre builds the dialog on the stack and runs it until it is closed.
 * AbrePrograma is also the opener the transmission dialog uses for its link.
 */
#include "shell/janela_sobre.hpp"

#include "comum/controles.hpp"
#include "shell/comandos.hpp"
#include "shell/icone.hpp"
#include "shell/janela_abertura.hpp"
#include "store/programa.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velt::ui {

// fromUserInput turns a bare path or address into a URL; the result is what the desktop reports
// about opening it.
bool AbrePrograma(const std::string& alvo) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(alvo)));
}

JanelaSobre::JanelaSobre(QWidget* pai, const Programa& programa) : QDialog(pai, kMolduraDialogo) {
    setObjectName("frmSobre");
    setWindowTitle("Sobre o VELT 2008");
    auto* geral = new QHBoxLayout(this);
    auto* figura = new QLabel(this);
    figura->setPixmap(IconePrograma().pixmap(96, 96));
    figura->setAlignment(Qt::AlignTop);
    geral->addWidget(figura);
    auto* coluna = new QVBoxLayout;
    geral->addLayout(coluna);

    // Each label gets its own object name, a point size raised by aumento (a negative value
    // shrinks it, as the notice's -1 does) and word wrap, and is appended to the text column in
    // call order.
    auto rotulo = [&](const QString& texto, const char* nome, int aumento = 0, bool negrito = false) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nome);
        QFont f = l->font();
        f.setPointSize(f.pointSize() + aumento);
        f.setBold(negrito);
        l->setFont(f);
        l->setWordWrap(true);
        coluna->addWidget(l);
        return l;
    };
    rotulo("Ministério da Fazenda", "lblOrgao", 0, true);
    rotulo("KVB - Autoridade Tributária", "lblAutoridade");
    rotulo("VELT 2008", "lblProduto", 8, true);
    rotulo("Declaração Simplificada da Pessoa Jurídica Simples", "lblTitulo", 2, true);
    rotulo("Programa para preenchimento da Declaração Simplificada da Pessoa Jurídica - Simples.", "lblDescricao");
    rotulo(QString::fromStdString(LinhaVersao(programa.versaoPrograma, programa.dataLiberacao)), "lblVersao");
    // the version of the installed build, the one `--version` shows
    if (!QCoreApplication::applicationVersion().isEmpty())
        rotulo("Pacote velt2008 " + QCoreApplication::applicationVersion(), "lblVersaoPacote");
    rotulo("Desenvolvido pelo Serviço de Processamento de Dados da KVB.", "lblFabricante");
    rotulo("Este programa é de distribuição gratuita. Sua reprodução é permitida, desde que não seja alterado.",
           "lblAviso", -1);
    // Escaped both in the href and in the visible text so characters of the address cannot break
    // the HTML.
    const QString endereco = QString::fromStdString(EnderecoPaginaKVB());
    auto* link = rotulo("<a href=\"" + endereco.toHtmlEscaped() + "\">" + endereco.toHtmlEscaped() + "</a>", "lblEndereco");
    link->setTextFormat(Qt::RichText);
    link->setCursor(Qt::PointingHandCursor);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, [](const QString& url) { AbrePrograma(url.toStdString()); });

    auto* botoes = new QDialogButtonBox(this);
    auto* ok = botoes->addButton("&Ok", QDialogButtonBox::AcceptRole);
    ok->setObjectName("cmdOk");
    ok->setDefault(true);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The stretch sits above the buttons so extra height pushes Ok to the bottom.
    coluna->addStretch(1);
    coluna->addWidget(botoes);
    setMinimumWidth(520);
    // adjustSize runs after the minimum width is set so the wrapped labels take their height
    // before the dialog is centred.
    adjustSize();
    CentralizaForm(this);
}

void MostraSobre(QWidget* pai, const Programa& programa) {
    JanelaSobre sobre(pai, programa);
    sobre.exec();
}

}  // namespace velt::ui
