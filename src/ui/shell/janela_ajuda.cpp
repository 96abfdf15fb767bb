/*
 * A non-modal help window that shows one HTML file in a text browser and jumps to the anchor of a
 * topic number. The "Conteúdo" button goes back to the contents topic and "Fechar" closes the
 * window. Each mostraTopico call reloads the file with the topic's anchor as fragment, then shows
 * the window and brings it to the front.
 */
#include "shell/janela_ajuda.hpp"

#include "shell/comandos.hpp"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velt::ui {

JanelaAjuda::JanelaAjuda(QWidget* pai, const std::filesystem::path& arquivo) : QDialog(pai), arquivo_(arquivo) {
    setObjectName("frmAjuda");
    setWindowTitle("Ajuda do VELT 2008");
    setModal(false);
    auto* l = new QVBoxLayout(this);
    texto_ = new QTextBrowser(this);
    // Links that leave the help file open in the system's browser instead of inside this window.
    texto_->setOpenExternalLinks(true);
    l->addWidget(texto_);
    auto* botoes = new QDialogButtonBox(this);
    auto* conteudo = botoes->addButton("&Conteúdo", QDialogButtonBox::ActionRole);
    auto* fechar = botoes->addButton("&Fechar", QDialogButtonBox::RejectRole);
    connect(conteudo, &QPushButton::clicked, this, [this] { mostraTopico(kTopicoConteudo); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    l->addWidget(botoes);
    resize(640, 560);
}

void JanelaAjuda::mostraTopico(int topico) {
    topico_ = topico;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(arquivo_.string()));
    url.setFragment(QString::fromStdString(AncoraTopico(topico)));
    texto_->setSource(url);
    texto_->scrollToAnchor(url.fragment());
    // Showing, raising and activating bring back a window already open behind others as well as a
    // new one.
    show();
    raise();
    activateWindow();
}

}  // namespace velt::ui
