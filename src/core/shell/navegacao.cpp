/*
 * Builds the folder bar of a declaration from its profile and maps each form number to the window
 * and help topic that show it. MontaPastas fills three folders in a fixed order and adds the
 * optional nodes only when the profile's flags ask for them. BuscaJanelaDaFicha then resolves the
 * form number that a node carries.
 */
#include "shell/navegacao.hpp"

#include "store/perfil.hpp"

namespace velt {

namespace {

// Keys run "1n", "2n" and so on in the order nodes are added, so a skipped optional form shifts
// the keys after it: with F05 absent, F06 gets "1n" in the third folder.
void acrescenta(PastaFichas& pasta, std::string titulo, std::string ficha) {
    pasta.nos.push_back({std::to_string(pasta.nos.size() + 1) + "n", std::move(titulo), std::move(ficha)});
}

}  // namespace

std::vector<PastaFichas> MontaPastas(const PerfilDeclaracao& perfil) {
    std::vector<PastaFichas> pastas(3);
    pastas[0].nome = "Cadastro";
    acrescenta(pastas[0], "Dados Iniciais - F01", "01");
    acrescenta(pastas[0], "Dados Cadastrais - F02", "02");
    acrescenta(pastas[0], "Dados do Representante e do Responsável pela Pessoa Jurídica - F03", "03");

    pastas[1].nome = "Simples";
    // Only the text "0" picks 04A; any other value, the empty string included, gives 04B.
    const std::string simples = perfil.In_PercentuaisMajorados == "0" ? "04A" : "04B";
    acrescenta(pastas[1], "Demonstração das Receitas e do Simples a Pagar - F" + simples, simples);

    pastas[2].nome = "Informações";
    if (perfil.In_AtivosExterior == "1") acrescenta(pastas[2], "Ativos no Exterior - F05", "05");
    acrescenta(pastas[2], "Identificação e Rendimentos dos Sócios - F06", "06");
    acrescenta(pastas[2], "Informações Gerais - F07", "07");
    acrescenta(pastas[2], "Compensações - F08", "08");
    acrescenta(pastas[2], "Exigibilidade Suspensa - F09", "09");
    if (perfil.In_Refis == "1") acrescenta(pastas[2], "Refis - F10", "10");
    return pastas;
}

// Linear search over a static table built on the first call, so the returned pointer stays valid
// for the rest of the program. 04A and 04B share one window but have different help topics.
const JanelaDaFicha* BuscaJanelaDaFicha(const std::string& ficha) {
    static const std::vector<JanelaDaFicha> tabela = {
        {"01", "frmDadContr", 5110},
        {"02", "frmDadPJ", 5120},
        {"03", "frmDadRepre", 5130},
        {"04A", "frm04ApuracaoSimples", 5140},
        {"04B", "frm04ApuracaoSimples", 5142},
        {"05", "frmBE_RelBensExterior", 5180},
        {"06", "frmSocios", 5155},
        {"07", "frmGenericoUmaColuna", 5160},
        {"08", "frmCompensacoes", 5170},
        {"09", "frmExigibilidadeSuspensa", 5172},
        {"10", "frmGenericoUmaColuna", 5174},
    };
    for (const auto& j : tabela)
        if (j.ficha == ficha) return &j;
    return nullptr;
}

}  // namespace velt
