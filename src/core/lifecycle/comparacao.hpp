#pragma once
// Comparison of a new profile with the declarations stored for the same CNPJ
// (PesquisaDeclaracao, ComparaPerfil) and the class that decides what the
// confirmation of the new-declaration dialog offers.
#include "lifecycle/registro_nova.hpp"
#include "store/valor.hpp"

#include <cstdint>
#include <string>

namespace velt {

class Banco;
struct PerfilDeclaracao;

// The profile fields that count in the comparison, joined (Perfil_Decla / Perfil_Nova),
// the revenue criterion last.
std::string PerfilComparacao(const RegistroNova& r);
std::string PerfilComparacao(const Registros& declaracao, size_t linha);

// The 40-character profile text of CopiaDeclaracao.
std::string Perfil40(const RegistroNova& r);
std::string Perfil40(const Registros& declaracao, size_t linha);

// True when the two comparison texts differ.
bool ComparaPerfil(const std::string& perfilDecla, const std::string& perfilNova);

struct ResultadoPesquisa {
    int classe = 0;             // 0..9, see the class table of the confirmation
    std::int64_t existente = 0; // key of the row compared (0 when none)
    std::string perfilAntigo;   // 40-character texts for CopiaDeclaracao
    std::string perfilNovo;
    Registros linhas;           // every DECLARACAO row of the CNPJ
    size_t linhaComparada = 0;  // index of the compared row in `linhas`
};

// Reads every DECLARACAO row of the record's CNPJ, whatever its operation state,
// and classifies the new profile against them.
ResultadoPesquisa PesquisaDeclaracao(Banco& banco, const RegistroNova& r, const PerfilDeclaracao& aberta);

}  // namespace velt
