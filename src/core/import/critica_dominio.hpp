#pragma once
// Values of single fields by form and field order number (Critica_Dominio).
#include <string>
#include <string_view>

namespace velt {

struct EstadoImportacao;

// True when `texto` is acceptable for field `campo` of `ficha` ("02", "04A", ...);
// every field without a rule is accepted. Writes no error rows.
bool Critica_Dominio(EstadoImportacao& e, const std::string& ficha, std::string_view texto, int campo);

// True when `tabela` has a row whose `coluna` equals the trimmed value (cached for the run).
bool ExisteCodigo(EstadoImportacao& e, const char* tabela, const char* coluna, std::string_view valor);

// The old "found inside" test: a non-empty text that occurs in `lista` ("0 1").
bool ContidoEm(std::string_view texto, std::string_view lista);

}  // namespace velt
