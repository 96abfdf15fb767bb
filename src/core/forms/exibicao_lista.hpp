#pragma once
// The columns of the list forms as shown: heading and text of each row's cell
// (month names, code-table texts, punctuated numbers, amounts), shared by the
// windows' table models and the command line's listing.
#include "forms/lista_linhas.hpp"

#include <functional>
#include <string>
#include <vector>

namespace velt {

struct Programa;
struct PerfilDeclaracao;

struct ColunaExibida {
    std::string titulo;
    std::string coluna;  // the table column shown ("" for none)
    bool direita = false;  // numbers and amounts
    std::function<std::string(const RegistroLista&)> texto;
};

// The columns of form "05", "06", "08" or "09" of the declaration of `perfil`.
std::vector<ColunaExibida> ColunasDaLista(const std::string& ficha, Programa& programa, const PerfilDeclaracao& perfil);

// "Valor em " + the period's last day + " (R$)" (form 05's second value).
std::string TituloValorFimPeriodo(const Programa& programa, const PerfilDeclaracao& perfil);
// A CPF (11 digits) or CNPJ (14) punctuated; other texts unchanged.
std::string FormataDocumento(const std::string& documento);

}  // namespace velt
