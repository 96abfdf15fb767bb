#pragma once
// The one way tests build a declaration: a complete DECLARACAO row (an
// original, twelve-month 2007 declaration of an ME) whose columns a test
// overrides by name, and plain rows of the per-declaration tables.
#include <cstdint>
#include <map>
#include <string>

namespace velt {
class Banco;
}

namespace velt::teste {

// Column of the table -> value (bound as text; the column's affinity converts it).
using Campos = std::map<std::string, std::string>;
using CamposDeclaracao = Campos;

CamposDeclaracao DeclaracaoPadrao();

// Inserts DECLARACAO with DeclaracaoPadrao() overridden by `campos`; the new key.
std::int64_t InsereDeclaracao(Banco& banco, const CamposDeclaracao& campos = {});
// Inserts one row of `tabela` (a table of the schema) with the given columns; its row id.
std::int64_t InsereLinha(Banco& banco, const std::string& tabela, const Campos& campos);

// Twelve months of form 04A for the benchmarks' full folders: lines 01 to 10
// with amounts that grow with the month and `semente`, line 19 (Simples due)
// with a tenth of line 01.
void InsereDozeMeses04A(Banco& banco, std::int64_t declaracao, int semente);

}  // namespace velt::teste
