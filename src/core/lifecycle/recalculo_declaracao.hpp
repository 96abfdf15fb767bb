#pragma once
// The recalculation of the open declaration's grid forms after data were
// taken over from another declaration.
namespace velt {

struct Programa;
struct PerfilDeclaracao;

// Every grid form of the declaration of `perfil` loaded in background and
// recomputed. With `gravaFichas` the forms are saved; without it only their
// transports are.
void RecalculaDeclaracao(Programa& p, const PerfilDeclaracao& perfil, bool gravaFichas);
// The same for the open declaration.
void RecalculaDeclaracao(Programa& p, bool gravaFichas);

}  // namespace velt
