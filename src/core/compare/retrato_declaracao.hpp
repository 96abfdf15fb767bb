#pragma once
// A declaration read for comparison: every value its forms carry into the
// declaration file, keyed by row, field and month, with the text that is
// written (what decides equality) and the text that is shown.
#include "base/moeda.hpp"
#include "compare/comparacao_declaracoes.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velt {

struct Programa;

struct ValorRetratado {
    std::string chaveRegistro;  // list forms: what matches the row on the other side
    std::string registro;       // list forms: the row as shown
    int ordemItem = 0;          // the field's layout order
    std::string item;           // its description
    int mes = 0;                // monthly forms: In_Mes
    std::string gravado;        // as written into the declaration file
    std::string exibido;        // as shown
    bool calculado = false;
};

struct RetratoDeclaracao {
    LadoComparacao lado;
    std::vector<std::string> fichas;                            // the declaration's form list
    std::map<std::string, std::vector<ValorRetratado>> valores;  // by form number
    std::string itemSimples;                                    // the Simples due line
    std::map<int, Moeda> simplesDevido;                         // by month
};

// Throws ErroComparacao when the key names no settled declaration.
RetratoDeclaracao RetrataDeclaracao(Programa& p, std::int64_t declaracao);

}  // namespace velt
