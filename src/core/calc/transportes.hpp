#pragma once
// Transport references of the dictionary lines: where a line's value is brought
// from ("F04A  L03C1": form, item and value column of another form's stored
// rows; "#F07": the built-in sums of form 07).
#include "base/moeda.hpp"

#include <string>
#include <vector>

namespace velt {

class Banco;
class ContextoCalculo;
struct ModeloFicha;

// The line's transport reference resolved for a period, checked against the
// range (outside: 0) and rounded to the line's decimals.
Moeda ResolveTransporte(ContextoCalculo& ctx, const ModeloFicha& m, int linha, int grupo, int periodo, int item);
// A fixed-position reference read from the database for a period; 0 when there is no row.
Moeda LeValorTransportado(ContextoCalculo& ctx, const std::string& referencia, int periodo);

// The forms with a line that reads `ficha` (a reference to it, or a built-in sum
// of its rows), by form number: what a change to `ficha` makes stale.
std::vector<std::string> FichasQueLeem(Banco& banco, const std::string& ficha);

}  // namespace velt
