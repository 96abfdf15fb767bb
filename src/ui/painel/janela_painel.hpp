#pragma once
// The declarations' panel: every settled declaration with its states in a
// sortable, filterable table; the main window's view while no declaration is
// open. Stale verifications are brought up to date in the background, one
// declaration per timer step, while the panel is on screen and idle. The
// selected rows can be verified, written, backed up or printed at once.
#include "painel/lote.hpp"
#include "painel/painel.hpp"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace velt {
class Interacao;
struct Programa;
}  // namespace velt

namespace velt::ui {

class ModeloPainel;
class FiltroPainel;

class JanelaPainel : public QWidget {
    Q_OBJECT
public:
    JanelaPainel(Programa& p, Interacao& ui, QWidget* pai = nullptr);
    ~JanelaPainel() override;

    // Reads the rows again (fast) and resumes the background verification.
    void recarrega();
    // The keys of the selected rows, in the order shown.
    std::vector<std::int64_t> selecionadas() const;
    // The rows shown (filtered and sorted), as the export and the printed list take them.
    std::vector<LinhaPainel> linhasVisiveis() const;

    // Runs an operation over the selected rows, then shows the summary.
    void executaLote(OperacaoLote operacao);
    void exportaCsv();
    void imprimeLista();
    // Opens the declaration of the current row.
    void abreAtual();
    // Stops the background verification until the next reload.
    void interrompeAtualizacao();
    bool atualizando() const;

    QTableView* grade() const { return grade_; }
    ModeloPainel* modelo() const { return modelo_; }
    FiltroPainel* filtro() const { return filtro_; }

    // Where the panel asks a folder (batch copies and PDFs) and a file name (CSV);
    // an empty answer gives up. Dialogs by default; tests answer them.
    std::function<QString(const QString& titulo)> pedePasta;
    std::function<QString(const QString& titulo, const QString& proposto)> pedeArquivo;
    // Shows the batch summary (a modal dialog by default).
    std::function<void(OperacaoLote, const std::vector<ResultadoLote>&)> mostraResumo;

signals:
    // The person asked to open this declaration (double click, Enter, "A&brir").
    void abrirDeclaracao(qint64 declaracao);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void criaControles();
    void estadoMudou();
    void selecaoMudou();
    void mostraContagem();
    void iniciaAtualizacao();
    void passoAtualizacao();
    bool podeAtualizar() const;
    void mostraAndamento();

    class Silenciosa;
    Programa& p_;
    Interacao& ui_;
    std::unique_ptr<Silenciosa> silenciosa_;
    ModeloPainel* modelo_;
    FiltroPainel* filtro_;
    QLineEdit* texto_;
    QComboBox* estado_;
    QLabel* contagem_;
    QTableView* grade_;
    QWidget* faixa_;
    QLabel* andamento_;
    QProgressBar* barra_;
    QPushButton* interromper_;
    QPushButton *todas_, *abrir_, *verificar_, *gravar_, *copia_, *imprimir_, *exportar_, *imprimirLista_;
    QTimer* passo_;
    std::vector<std::int64_t> pendentes_;
    size_t feitas_ = 0;
    std::set<std::int64_t> tentadas_;  // verified (or failed) in this run: never retried in a loop
    QStringList falhas_;  // of the background verification since the last reload
    bool interrompida_ = false;
    qint64 ultimaLeitura_ = 0;  // ms, the last reading of the rows during the update
};

}  // namespace velt::ui
