/*
 * Runs the main window's commands inside a common frame. The mode goes to "Menu", the pending edit
 * is committed, the form windows close and menus and toolbar are disabled while a dialog runs.
 * Afterwards the commands are recomputed from the declaration count and the open declaration, if
 * any, is shown again. The command state lives in estado_ and reaches the window only through
 * aplica, so each change of it is followed by aplica. Navigation is reset whenever the next
 * showing must start from the first folder.
 */
#include "shell/quadro_comandos.hpp"

#include "store/trata_erro.hpp"

#include "store/programa.hpp"
#include "store/perfil.hpp"

namespace velt {

// Guarda commands have the open profile saved before the dialog and restored after it; Limpa
// commands have it cleared before, and ExecutaDialogo clears it again after Transmitir.
TratamentoPerfil PerfilDoComando(Comando c) {
    switch (c) {
        case Comando::Gravar:
        case Comando::RecuperarCopia:
        case Comando::Sobre:
        case Comando::Comparar:
        case Comando::GravarCopia:
        case Comando::ImprimirDeclaracao:
        case Comando::ImprimirRecibo: return TratamentoPerfil::Guarda;
        case Comando::Importar:
        case Comando::Transmitir: return TratamentoPerfil::Limpa;
        default: return TratamentoPerfil::Nenhum;
    }
}

bool ComandoDeDialogo(Comando c) {
    switch (c) {
        case Comando::Abrir:
        case Comando::Excluir:
        case Comando::Importar:
        case Comando::Gravar:
        case Comando::Transmitir:
        case Comando::ImprimirDeclaracao:
        case Comando::ImprimirRecibo:
        case Comando::GravarCopia:
        case Comando::RecuperarCopia:
        case Comando::Comparar:
        case Comando::Sobre: return true;
        default: return false;
    }
}

// Only the place is forgotten; the folder and node lists built by MontaListaFichas stay as they
// are.
void ReiniciaNavegacao(Navegacao& nav) {
    nav.pastaVisivel = 0;
    nav.noSelecionado = 0;
    nav.ultimoNo = kNoInicial;
    nav.fichaAtual.clear();
}

QuadroComandos::QuadroComandos(Programa& programa, TelaPrincipal& tela)
    : p_(programa), tela_(tela), estado_(EstadoInicial()) {
    ReiniciaNavegacao(navegacao_);
}

void QuadroComandos::aplica() { tela_.AplicaEstado(estado_); }

// Only exceptions derived from std::exception are caught and shown; any other kind goes up and
// stops the command.
void QuadroComandos::confirma() {
    try {
        tela_.ConfirmaEdicao();
    } catch (const std::exception& e) {
        // the command still runs; the user learns that the edit was not saved
        p_.mensagens->interacao().mostra(TextoDaFalha(*p_.mensagens, e, p_.banco.get()), Botoes::OkErro, " VELT 2008");
    }
}

void QuadroComandos::Carrega() {
    HabilitaSemDeclaracao(estado_, p_.banco->ContaDeclaracoes());
    aplica();
}

void QuadroComandos::MostraDeclaracao(int fichaInicial) {
    const PaineisDeclaracao paineis = MontaPaineis(p_.DeclaracaoAberta, AnoDeclaracao(p_, p_.DeclaracaoAberta));
    tela_.MostraPaineis(&paineis);
    // The form list is rebuilt from the open declaration before RestauraArvore, which builds the
    // bar from this navigation.
    MontaListaFichas(navegacao_, p_.DeclaracaoAberta, *p_.dicionario);
    HabilitaMenus(estado_, true);
    HabilitaBotoes(estado_, true);
    HabilitaComDeclaracao(estado_);
    estado_.navegacao = true;
    aplica();
    // With 0 the place is forgotten before the bar is restored, so the first folder opens; with 1
    // navegacao_ is kept and the remembered node reopens.
    if (fichaInicial == 0) ReiniciaNavegacao(navegacao_);
    tela_.RestauraArvore(navegacao_, fichaInicial == 0);
}

void QuadroComandos::FechaTelas() {
    tela_.FechaFichasEArvore();
    navegacao_.fichaAtual.clear();
    estado_.navegacao = false;
    tela_.MostraPaineis(nullptr);
    HabilitaSemDeclaracao(estado_, p_.banco->ContaDeclaracoes());
    aplica();
}

// The dialog runs with the screens closed and menus and toolbar off. Afterwards only the menus
// come back here; the toolbar returns through MostraDeclaracao, and only when a declaration is
// left open.
void QuadroComandos::ExecutaDialogo(Comando c, const Dialogo& dialogo) {
    p_.ModoInteracao = "Menu";
    confirma();
    FechaTelas();

    HabilitaMenus(estado_, false);
    HabilitaBotoes(estado_, false);
    aplica();
    const TratamentoPerfil perfil = PerfilDoComando(c);
    if (perfil == TratamentoPerfil::Guarda) GuardaPerfil(p_);
    if (perfil == TratamentoPerfil::Limpa) LimpaPerfil(p_);

    const ResultadoDialogo r = rodaDialogo(dialogo);

    HabilitaMenus(estado_, true);
    if (perfil == TratamentoPerfil::Guarda) RestauraPerfil(p_);
    // Transmitir is a Limpa command, so the profile is cleared both before and after its dialog.
    if (c == Comando::Transmitir) LimpaPerfil(p_);
    // writing loads each chosen declaration with its own form list: the place in the bar is lost
    if (c == Comando::Gravar) ReiniciaNavegacao(navegacao_);
    HabilitaSemDeclaracao(estado_, p_.banco->ContaDeclaracoes());
    aplica();

    // Only an Abrir that chose a declaration starts from the first folder. Any other dialog that
    // leaves a declaration open returns to the remembered place.
    if (c == Comando::Abrir && r.declaracaoEscolhida && p_.DeclaracaoAberta.aberta()) {
        MostraDeclaracao(0);
        p_.ModoInteracao = "Edicao";
    } else if (p_.DeclaracaoAberta.aberta()) {
        MostraDeclaracao(1);
        p_.ModoInteracao = "Edicao";
    }
}

// Only the failure path restores the menus and commands here; on success the caller does it,
// because it also decides what to show next.
ResultadoDialogo QuadroComandos::rodaDialogo(const Dialogo& dialogo) {
    try {
        return dialogo();
    } catch (...) {
        HabilitaMenus(estado_, true);
        HabilitaSemDeclaracao(estado_, p_.banco->ContaDeclaracoes());
        aplica();
        throw;
    }
}

// Unlike ExecutaDialogo, navigation is switched off and applied before the edit is committed, and
// the profile is neither saved nor cleared.
void QuadroComandos::Nova(const Dialogo& dialogo) {
    p_.ModoInteracao = "Menu";
    HabilitaNavegacao(estado_, false);
    aplica();
    confirma();
    FechaTelas();
    HabilitaMenus(estado_, false);
    HabilitaBotoes(estado_, false);
    aplica();

    const ResultadoDialogo r = rodaDialogo(dialogo);
    HabilitaMenus(estado_, true);
    aplica();

    // A created or chosen declaration starts from the first folder while the window is marked
    // busy. The declaration commands and navigation are applied again after MostraDeclaracao.
    if (r.declaracaoEscolhida && p_.DeclaracaoAberta.aberta()) {
        tela_.Ocupado(true);
        MostraDeclaracao(0);
        HabilitaComDeclaracao(estado_);
        HabilitaNavegacao(estado_, true);
        aplica();
        p_.ModoInteracao = "Edicao";
        tela_.Ocupado(false);
    } else if (p_.DeclaracaoAberta.aberta()) {
        MostraDeclaracao(1);
        p_.ModoInteracao = "Edicao";
    } else {
        HabilitaSemDeclaracao(estado_, p_.banco->ContaDeclaracoes());
        aplica();
    }
}

void QuadroComandos::Fechar() {
    // Without an open form window nothing happens. Otherwise both the place in the bar and the
    // profile are dropped.
    if (!tela_.FichaAberta()) return;
    p_.ModoInteracao = "Menu";
    confirma();
    FechaTelas();
    ReiniciaNavegacao(navegacao_);
    LimpaPerfil(p_);
}

void QuadroComandos::ComandoDaFicha(Comando c, const Dialogo& dialogo, bool imprimirDeclaracao) {
    if (!tela_.FichaAberta()) return;
    HabilitaNavegacao(estado_, false);
    aplica();
    p_.ModoInteracao = "Menu";
    confirma();
    // The print choice is filled before the dialog runs because the printing dialog reads it.
    // Other commands leave the previous choice untouched.
    if (c == Comando::ImprimirFicha) {
        impressao_.fichaCorrente = !imprimirDeclaracao;
        impressao_.declaracao = imprimirDeclaracao;
        impressao_.pendente = true;
        impressao_.declaracoes = {p_.DeclaracaoAberta.In_Declaracao};
        impressao_.ficha = navegacao_.fichaAtual;
    }
    try {
        dialogo();
    } catch (...) {
        p_.ModoInteracao = "Edicao";
        HabilitaNavegacao(estado_, true);
        aplica();
        throw;
    }
    tela_.AtualizaFichaCorrente();
    p_.ModoInteracao = "Edicao";
    HabilitaNavegacao(estado_, true);
    aplica();
}

// No menus are disabled and the screens stay open. The mode becomes "Edicao" only after acao
// returns; if acao throws, the mode is left as it was.
void QuadroComandos::ComandoSimples(const std::function<void()>& acao) {
    confirma();
    acao();
    p_.ModoInteracao = "Edicao";
}

void QuadroComandos::Sair() { p_.ModoInteracao = "Menu"; }

bool QuadroComandos::FechaPrincipal(const std::string& estadoEdicao) {
    // Refuses with no side effect when PodeFecharPrincipal says no; otherwise the edit is
    // committed before the forms close.
    if (!PodeFecharPrincipal(p_.ModoInteracao, estadoEdicao)) return false;
    confirma();
    tela_.FechaFichasEArvore();
    tela_.MostraPaineis(nullptr);
    tela_.Ocupado(false);
    return true;
}

}  // namespace velt
