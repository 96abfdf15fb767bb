#pragma once
// The folders and form nodes of the navigation bar and the ordered list of the
// open declaration's forms (aListaFichas), built from its profile.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velt {

class Dicionario;
struct PerfilDeclaracao;

struct NoFicha {
    std::string pai;               // empty: every node is top level
    std::string numero;            // running number within the folder
    std::string chave;             // number followed by "n"
    std::string legenda;
    std::string nivel = "0";
    std::string expansivel = "0";
    std::string ficha;
    bool habilitado = true;
    int indice = -1;               // the index the tree control gave the node
};

struct PastaNavegacao {
    std::string nome;
    std::vector<NoFicha> nos;      // at most 101
    bool visivel = false, habilitada = false;
};

struct EntradaListaFichas {
    int64_t colunas = 0;           // Nu_Max_Colunas
    std::string ficha;
    std::string pasta;             // index of the folder as text: "0", "1", "2"
    std::string tabela;            // No_Tabela
    std::string periodicidade;     // In_Mensal_Trimestral_Anual
    std::string titulo;            // No_Descricao
    std::string nomePasta;         // No_Pasta

    // A grid form (it has value columns): computed, recalculated in background.
    bool grade() const { return colunas > 0; }
    // A grid form with one column group per month.
    bool mensal() const { return grade() && periodicidade == "M"; }
};

struct Navegacao {
    static constexpr int MaxPastas = 8;
    static constexpr int MaxEntradas = 102;
    std::array<PastaNavegacao, MaxPastas> pastas;
    std::vector<EntradaListaFichas> aListaFichas;
    int pastaVisivel = 0;
    int noSelecionado = 0;
    std::string ultimoNo;
    std::string fichaAtual;
};

// Rebuilds folders, nodes and the form list from the profile.
void MontaListaFichas(Navegacao& nav, const PerfilDeclaracao& perfil, Dicionario& dicionario);

// The window that shows a form and its help topic.
struct JanelaFicha {
    const char* ficha;
    const char* janela;
    int topicoAjuda;
};
const JanelaFicha* JanelaDaFicha(const std::string& ficha);

}  // namespace velt
