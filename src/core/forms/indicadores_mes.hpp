#pragma once
// The month flags of forms 04A and 04B (IPI, ICMS and ISS taxpayer) and which
// of their check boxes can be used in a month.
#include "calc/modelo_ficha.hpp"

namespace velt {

class ContextoCalculo;
struct PerfilDeclaracao;

enum class IndicadorMes { IPI, ICMS, ISS };

// The boxes that can be used in `mes` under the declaration's profile.
EstadoCaixas CaixasDoMes(const PerfilDeclaracao& perfil, int mes);

// Applies the flags of the column's month: nothing when the column is the one
// applied last; otherwise remembers it, sets the boxes (not in background) and,
// when asked, recomputes the column.
void AplicaIndicadoresMes(ContextoCalculo& ctx, ModeloFicha& m, int mes, int coluna, bool recalcula);

// The user checks or clears a box in a column: the month's flag is stored and
// the column recomputed. False (nothing changes) when the box cannot be used.
bool MarcaIndicadorMes(ContextoCalculo& ctx, ModeloFicha& m, int coluna, IndicadorMes qual, bool marcado);

}  // namespace velt
