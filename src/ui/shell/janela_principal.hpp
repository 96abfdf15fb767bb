#pragma once
// MDIVELT: the maximised main window with its menus, toolbar and status panels,
// the folder bar on the left and the area of the form windows.
#include "interacao_qt.hpp"
#include "shell/dialogos_menu.hpp"
#include "shell/janela_ajuda.hpp"
#include "shell/quadro_comandos.hpp"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace velt {
struct Programa;
}

namespace velt::ui {

class BarraPastas;
class JanelaPainel;
class MenuFichas;
class PilhaDesfazer;


class JanelaPrincipal : public QMainWindow, public TelaPrincipal {
    Q_OBJECT
public:
    // Without an interaction the window shows its own message boxes.
    explicit JanelaPrincipal(Programa& programa, Interacao* interacao = nullptr);
    ~JanelaPrincipal() override;

    QMdiArea* areaFichas() const { return area_; }
    BarraPastas* barraPastas() const { return barra_; }
    QuadroComandos& quadro() { return quadro_; }
    QAction* acao(Comando c) const { return acoes_[static_cast<size_t>(c)]; }
    QMenu* menu(MenuPrincipal m) const { return menus_[static_cast<size_t>(m)]; }
    // The toolbar button of an index (2..14), nullptr for separators.
    QToolButton* botaoBarra(int indice) const;
    QLabel* painel(const char* nome) const;
    JanelaAjuda* janelaAjuda() const { return ajuda_; }
    QPrinter* impressora() const { return impressora_.get(); }

    // The dialog of a command; tests and later issues replace entries here.
    void defineDialogo(Comando c, AbreDialogo dialogo) { dialogos_[c] = std::move(dialogo); }
    // Runs a command as its menu item or toolbar button does.
    void executa(Comando c);
    // Runs a dialog command with this dialog in place of its own, once.
    void executa(Comando c, AbreDialogo dialogo);
    // Help on a topic number in the program's help window.
    void mostraAjuda(int topico);
    // The help topic of the active form window (0 without one).
    int topicoAtivo() const;

    // The bar: show a folder, open a node's form (AbrePasta, AbreFichaDoNo).
    void AbrePasta(int pasta, int no = 0);
    void AbreFichaDoNo(int pasta, int no);
    QMdiSubWindow* janelaFichaAberta() const;
    // The window of a form of the open declaration, opened from the bar when
    // another one is on screen; nullptr when the bar has no such form.
    QWidget* MostraFicha(const std::string& ficha);
    PilhaDesfazer* desfazer() const { return desfazer_; }
    MenuFichas* menuFichas() const { return menuFichas_; }

    // The declarations' panel, the view while no declaration is open, and its
    // menu item; the item closes the open declaration first.
    JanelaPainel* painelDeclaracoes() const { return painelDeclaracoes_; }
    QAction* acaoPainel() const { return acaoPainel_; }
    void mostraPainel();
    // Opens a declaration as "&Abrir..." does, without its list.
    void abreDeclaracao(std::int64_t declaracao);

    // TelaPrincipal
    void ConfirmaEdicao() override;
    void FechaFichasEArvore() override;
    void RestauraArvore(Navegacao& nav, bool reinicia) override;
    void MostraPaineis(const PaineisDeclaracao* paineis) override;
    void AplicaEstado(const EstadoComandos& estado) override;
    bool FichaAberta() const override;
    void AtualizaFichaCorrente() override;
    void Ocupado(bool sim) override;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void criaMenus();
    void criaBarra();
    void configuraImpressao();
    int fechaFichas();  // number of form windows that were open
    ContextoDialogo contexto();
    AbreDialogo dialogo(Comando c);

    Programa& programa_;
    std::unique_ptr<InteracaoQt> interacaoPropria_;
    Interacao& interacao_;
    QuadroComandos quadro_;

    QMdiArea* area_;
    QStackedWidget* vista_;
    JanelaPainel* painelDeclaracoes_;
    QAction* acaoPainel_ = nullptr;
    BarraPastas* barra_;
    QToolBar* barraFerramentas_;
    std::array<QAction*, kQuantidadeComandos> acoes_{};
    std::array<QMenu*, kQuantidadeMenus> menus_{};
    std::map<int, QToolButton*> botoes_;
    std::map<int, QAction*> acoesBarra_;
    std::array<QAction*, 3> acoesPaineis_{};
    std::array<QLabel*, 3> paineis_{};
    QPointer<JanelaAjuda> ajuda_;
    std::unique_ptr<QPrinter> impressora_;
    std::map<Comando, AbreDialogo> dialogos_;
    bool gravarPelaBarra_ = false;
    PilhaDesfazer* desfazer_ = nullptr;
    QMenu* menuEditar_ = nullptr;
    MenuFichas* menuFichas_ = nullptr;
};

}  // namespace velt::ui
