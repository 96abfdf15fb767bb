#pragma once
// The contents of a restored copy, checked before it is kept: a copy whose check
// value was made again over impossible contents is refused like a bad import.
#include <cstdint>
#include <optional>
#include <string>

namespace velt {

class Banco;

// What is impossible in the rows of declaration `chave` just restored (an
// invalid CNPJ, a month outside 1 to 12, more rows than a form takes), or
// nullopt when nothing is.
std::optional<std::string> ConfereConteudoCopia(Banco& banco, std::int64_t chave);

}  // namespace velt
