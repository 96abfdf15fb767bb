/*
 * Builds the navigation folders, their form nodes and the ordered form list of a declaration.
 * MontaListaFichas resets every folder and adds nodes from the fixed table, skipping those whose
 * profile condition fails. It then names folders from the dictionary and walks the nodes in folder
 * order, copying each form's dictionary record into aListaFichas. JanelaDaFicha is a lookup in a
 * fixed table of windows and help topics.
 */
#include "forms/lista_fichas.hpp"

#include "store/dicionario.hpp"
#include "store/perfil.hpp"

namespace velt {

namespace {

// One fixed navigation node: target folder index, caption, form code and the profile condition for
// including it.
struct NoFixo {
    int pasta;
    const char* legenda;  // the Simples node takes its form number after it
    const char* ficha;    // empty: the Simples form of the profile
    enum Condicao { Sempre, AtivosExterior, Refis } condicao;
};

// Table order is the node order inside each folder and, through the folder walk, the order of
// aListaFichas.
constexpr NoFixo kNos[] = {
    {0, "Dados Iniciais - F01", "01", NoFixo::Sempre},
    {0, "Dados Cadastrais - F02", "02", NoFixo::Sempre},
    {0, "Dados do Representante e do Responsável pela Pessoa Jurídica - F03", "03", NoFixo::Sempre},
    {1, "Demonstração das Receitas e do Simples a Pagar - F", "", NoFixo::Sempre},
    {2, "Ativos no Exterior - F05", "05", NoFixo::AtivosExterior},
    {2, "Identificação e Rendimentos dos Sócios - F06", "06", NoFixo::Sempre},
    {2, "Informações Gerais - F07", "07", NoFixo::Sempre},
    {2, "Compensações - F08", "08", NoFixo::Sempre},
    {2, "Exigibilidade Suspensa - F09", "09", NoFixo::Sempre},
    {2, "Refis - F10", "10", NoFixo::Refis},
};

// Forms 04A and 04B share one window with different help topics; forms 07 and 10 share the generic
// one-column window.
constexpr JanelaFicha kJanelas[] = {
    {"01", "frmDadContr", 5110},           {"02", "frmDadPJ", 5120},
    {"03", "frmDadRepre", 5130},           {"04A", "frm04ApuracaoSimples", 5140},
    {"04B", "frm04ApuracaoSimples", 5142}, {"05", "frmBE_RelBensExterior", 5180},
    {"06", "frmSocios", 5155},             {"07", "frmGenericoUmaColuna", 5160},
    {"08", "frmCompensacoes", 5170},       {"09", "frmExigibilidadeSuspensa", 5172},
    {"10", "frmGenericoUmaColuna", 5174},
};

}  // namespace

void MontaListaFichas(Navegacao& nav, const PerfilDeclaracao& perfil, Dicionario& dic) {
    // Every folder is cleared, so a folder the dictionary does not name stays hidden and disabled.
    for (auto& p : nav.pastas) p = PastaNavegacao{};
    nav.aListaFichas.clear();
    // Fills the node whose table code is empty; its caption gets the code appended, e.g. "... - F"
    // becomes "... - F04A".
    const std::string simples = FichaSimples(perfil);
    for (const auto& n : kNos) {
        // Form 05 appears only when In_AtivosExterior is "1", and form 10 only when In_Refis is
        // "1".
        if (n.condicao == NoFixo::AtivosExterior && perfil.In_AtivosExterior != "1") continue;
        if (n.condicao == NoFixo::Refis && perfil.In_Refis != "1") continue;
        auto& pasta = nav.pastas[static_cast<size_t>(n.pasta)];
        NoFicha no;
        no.ficha = *n.ficha ? n.ficha : simples;
        no.legenda = *n.ficha ? std::string(n.legenda) : std::string(n.legenda) + no.ficha;
        // Numbered 1-based after skips, so without form 05 the partners node is "1" in folder 2,
        // with key "1n".
        no.numero = std::to_string(pasta.nos.size() + 1);
        no.chave = no.numero + "n";
        pasta.nos.push_back(std::move(no));
    }
    const auto& nomes = dic.pastas();
    // Only folders that both exist and have a dictionary name are named, shown and enabled.
    for (size_t i = 0; i < nomes.size() && i < nav.pastas.size(); ++i) {
        nav.pastas[i].nome = nomes[i];
        nav.pastas[i].visivel = nav.pastas[i].habilitada = true;
    }
    for (size_t i = 0; i < nav.pastas.size(); ++i)
        for (const auto& no : nav.pastas[i].nos) {
            // Nodes without a form code are skipped, and the list stops growing at MaxEntradas
            // entries.
            if (no.ficha.empty() || nav.aListaFichas.size() >= Navegacao::MaxEntradas) continue;
            // PosicionaFicha selects the record that FichaAtual then returns, so it must come
            // first.
            dic.PosicionaFicha(no.ficha);
            const Ficha& f = dic.FichaAtual();
            EntradaListaFichas e;
            e.colunas = f.numero(AF_Nu_Max_Colunas);
            e.ficha = no.ficha;
            // The folder is stored as its index in text form.
            e.pasta = std::to_string(i);
            e.tabela = f.texto(AF_No_Tabela);
            e.periodicidade = f.periodicidade();
            e.titulo = f.texto(AF_No_Descricao);
            e.nomePasta = f.texto(AF_No_Pasta);
            nav.aListaFichas.push_back(std::move(e));
        }
}

// Returns a pointer into the static table, or nullptr for an unknown code.
const JanelaFicha* JanelaDaFicha(const std::string& ficha) {
    for (const auto& j : kJanelas)
        if (ficha == j.ficha) return &j;
    return nullptr;
}

}  // namespace velt
