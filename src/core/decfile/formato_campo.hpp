#pragma once
// Format codes (Co_FormatoCol1) of the dictionary-driven record fields.
#include <string>

#include "store/moeda.hpp"
#include "store/valor.hpp"

namespace velt {

struct CampoFormatado {
    bool tratado = true;       // false: a code without a rule (nothing written)
    bool consomeColuna = true; // false only for code 0 (the layout row is skipped)
    std::string texto;
};

// One field of width `largura` from `valor` by `codigo`. `excecaoLogica` marks the
// yes/no exception of code 4 (form "04" at table position 2, form "09" at 5).
CampoFormatado FormataCampoKVB(int codigo, const Valor& valor, int largura, bool excecaoLogica = false);

// amount × fator in whole units, halves away from zero, without overflow.
__int128 UnidadesVezes(Moeda m, std::int64_t fator);

// The code of a layout row's Co_FormatoCol1 text; -1 when it is not a number.
int CodigoFormato(const std::string& texto);

}  // namespace velt
