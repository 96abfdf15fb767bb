#pragma once
// The pending-items list as the window shows it: the heading labels and, per
// item of ConsultaPendencias, its three columns.
#include <optional>
#include <string>
#include <vector>

namespace velt {

struct Programa;
struct PerfilDeclaracao;
class Banco;

struct CabecalhoPendencias {
    std::string cnpj;    // PanCgcPend: "@@.@@@.@@@/@@@@-@@"
    std::string ano;     // PanTofgPend
    std::string tipo;    // Pandatapend: "Original", "Retificadora" or empty
    std::string avisos;  // panAviso: "Total de Avisos - n"
    std::string erros;   // PanErro: "Total de Erros - n"
};
CabecalhoPendencias MontaCabecalhoPendencias(const Programa& p, const PerfilDeclaracao& perfil);

struct ItemPendencia {
    std::string codigo, classe, ficha, pasta, descricao, sequencia, mensagem;
    int linha = 0;
    std::optional<int> coluna;

    // Column 0: the folder, a line break and the form's description.
    std::string colunaFicha() const { return pasta + "\n" + descricao; }
    // Column 1: the class as the user reads it.
    std::string colunaClasse() const { return classe == "2" ? "Erro" : classe == "4" ? "Aviso" : classe; }
    // Column 2: the locating text and a line break before the message, when there is one.
    std::string colunaMensagem() const { return sequencia.empty() ? mensagem : sequencia + "\n" + mensagem; }
};
// The items of the last verification in the order of ConsultaPendencias.
std::vector<ItemPendencia> LeRelacaoPendencias(Banco& banco);

}  // namespace velt
