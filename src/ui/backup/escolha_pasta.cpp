#include "backup/escolha_pasta.hpp"

#include "comum/volumes.hpp"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velt::ui {

EscolhaPasta::EscolhaPasta(const QString& rotuloUnidade, const QString& rotuloPasta, const QString& pastaPrograma,
                           QWidget* pai)
    : QWidget(pai), pastaPrograma_(pastaPrograma) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    unidades_ = new QComboBox(this);
    unidades_->setObjectName("Drive1");
    auto* lu = new QLabel(rotuloUnidade, this);
    lu->setBuddy(unidades_);
    unidades_->setAccessibleName(QString(rotuloUnidade).remove('&'));
    pastas_ = new QListWidget(this);
    pastas_->setObjectName("Dir1");
    pastas_->setAccessibleName(QString(rotuloPasta).remove('&'));
    auto* lp = new QLabel(rotuloPasta, this);
    lp->setBuddy(pastas_);
    v->addWidget(lu);
    v->addWidget(unidades_);
    caminho_ = new QLabel(this);
    caminho_->setObjectName("lblPasta");
    caminho_->setAccessibleName("Pasta atual");
    caminho_->setWordWrap(true);
    v->addWidget(lp);
    v->addWidget(caminho_);
    v->addWidget(pastas_, 1);

    unidades_->addItems(UnidadesOferecidas(pastaPrograma));
    connect(unidades_, &QComboBox::currentTextChanged, this, [this](const QString& raiz) {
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

void EscolhaPasta::mudaPasta(const QString& pasta) {
    QDir d(pasta);
    if (!d.exists()) return;
    pasta_ = d.absolutePath();
    caminho_->setText(pasta_);
    ListaSubpastas(pastas_, d);
    emit pastaMudou(pasta_);
}

}  // namespace velt::ui
