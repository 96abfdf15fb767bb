#pragma once
// Consistency of a parsed record with itself and with the profile being
// imported (Criticas_Cruzadas).
#include <string>

namespace velt {

struct EstadoImportacao;
struct LinhaTabela;

// Writes one error row per failed check and clears the record-valid flag; may
// shorten the row's process number. True when every check passed.
bool Criticas_Cruzadas(EstadoImportacao& e, const std::string& ficha, LinhaTabela& linha);

}  // namespace velt
