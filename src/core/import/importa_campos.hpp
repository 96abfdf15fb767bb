#pragma once
// Fields of a dictionary-driven record by format code (Importa_Registro).
#include "decfile/formato_campo.hpp"
#include "import/linha_tabela.hpp"
#include "store/valor.hpp"

#include <string>
#include <string_view>

namespace velt {

struct EstadoImportacao;

// Parses the value fields of `registro` into `linha` by the current layout; any
// faulty field writes its row and clears the record-valid flag. `coluna` is the
// value column (always 1).
void Importa_Registro(EstadoImportacao& e, const std::string& ficha, const std::string& registro, LinhaTabela& linha,
                      int coluna = 1);

}  // namespace velt
