#pragma once
// The folder bar of the main window: folders and form nodes of the open
// declaration, the window and help topic of each form, and the navigation state.
#include <string>
#include <vector>

namespace velt {

struct PerfilDeclaracao;

struct NoFicha {
    std::string chave;   // running number in the folder followed by "n"
    std::string titulo;  // caption of the node
    std::string ficha;   // form number
};

struct PastaFichas {
    std::string nome;
    std::vector<NoFicha> nos;
};

inline constexpr int kMaximoPastas = 8;

// "Cadastro", "Simples" and "Informações" with the nodes the profile calls for.
std::vector<PastaFichas> MontaPastas(const PerfilDeclaracao& perfil);

// The window that shows a form and its help topic.
struct JanelaDaFicha {
    std::string ficha;
    std::string janela;
    int topico = 0;
};
// nullptr for an unknown form.
const JanelaDaFicha* BuscaJanelaDaFicha(const std::string& ficha);

// The remembered place in the bar. `ultimoNo` "Dados Cadastrais" means "start
// from the first folder", as after creating or opening a declaration.
inline constexpr const char* kNoInicial = "Dados Cadastrais";
struct EstadoNavegacao {
    int pasta = 0;
    int no = 0;
    std::string ultimoNo = kNoInicial;
    std::string fichaCorrente;  // empty when no form is open
    int topicoAjuda = 0;

    void reinicia() { *this = EstadoNavegacao{}; }
};

}  // namespace velt
