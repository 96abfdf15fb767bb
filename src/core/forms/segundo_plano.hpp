#pragma once
// RecalculaFichas: every grid form of the open declaration loaded, recomputed
// and saved in background.
#include <string>
#include <vector>

namespace velt {

class ContextoCalculo;
struct EntradaListaFichas;
struct PerfilDeclaracao;
struct Programa;

// For each listed grid form (one with value columns), in list order: loaded
// in background (which saves it and its transport memory when the
// recomputation changed them); then saved again when `grava`. The background
// flag is lowered at the end.
void RecalculaFichas(ContextoCalculo& ctx, const std::vector<EntradaListaFichas>& lista, bool grava);

// Every grid form of the declaration of `perfil` loaded in background,
// recomputed and saved when that changed them; with `gravaFichas` saved a
// second time in any case. Creation, import and the data taken over
// from another declaration call it, and so do verifying, writing, printing and
// comparing before they read a computed line. With `mantemDigitados` (an
// import) the lines the person may type over keep their stored values.
void RecalculaDeclaracao(Programa& p, const PerfilDeclaracao& perfil, bool gravaFichas, bool mantemDigitados = false);
// The same for the open declaration.
void RecalculaDeclaracao(Programa& p, bool gravaFichas);

}  // namespace velt
