#pragma once
// The open declaration's forms in folder and node order, as the lifecycle
// operations walk them (form number, grid columns, table, periodicity).
#include <string>
#include <vector>

namespace velt {

struct Programa;
struct PerfilDeclaracao;

struct EntradaFicha {
    int colunas = 0;           // Nu_Max_Colunas
    std::string ficha;         // form number
    std::string pasta;         // folder index as text
    std::string tabela;        // No_Tabela
    std::string periodicidade; // In_Mensal_Trimestral_Anual

    // A grid form with one column group per month.
    bool mensal() const { return colunas > 0 && periodicidade == "M"; }
};

// The forms the profile calls for: "01", "02", "03", "04A" or "04B", "05" with
// assets abroad, "06" to "09", "10" with Refis; attributes from the dictionary.
std::vector<EntradaFicha> FichasDoPerfil(const Programa& p, const PerfilDeclaracao& perfil);

}  // namespace velt
