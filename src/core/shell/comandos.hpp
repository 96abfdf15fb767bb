#pragma once
// The main window's commands: the menu and toolbar tables, which commands are
// enabled (HabilitaSemDeclaracao, HabilitaComDeclaracao, HabilitaMenus,
// HabilitaBotoes, HabilitaNavegacao) and the status panel texts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velt {

struct PerfilDeclaracao;

enum class Comando : int {
    Nova,
    Abrir,
    Importar,
    Fechar,
    Excluir,
    VerificarPendencias,
    Gravar,
    Transmitir,
    ImprimirDeclaracao,
    ImprimirFicha,
    ImprimirRecibo,
    ConfigurarImpressao,
    Sair,
    GravarCopia,
    RecuperarCopia,
    Conteudo,
    InstrucoesPreenchimento,
    InstrucoesImportacao,
    InstrucoesNavegacao,
    PaginaKVB,
    Sobre,
    Comparar,
    Quantidade
};
inline constexpr int kQuantidadeComandos = static_cast<int>(Comando::Quantidade);

// Top menus, in menu-bar order.
enum class MenuPrincipal : int { Declaracao, Ferramentas, Ajuda };
inline constexpr int kQuantidadeMenus = 3;

struct ItemMenu {
    Comando comando;
    MenuPrincipal menu;
    bool noSubmenuImprimir;  // inside "&Imprimir" of "&Declaração"
    std::string_view titulo;
    std::string_view atalho;  // portable key sequence text, empty for none
    bool separadorDepois;
    std::string_view nome;  // object name of the menu item
};
// Every item in menu order (the "&Imprimir" submenu stands before "&Configurar Impressão...").
const std::vector<ItemMenu>& ItensMenu();
const ItemMenu& ItemDoComando(Comando c);
inline constexpr std::string_view kTituloSubmenuImprimir = "&Imprimir";
std::string_view TituloMenu(MenuPrincipal m);

// Toolbar buttons by index; the indices not listed are separators.
struct BotaoBarra {
    int indice;
    Comando comando;
    std::string_view dica;
};
const std::vector<BotaoBarra>& BotoesBarra();
inline constexpr int kIndiceBotaoImprimir = 8;
inline constexpr int kIndiceMaximoBarra = 14;
inline constexpr std::string_view kImprimirFichaCorrente = "Imprimir Ficha Corrente";
inline constexpr std::string_view kImprimirDeclaracaoCorrente = "Imprimir Declaração Corrente";

// Which controls of the main window are enabled.
struct EstadoComandos {
    std::array<bool, kQuantidadeComandos> itens{};  // menu items
    std::array<bool, kQuantidadeMenus> menus{};
    std::array<bool, kIndiceMaximoBarra + 1> botoes{};  // toolbar, by index
    bool navegacao = false;                              // folder buttons and trees

    bool item(Comando c) const { return itens[static_cast<size_t>(c)]; }
    bool botao(int indice) const { return indice >= 0 && indice <= kIndiceMaximoBarra && botoes[static_cast<size_t>(indice)]; }
    bool menu(MenuPrincipal m) const { return menus[static_cast<size_t>(m)]; }
};

// The state at load, before the count is known: every menu item that no rule
// touches is enabled, the rest as without a declaration and no declarations.
EstadoComandos EstadoInicial();
void HabilitaSemDeclaracao(EstadoComandos& e, int contagem);
void HabilitaComDeclaracao(EstadoComandos& e);
void HabilitaMenus(EstadoComandos& e, bool sim);
void HabilitaBotoes(EstadoComandos& e, bool sim);
void HabilitaNavegacao(EstadoComandos& e, bool sim);

// The three status panels of an open declaration.
struct PaineisDeclaracao {
    std::string cnpj, dicaCnpj;
    std::string situacao, dicaSituacao;
    std::string razao, dicaRazao;
};
PaineisDeclaracao MontaPaineis(const PerfilDeclaracao& perfil, const std::string& anoDeclaracao);
// A blank and the name; a name longer than 45 characters is cut to 45 and followed by " ...".
std::string TextoRazao(std::string_view nome);

// The about box's version line: " Versão " + "@.@@" + "a de " + release date.
std::string LinhaVersao(const std::string& versaoPrograma, const std::string& dataLiberacao);

// The authority's web address: setting VELT2008_PAGINA_KVB, else the built-in one.
std::string EnderecoPaginaKVB();

// Closing the main window is refused while a list form row is being included
// or altered outside a menu command.
bool PodeFecharPrincipal(const std::string& modoInteracao, const std::string& estadoEdicao);

// Help topics of the menu.
inline constexpr int kTopicoConteudo = 0;
inline constexpr int kTopicoPreenchimento = 5100;
inline constexpr int kTopicoImportacao = 5001;
inline constexpr int kTopicoNavegacao = 2003;
inline constexpr int kTopicoConfigurarImpressora = 6011;
// The anchor of a topic in the help file.
std::string AncoraTopico(int topico);

}  // namespace velt
