#pragma once
// The frame around the main window's commands: interaction mode, committing the
// edit, closing the form windows, disabling and re-enabling menus and toolbar,
// saving or clearing the open profile and showing the open declaration again.
// The window itself is reached through TelaPrincipal.
#include "shell/comandos.hpp"
#include "forms/lista_fichas.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velt {

struct Programa;

// What the frame needs of the main window.
class TelaPrincipal {
public:
    virtual ~TelaPrincipal() = default;
    // Stores the value being typed in the active form window (an Enter to its
    // focused control unless that is a button or a check box).
    virtual void ConfirmaEdicao() = 0;
    // Closes every form window and hides and disables the folder bar (EscondeArvore).
    virtual void FechaFichasEArvore() = 0;
    // Rebuilds the folder bar from the navigation and shows it with the initial
    // form (RestauraArvore): the first folder when `reinicia`, else the remembered node.
    virtual void RestauraArvore(Navegacao& nav, bool reinicia) = 0;
    // Shows the panels, or clears and hides them (nullptr).
    virtual void MostraPaineis(const PaineisDeclaracao* paineis) = 0;
    virtual void AplicaEstado(const EstadoComandos& estado) = 0;
    virtual bool FichaAberta() const = 0;
    // After verification or printing from a form: refresh it and give it the focus back.
    virtual void AtualizaFichaCorrente() = 0;
    virtual void Ocupado(bool sim) = 0;
};

// The answer of a dialog: whether it left a declaration to show (created or chosen).
struct ResultadoDialogo {
    bool declaracaoEscolhida = false;
};
using Dialogo = std::function<ResultadoDialogo()>;

// The remembered node that means "start from the first folder".
inline constexpr const char* kNoInicial = "Dados Cadastrais";
// Forgets the place in the bar (the next showing starts from the first folder).
void ReiniciaNavegacao(Navegacao& nav);

// The print choice read by the printing dialog.
struct EscolhaImpressao {
    bool fichaCorrente = false;
    bool declaracao = false;
    bool pendente = false;
    std::vector<std::int32_t> declaracoes;  // the open declaration's key
    std::string ficha;                      // the current form
};

// What a dialog command does with the open profile around the dialog.
enum class TratamentoPerfil { Nenhum, Guarda, Limpa };
TratamentoPerfil PerfilDoComando(Comando c);
// Commands run in the dialog frame.
bool ComandoDeDialogo(Comando c);

class QuadroComandos {
public:
    QuadroComandos(Programa& programa, TelaPrincipal& tela);

    const EstadoComandos& estado() const { return estado_; }
    // Folders, nodes, aListaFichas and the place in the bar.
    Navegacao& navegacao() { return navegacao_; }
    EscolhaImpressao& escolhaImpressao() { return impressao_; }

    // The main window's loading: commands from the count of settled declarations.
    void Carrega();
    // Shows the open declaration: panels, form list, menus and toolbar, the
    // declaration commands, the folder bar and the initial form (0 from the
    // start, 1 where the user was).
    void MostraDeclaracao(int fichaInicial);
    // Closes the bar and the forms, clears the panels, commands from the count.
    void FechaTelas();

    // The dialog frame ("&Abrir...", "&Excluir...", import, writing, transmission,
    // the two print dialogs, backup, restore, about).
    void ExecutaDialogo(Comando c, const Dialogo& dialogo);
    void Nova(const Dialogo& dialogo);
    void Fechar();
    // Verification and printing from an open form (choice: the current form or
    // the whole declaration). Nothing without a form window.
    void ComandoDaFicha(Comando c, const Dialogo& dialogo, bool imprimirDeclaracao = false);
    // Commits the edit and sets the mode for commands without a frame (printer set-up, help).
    void ComandoSimples(const std::function<void()>& acao);

    // "&Sair": the mode becomes "Menu" before the window closes.
    void Sair();
    // Whether the window may close now (see PodeFecharPrincipal); when it may,
    // commits the edit and closes the forms.
    bool FechaPrincipal(const std::string& estadoEdicao);

private:
    // Runs a dialog; on an error the menus come back before it goes up.
    ResultadoDialogo rodaDialogo(const Dialogo& dialogo);
    void confirma();
    void aplica();

    Programa& p_;
    TelaPrincipal& tela_;
    EstadoComandos estado_;
    Navegacao navegacao_;
    EscolhaImpressao impressao_;
};

}  // namespace velt
