#pragma once
// The revenue chart of forms 04A and 04B on paper: the accumulated revenue as a
// line over the months, each limit as a dashed rule with its name, the month
// that passes a limit marked, and the sentences of the chart's legend below.
#include "forms/grafico_receitas.hpp"

#include <string>
#include <vector>

namespace velt {

class Impressora;

// Draws the chart from the current height down; `nomesMeses` by month (0..12).
void ImprimeGraficoReceitas(Impressora& imp, const SerieReceitas& s, const std::vector<std::string>& nomesMeses);

}  // namespace velt
