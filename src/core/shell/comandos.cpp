/*
 * Holds the static tables of menu items and toolbar buttons, sets the enabled flags of
 * EstadoComandos for each program state, and builds the status-panel texts. EstadoInicial enables
 * everything, then applies HabilitaSemDeclaracao with a count of zero. HabilitaComDeclaracao only
 * turns flags on, so going back to no open declaration needs HabilitaSemDeclaracao again. Items
 * are indexed by their Comando value and buttons by their toolbar index.
 */
#include "shell/comandos.hpp"

#include "base/formato_br.hpp"
#include "store/perfil.hpp"

#include <cstdlib>
#include <stdexcept>

namespace velt {

namespace {

using C = Comando;
using M = MenuPrincipal;

constexpr std::string_view kCnpjMascara = "@@.@@@.@@@/@@@@-@@";

// Both arrays are indexed directly, so every Comando value and button index must lie within them.
void define(EstadoComandos& e, Comando c, bool sim) { e.itens[static_cast<size_t>(c)] = sim; }
void defineBotao(EstadoComandos& e, int indice, bool sim) { e.botoes[static_cast<size_t>(indice)] = sim; }

// The eight menu items that follow whether a declaration is open.
constexpr Comando kItensDeclaracao[] = {C::Abrir,      C::Excluir,       C::Gravar,
                                        C::ImprimirDeclaracao, C::GravarCopia, C::Fechar,
                                        C::VerificarPendencias, C::ImprimirFicha};

}  // namespace

// Built once on the first call and shared by every caller.
const std::vector<ItemMenu>& ItensMenu() {
    static const std::vector<ItemMenu> itens = {
        {C::Nova, M::Declaracao, false, "&Nova...", "Ctrl+N", false, "mnuNova"},
        {C::Abrir, M::Declaracao, false, "&Abrir...", "Ctrl+A", false, "mnuAbrir"},
        {C::Importar, M::Declaracao, false, "I&mportar...", "Ctrl+M", true, "mnuImportar"},
        {C::Fechar, M::Declaracao, false, "&Fechar", "Ctrl+F", true, "mnuFechar"},
        {C::Excluir, M::Declaracao, false, "&Excluir...", "Ctrl+E", true, "mnuExcluir"},
        {C::VerificarPendencias, M::Declaracao, false, "Verificar &Pendências", "Ctrl+P", false, "mnuVerificar"},
        {C::Comparar, M::Declaracao, false, "Compa&rar Declarações...", "", false, "mnuComparar"},
        {C::Gravar, M::Declaracao, false, "&Gravar Declaração para Entrega à KVB...", "Ctrl+G", true, "mnuGravar"},
        {C::Transmitir, M::Declaracao, false, "&Transmitir via Internet...", "Ctrl+T", true, "mnuTransmitir"},
        {C::ImprimirDeclaracao, M::Declaracao, true, "&Declaração...", "Ctrl+D", false, "mnuImprimirDeclaracao"},
        {C::ImprimirFicha, M::Declaracao, true, "F&icha Corrente", "Ctrl+I", false, "mnuImprimirFicha"},
        {C::ImprimirRecibo, M::Declaracao, true, "&Recibo...", "Ctrl+R", false, "mnuImprimirRecibo"},
        {C::ConfigurarImpressao, M::Declaracao, false, "&Configurar Impressão...", "", true, "mnuConfigurarImpressao"},
        {C::Sair, M::Declaracao, false, "&Sair", "Ctrl+S", false, "mnuSair"},
        {C::GravarCopia, M::Ferramentas, false, "Gravar Cópia de &Segurança...", "", false, "mnuGravarCopia"},
        {C::RecuperarCopia, M::Ferramentas, false, "&Recuperar Cópia de Segurança...", "", false, "mnuRecuperarCopia"},
        {C::Conteudo, M::Ajuda, false, "&Conteúdo", "", true, "mnuConteudo"},
        {C::InstrucoesPreenchimento, M::Ajuda, false, "Instruções de &Preenchimento", "", false, "mnuPreenchimento"},
        {C::InstrucoesImportacao, M::Ajuda, false, "Instruções de &Importação", "", false, "mnuImportacaoAjuda"},
        {C::InstrucoesNavegacao, M::Ajuda, false, "Instruções de &Navegação", "", true, "mnuNavegacao"},
        {C::PaginaKVB, M::Ajuda, false, "&Acesso à Página da KVB na Internet", "", true, "mnuPaginaKVB"},
        {C::Sobre, M::Ajuda, false, "&Sobre o VELT 2008", "", false, "mnuSobre"},
    };
    return itens;
}

// Linear search of ItensMenu; a Comando without an entry throws std::out_of_range.
const ItemMenu& ItemDoComando(Comando c) {
    for (const auto& i : ItensMenu())
        if (i.comando == c) return i;
    throw std::out_of_range("comando sem item de menu");
}

std::string_view TituloMenu(MenuPrincipal m) {
    switch (m) {
        case M::Declaracao: return "&Declaração";
        case M::Ferramentas: return "&Ferramentas";
        case M::Ajuda: return "&Ajuda";
    }
    // Reached only for a value outside the three menus, and yields an empty view.
    return {};
}

// Each entry's index is its toolbar position and is used as the index into botoes; the positions
// are not consecutive.
const std::vector<BotaoBarra>& BotoesBarra() {
    static const std::vector<BotaoBarra> botoes = {
        {2, C::Nova, "Nova"},
        {3, C::Abrir, "Abrir"},
        {4, C::Fechar, "Fechar"},
        {5, C::VerificarPendencias, "Verificar pendências da declaração corrente"},
        {6, C::Gravar, "Gravar declaração corrente para entrega à KVB"},
        {kIndiceBotaoImprimir, C::ImprimirFicha, "Imprimir"},
        {10, C::Transmitir, "Transmitir declaração via Internet"},
        {12, C::Conteudo, "Ajuda do programa"},
        {14, C::Sair, "Sair do programa"},
    };
    return botoes;
}

// Items that HabilitaSemDeclaracao does not touch, such as Nova, Importar or Sair, stay enabled.
EstadoComandos EstadoInicial() {
    EstadoComandos e;
    e.itens.fill(true);
    e.menus.fill(true);
    e.navegacao = false;
    HabilitaSemDeclaracao(e, 0);
    return e;
}

// Sets every flag it touches, so it also undoes HabilitaComDeclaracao. Fechar,
// VerificarPendencias, ImprimirFicha and buttons 4, 5, 6 and print always go off, while contagem
// above zero decides the other listed commands and button 3.
void HabilitaSemDeclaracao(EstadoComandos& e, int contagem) {
    const bool ha = contagem > 0;
    for (Comando c : {C::Abrir, C::Excluir, C::Gravar, C::ImprimirDeclaracao, C::GravarCopia, C::Comparar})
        define(e, c, ha);
    for (Comando c : {C::Fechar, C::VerificarPendencias, C::ImprimirFicha}) define(e, c, false);
    defineBotao(e, 2, true);
    defineBotao(e, 3, ha);
    for (int i : {4, 5, 6, kIndiceBotaoImprimir}) defineBotao(e, i, false);
    for (int i : {10, 12, 14}) defineBotao(e, i, true);
}

// Comparar, the menus and buttons 2, 10, 12 and 14 keep whatever state they had.
void HabilitaComDeclaracao(EstadoComandos& e) {
    for (Comando c : kItensDeclaracao) define(e, c, true);
    for (int i : {3, 4, 5, 6, kIndiceBotaoImprimir}) defineBotao(e, i, true);
}

void HabilitaMenus(EstadoComandos& e, bool sim) { e.menus.fill(sim); }

void HabilitaBotoes(EstadoComandos& e, bool sim) {
    for (const auto& b : BotoesBarra()) defineBotao(e, b.indice, sim);
}

// Button 12 is left out and keeps its state; every menu follows sim.
void HabilitaNavegacao(EstadoComandos& e, bool sim) {
    e.navegacao = sim;
    for (int i : {2, 3, 4, 5, 6, kIndiceBotaoImprimir, 10, 14}) defineBotao(e, i, sim);
    HabilitaMenus(e, sim);
}

// Walks at most 45 characters, stepping by the length each lead byte announces; a stray
// continuation byte counts as one. E.g. 50 ASCII letters give a blank, the first 45 and " ..."; 45
// or fewer give a blank and the whole name.
std::string TextoRazao(std::string_view nome) {
    // Count characters, not bytes: the names are UTF-8.
    size_t bytes = 0;
    int caracteres = 0;
    while (bytes < nome.size() && caracteres < 45) {
        const auto c = static_cast<unsigned char>(nome[bytes]);
        bytes += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        ++caracteres;
    }
    // A sequence cut short at the end could step past it.
    bytes = std::min(bytes, nome.size());
    if (bytes < nome.size()) return " " + std::string(nome.substr(0, bytes)) + " ...";
    return " " + std::string(nome);
}

// The panels may shorten the name; the tips keep the full text.
PaineisDeclaracao MontaPaineis(const PerfilDeclaracao& perfil, const std::string& anoDeclaracao) {
    PaineisDeclaracao p;
    p.cnpj = FormataTexto(perfil.Nu_CNPJ.aparado(), kCnpjMascara);
    p.dicaCnpj = p.cnpj;
    p.situacao = anoDeclaracao;
    p.dicaSituacao = anoDeclaracao;
    const std::string nome(perfil.No_Nome_Empresarial.aparado());
    p.razao = TextoRazao(nome);
    p.dicaRazao = nome;
    return p;
}

std::string LinhaVersao(const std::string& versaoPrograma, const std::string& dataLiberacao) {
    return " Versão " + FormataTexto(versaoPrograma, "@.@@") + "a de " + dataLiberacao;
}

std::string EnderecoPaginaKVB() {
    // A non-empty environment variable overrides the built-in address.
    if (const char* e = std::getenv("VELT2008_PAGINA_KVB"); e && *e) return e;
    return "https://www.kvb.gov.br/";
}

// In "Menu" mode closing is always allowed; otherwise any editing state other than "INCLUIR" and
// "ALTERAR" allows it, an empty one included.
bool PodeFecharPrincipal(const std::string& modoInteracao, const std::string& estadoEdicao) {
    if (modoInteracao == "Menu") return true;
    return estadoEdicao != "INCLUIR" && estadoEdicao != "ALTERAR";
}

// E.g. topic 12 gives "t12".
std::string AncoraTopico(int topico) { return "t" + std::to_string(topico); }

}  // namespace velt
