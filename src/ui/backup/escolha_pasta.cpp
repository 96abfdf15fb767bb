/*
 * A folder chooser made of a drive combo, a one-line path label, a list of subfolders and an
 * optional button that creates a folder. Every move goes through mudaPasta, which keeps the combo
 * on the drive holding the folder, refreshes the label and list, and emits pastaMudou. A drive
 * picked by the user moves to its root and emits unidadeMudou. Code that sets the combo blocks its
 * signals so this handler does not run again. Nothing is listed until mudaPasta or
 * voltaUnidadePrograma is first called.
 */
#include "backup/escolha_pasta.hpp"

#include "comum/volumes.hpp"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velt::ui {

namespace {

// The current folder on one line, shortened in the middle when the window is
// narrower than it; the whole path in its tooltip and accessible description.
class RotuloCaminho : public QLabel {
public:
    using QLabel::QLabel;
    void defineCaminho(const QString& caminho) {
        caminho_ = caminho;
        setToolTip(caminho);
        setAccessibleDescription(caminho);
        encurta();
    }
    // A width of 0 lets layouts squeeze the label, and the preferred width is the path's but at
    // most 300 pixels; encurta then elides to whatever width is given.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override {
        return {std::min(300, fontMetrics().horizontalAdvance(caminho_)), QLabel::sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        encurta();
    }

private:
    void encurta() { setText(fontMetrics().elidedText(caminho_, Qt::ElideMiddle, std::max(0, contentsRect().width()))); }
    QString caminho_;
};

}  // namespace

EscolhaPasta::EscolhaPasta(const QString& rotuloUnidade, const QString& rotuloPasta, const QString& pastaPrograma,
                           bool novaPasta, QWidget* pai)
    : QWidget(pai), pastaPrograma_(pastaPrograma) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    unidades_ = new QComboBox(this);
    unidades_->setObjectName("Drive1");
    auto* lu = new QLabel(rotuloUnidade, this);
    lu->setBuddy(unidades_);
    // Accessible names drop the mnemonic marker: "&Pasta Destino:" is read as "Pasta Destino:".
    unidades_->setAccessibleName(QString(rotuloUnidade).remove('&'));
    pastas_ = new QListWidget(this);
    pastas_->setObjectName("Dir1");
    pastas_->setAccessibleName(QString(rotuloPasta).remove('&'));
    auto* lp = new QLabel(rotuloPasta, this);
    lp->setBuddy(pastas_);
    v->addWidget(lu);
    v->addWidget(unidades_);
    caminho_ = new RotuloCaminho(this);
    caminho_->setObjectName("lblPasta");
    caminho_->setAccessibleName("Pasta atual");
    v->addWidget(lp);
    v->addWidget(caminho_);
    v->addWidget(pastas_, 1);
    if (novaPasta) {
        novaPasta_ = new QPushButton("&Nova Pasta...", this);
        novaPasta_->setObjectName("cmdNovaPasta");
        novaPasta_->setAccessibleName("Nova Pasta");
        novaPasta_->setAutoDefault(false);
        v->addWidget(novaPasta_, 0, Qt::AlignLeft);
        connect(novaPasta_, &QPushButton::clicked, this, &EscolhaPasta::criaPasta);
    }
    pedeNome = [this] {
        return QInputDialog::getText(this, "Nova Pasta", "Nome da nova pasta em " + pasta_ + ":");
    };

    unidades_->addItems(UnidadesOferecidas(pastaPrograma));
    connect(unidades_, &QComboBox::currentTextChanged, this, [this](const QString& raiz) {
        // A root that no longer exists sends the view back to item 0 without emitting
        // unidadeMudou.
        if (!QDir(raiz).exists()) {
            voltaUnidadePrograma();
            return;
        }
        mudaPasta(raiz);
        emit unidadeMudou(raiz);
    });
    connect(pastas_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { mudaPasta(QDir(pasta_).absoluteFilePath(item->text())); });
    pasta_ = unidades_->itemText(0);
}

QString EscolhaPasta::unidade() const { return unidades_->currentText(); }

void EscolhaPasta::voltaUnidadePrograma() {
    const QSignalBlocker bloqueio(unidades_);
    unidades_->setCurrentIndex(0);
    mudaPasta(unidades_->itemText(0));
}

bool EscolhaPasta::mudaPasta(const QString& pasta) {
    QDir d(pasta);
    // A folder that does not exist leaves the view unchanged and emits nothing.
    if (!d.exists()) return false;
    pasta_ = d.absolutePath();
    // the drive list follows the folder (the longest root that holds it)
    int unidade = -1;
    for (int i = 0; i < unidades_->count(); ++i) {
        const QString raiz = unidades_->itemText(i);
        // Roots "/" and "/media/usb" both hold "/media/usb/copias", and the longer one wins. The
        // added '/' keeps "/media/usb2" from matching "/media/usb".
        if ((pasta_ == raiz || pasta_.startsWith(raiz.endsWith('/') ? raiz : raiz + '/')) &&
            (unidade < 0 || raiz.size() > unidades_->itemText(unidade).size()))
            unidade = i;
    }
    if (unidade >= 0 && unidade != unidades_->currentIndex()) {
        const QSignalBlocker bloqueio(unidades_);
        unidades_->setCurrentIndex(unidade);
    }
    static_cast<RotuloCaminho*>(caminho_)->defineCaminho(pasta_);
    ListaSubpastas(pastas_, d);
    emit pastaMudou(pasta_);
    return true;
}

void EscolhaPasta::criaPasta() {
    // A cancelled dialog gives an empty name and does nothing.
    const QString nome = pedeNome().trimmed();
    if (nome.isEmpty()) return;
    QDir d(pasta_);
    // Names containing '/', and "." or "..", are refused; an existing folder is entered rather
    // than created.
    if (nome.contains('/') || nome == "." || nome == ".." || (!d.exists(nome) && !d.mkdir(nome))) {
        QMessageBox::warning(this, "Nova Pasta", "Não foi possível criar a pasta " + d.absoluteFilePath(nome) + ".");
        return;
    }
    mudaPasta(d.absoluteFilePath(nome));
}

}  // namespace velt::ui
