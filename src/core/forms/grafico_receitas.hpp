#pragma once
// The revenue chart beside forms 04A and 04B: the revenue accumulated month by
// month against the declaration's limits (the ME limit for a microempresa, the
// convênio limit when a convênio applies, the EPP limit), with the first month
// whose accumulated revenue passes each limit. The limits are the profile's,
// proportional to the months of a period that starts during the year.
#include "base/moeda.hpp"

#include <string>
#include <vector>

namespace velt {

struct ModeloFicha;
struct PerfilDeclaracao;

struct LimiteGrafico {
    std::string nome;      // "Limite ME", "Limite do convênio", "Limite EPP"
    Moeda valor;
    int mesCruzamento = 0;  // first month above the limit; 0 when none
};

struct SerieReceitas {
    std::vector<int> meses;          // month of each value column
    std::vector<Moeda> receitaMes;   // the month's revenue (line 3)
    std::vector<Moeda> acumulada;    // accumulated revenue (04A line 5, 04B line 4)
    std::vector<LimiteGrafico> limites;  // increasing
    Moeda teto;                      // top of the value axis: a round amount above every value
    Moeda passo;                     // distance between the axis marks (teto / 5)
};

// The series of a loaded form 04A or 04B; empty for any other form.
SerieReceitas SerieDeReceitas(const ModeloFicha& m, const PerfilDeclaracao& perfil);

// "Limite EPP ultrapassado em abril: R$ 2.400.000,00" — one sentence per limit,
// or that no limit was passed; the texts shown and printed under the chart.
std::vector<std::string> LegendasDoGrafico(const SerieReceitas& s, const std::vector<std::string>& nomesMeses);

}  // namespace velt
