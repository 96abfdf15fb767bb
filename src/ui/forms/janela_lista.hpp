#pragma once
// The frame shared by the list form windows (05, 06, 08, 09): title, list,
// edit area, totals and the commands Incluir / Alterar / Excluir / Ok /
// Cancelar with the modes "GRID", "INCLUIR" and "ALTERAR". The checks and the
// saving are the core's (fichas_lista.hpp); each form supplies its fields.
// moc cannot read the standard library's concepts that the core's amount type pulls in.
#ifndef Q_MOC_RUN
#include "forms/desfazer.hpp"
#include "forms/fichas_lista.hpp"
#include "forms/lista_linhas.hpp"
#endif

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace velt {
struct Programa;
}

namespace velt::ui {

class ModeloLista;

class JanelaLista : public QWidget {
    Q_OBJECT
public:
    JanelaLista(const std::string& ficha, const char* nomeJanela, Programa& programa, QWidget* pai);
    ~JanelaLista() override;

    const std::string& estado() const { return estado_; }
    ListaFicha& lista() { return lista_; }
    QTableView* grade() const { return grade_; }

    void Incluir();
    void Alterar();
    void Excluir();
    bool Ok();
    void Cancelar();

    // Undo and redo: a pending inclusion or change is abandoned, then the step
    // is applied through the core and the list read again. False when the
    // checks refused it (the refusal is shown).
    bool aplicaPasso(const PassoLista& passo, bool desfazendo);

protected:
    // Places the edit area and the totals; the subclass calls it last in its constructor.
    void monta(QWidget* areaEdicao, QWidget* totais);

    // Keeps each label of `totais` under the grid's column of its table column,
    // as the columns are resized or scrolled.
    void alinhaSobColunas(QWidget* totais, std::vector<std::pair<QLabel*, std::string>> rotulos);

    // The row as typed.
    virtual CamposLinha leCampos() const = 0;
    // The fields show a row (while browsing, or as a change starts).
    virtual void mostraCampos(const CamposLinha& campos) = 0;
    virtual void limpaCampos() = 0;
    // Defaults and focus of a new row or a change.
    virtual void aoIniciarEdicao(bool incluindo) = 0;
    // Back to browsing: controls that only editing enables.
    virtual void aoVoltarNavegacao() {}
    // A field left with a value refused: Ok sends the focus back to it.
    virtual QWidget* campoRecusado() const { return nullptr; }
    // After a refusal of Ok: the number fields put back the value they may keep.
    virtual void aposRecusa(const Recusa&) {}
    virtual void atualizaTotais();

    bool editando() const { return estado_ != "GRID"; }
    bool incluindo() const { return estado_ == "INCLUIR"; }
    // The row being changed or shown; nullptr without one.
    const RegistroLista* linhaAtual() const;
    void mostraErro(const Recusa& r);

    Programa& p_;
    std::string ficha_, titulo_;
    // The field that takes the focus when Ok is refused over a column (set by the subclass).
    std::map<std::string, QWidget*> camposDasColunas_;
    ContextoLista ctx_;
    ListaFicha lista_;
    ModeloLista* modelo_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton *incluir_, *alterar_, *excluir_, *ok_, *cancelar_;

protected:
    void showEvent(QShowEvent* e) override;
    // Esc while a row is included or altered presses "Cancelar".
    void keyPressEvent(QKeyEvent* e) override;
    // Enter in the lists and the box moves on to the next field (a list's item is chosen first).
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void defineEstado(const std::string& e);
    void voltaNavegacao();
    void ajustaBotoes();
    void selecionaId(int64_t id);
    void aoMudarLinha();
    void navegacao(bool sim);
    void registraPasso(OperacaoLista operacao, std::int64_t id, CamposLinha antes);

    std::string estado_ = "GRID";
    int64_t idEditado_ = 0;
    QTableView* grade_;
    QWidget* area_ = nullptr;
    QVBoxLayout* layout_;
    QPointer<QWidget> barra_;
    bool primeiraVez_ = true;
};

// Widgets with a caption: a label and the field in a vertical box.
QWidget* ComLegenda(const QString& legenda, QWidget* campo, QWidget* pai);

}  // namespace velt::ui
