#pragma once
// Checks of the profile record R01 (Critica_R01): a first pass over single
// fields and, when it passes, a second pass over their combinations.
namespace velt {

struct EstadoImportacao;

// Writes one error row per failed check and sets the stop flag when any fails.
void Critica_R01(EstadoImportacao& e);

}  // namespace velt
