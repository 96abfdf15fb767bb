#pragma once
// Form 01 (frmDadContr): the open declaration's profile as 25 read-only labels,
// each a caption followed by its value, and the notice on how to change them.
#include <array>
#include <string>

namespace velt {

struct Programa;
struct PerfilDeclaracao;

struct RotuloFicha01 {
    std::string legenda, valor;
    std::string texto() const { return legenda + valor; }
};

// The notice; the words "Nova" and "Declaração" are shown in bold.
inline constexpr const char* kAvisoFicha01 =
    "Para alterar dados desta ficha, selecionar a função Nova   do Menu Declaração     e informar o CNPJ, o "
    "ano-calendário, o período, o enquadramento, o critério de reconhecimento das receitas e se a declaração é "
    "retificadora ou não.";

// Labels 0 to 24 from the declaration's profile.
std::array<RotuloFicha01, 25> RotulosFicha01(Programa& p, const PerfilDeclaracao& d);

}  // namespace velt
