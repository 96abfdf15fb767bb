#pragma once
// The list of settled declarations shared by the selection dialogs, its
// display rules (FormataColunaLista) and the confirmation text of one
// declaration (TextoDeclaracao).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velt {

struct Programa;

inline const std::array<const char*, 6> kCabecalhosLista{"CNPJ", "Nome Empresarial", "Tipo ", "Ano - calendário",
                                                         "Situação", "Data do Evento"};

// A cell of the list as shown, by column number 0..5 and the stored value.
std::string FormataColunaLista(const Programa& p, int coluna, const std::string& valor);

struct LinhaLista {
    std::int64_t declaracao = 0;
    std::array<std::string, 6> colunas;  // as shown
    std::string nome, cnpj, ano, tipo;   // for the confirmation
};
// The settled declarations in the list's order.
std::vector<LinhaLista> ListaDeclaracoes(Programa& p);

// "Nome Empresarial: ", name, "CNPJ: ", "Ano-calendário: ", "Tipo: " on CR LF lines.
std::string TextoDeclaracao(Programa& p, std::int64_t declaracao);

}  // namespace velt
