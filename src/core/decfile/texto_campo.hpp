#pragma once
// Width helpers of the record fields. Widths count characters (texts are UTF-8).
#include <string>
#include <string_view>

#include "store/valor.hpp"

namespace velt {

// Left-justified and space-filled to `largura`; a longer text is kept whole.
std::string AlinhaEsquerda(std::string_view texto, int largura);
// Right-justified (spaces on the left) to `largura`; a longer text is kept whole.
std::string AlinhaDireita(std::string_view texto, int largura);
// Zero-filled on the left to `largura`; a longer text is kept whole.
std::string ZerosEsquerda(std::string_view texto, int largura);
// Exactly `largura` characters: space-filled on the right or cut on the right.
std::string CampoFixo(std::string_view texto, int largura);
// A code or date text formatted with a zero pattern ("00", "0000"...): a text of
// digits is zero-filled to the width, any other text is kept; then CampoFixo.
std::string CampoZeros(std::string_view texto, int largura);

// True of a yes/no value: a non-zero number, or the texts "-1", "1", "TRUE", "VERDADEIRO".
bool ValorVerdadeiro(const Valor& v);

}  // namespace velt
