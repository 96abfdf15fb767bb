#pragma once
// RecalculaFichas: every grid form of the open declaration loaded, recomputed
// and saved in background.
#include <string>
#include <vector>

namespace velt {

class ContextoCalculo;
struct EntradaListaFichas;

// For each listed grid form (one with value columns), in list order: loaded
// in background (which saves it once); then saved again when `grava`, else only
// its transport memory written. The background flag is lowered at the end.
void RecalculaFichas(ContextoCalculo& ctx, const std::vector<EntradaListaFichas>& lista, bool grava);

}  // namespace velt
