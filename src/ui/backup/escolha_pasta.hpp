#pragma once
// The drive list and folder list of the backup windows: the program's volume
// and the removable volumes, and the folders of the current one.
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;

namespace velt::ui {

class EscolhaPasta : public QWidget {
    Q_OBJECT
public:
    // `rotuloUnidade` / `rotuloPasta`: "&Unidade Destino:" and "&Pasta Destino:" or their "Origem" forms.
    EscolhaPasta(const QString& rotuloUnidade, const QString& rotuloPasta, const QString& pastaPrograma,
                 QWidget* pai = nullptr);

    QString pasta() const { return pasta_; }
    // The root of the current drive (its mount point).
    QString unidade() const;
    void mudaPasta(const QString& pasta);
    void voltaUnidadePrograma();
    void atualiza() { mudaPasta(pasta_); }

signals:
    void pastaMudou(const QString& pasta);
    // The drive changed; a slot may refuse it with voltaUnidadePrograma().
    void unidadeMudou(const QString& raiz);

private:
    QString pastaPrograma_, pasta_;
    QComboBox* unidades_;
    QListWidget* pastas_;
    QLabel* caminho_;
};

}  // namespace velt::ui
