#pragma once
// CalculaPercentual: the rate of a rate line of forms 04A and 04B from the
// basic band rate, the IPI rate and the convênio rates.
#include "base/moeda.hpp"

#include <string>

namespace velt {

class TabelasPercentuais;
struct PerfilDeclaracao;

struct EntradaPercentual {
    std::string coluna;  // "PE_ME" or "PE_EPP"
    Moeda receitaAcumulada;
    std::string ipi = "0", icms = "0", iss = "0";  // month flags
    Fator fatorIPI{1, 0}, fatorICMS{1, 0}, fatorISS{1, 0};
    std::string limiteICMS = "0", limiteISS = "0";  // "1": the limit rate applies
    Moeda majoracao;  // 30 or more raises the rate by half
    int mes = 0;
    int codigo = 0;  // line code of the computation
};

Moeda CalculaPercentual(TabelasPercentuais& tabelas, const PerfilDeclaracao& perfil, const EntradaPercentual& e);

}  // namespace velt
