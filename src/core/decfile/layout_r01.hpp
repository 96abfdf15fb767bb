#pragma once
// The layout of record R01 (the declaration's profile), shared by the writer
// and by the import's checks: field number, column, place and width.
#include <span>

namespace velt {

struct CampoR01 {
    int numero;          // 1..28
    const char* coluna;  // DECLARACAO column (nullptr: a constant of the record)
    int posicao;         // first character, from 1
    int largura;
    const char* fixo;    // written as is (nullptr: from the column)
};

std::span<const CampoR01> LayoutR01();
// Field `numero` (1..28).
const CampoR01& CampoDoR01(int numero);

}  // namespace velt
