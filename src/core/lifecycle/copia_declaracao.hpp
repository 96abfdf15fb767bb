#pragma once
// Copying an existing declaration's form data into a new one after a change of
// profile (CopiaDeclaracao): data that no longer fit the new profile are left
// behind; with operation 7 or 9 the old declaration is replaced under the
// operation states, all inside one transaction.
#include <cstdint>
#include <string>

namespace velt {

struct Programa;

// Value columns of a monthly form from its grid column count (0: nothing is copied).
int ColunasValorPorPeriodo(int colunasGrade);

// Which kinds of data stay behind between two 40-character profile texts.
struct Descartes {
    bool mensais = false;  // 04A, 04B, compensations and suspended debts
    bool bens = false;     // assets abroad
    bool refis = false;    // Refis form
};
Descartes DescartesEntrePerfis(const std::string& perfilAntigo, const std::string& perfilNovo);

void CopiaDeclaracao(Programa& p, int operacao, std::int64_t antiga, const std::string& perfilAntigo,
                     std::int64_t nova, const std::string& perfilNovo);

}  // namespace velt
