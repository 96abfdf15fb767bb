#pragma once
// RecalculaFichas: every grid form of the open declaration loaded, recomputed
// and saved in background.
#include <cstdint>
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

// After a confirmed change to `ficha`: every grid form of the declaration that
// reads it (FichasQueLeem), and in turn the forms that read those, loaded,
// recomputed and saved in background, so that what is stored is complete
// wherever the change came from.
void RecalculaDependentes(ContextoCalculo& ctx, const std::string& ficha);
// The same for a change to the rows of declaration `declaracao`.
void RecalculaDependentes(Programa& p, std::int64_t declaracao, const std::string& ficha);

}  // namespace velt
