#pragma once
// The drive list and folder list of the backup windows: the program's volume
// and the removable volumes, and the folders of the current one.
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velt::ui {

class EscolhaPasta : public QWidget {
    Q_OBJECT
public:
    // `rotuloUnidade` / `rotuloPasta`: "&Unidade Destino:" and "&Pasta Destino:" or their "Origem" forms.
    // `novaPasta` adds "&Nova Pasta..." below the folders (where copies are written).
    EscolhaPasta(const QString& rotuloUnidade, const QString& rotuloPasta, const QString& pastaPrograma,
                 bool novaPasta = false, QWidget* pai = nullptr);

    QString pasta() const { return pasta_; }
    // The root of the current drive (its mount point).
    QString unidade() const;
    // Moves to `pasta`, choosing the drive that holds it; false when it does not exist.
    bool mudaPasta(const QString& pasta);
    // Asks a name and creates that folder in the current one, then moves into it.
    void criaPasta();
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
    QPushButton* novaPasta_ = nullptr;

public:
    // Where criaPasta() asks the name (a dialog by default; tests answer it).
    std::function<QString()> pedeNome;
};

}  // namespace velt::ui
