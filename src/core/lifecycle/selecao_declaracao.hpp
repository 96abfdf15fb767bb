#pragma once
// Choosing a settled declaration by its key or by the company's CNPJ and type,
// as the command line names it.
#include <cstdint>
#include <optional>
#include <string>

namespace velt {

class Banco;

// The key when it names a settled declaration.
std::optional<std::int64_t> DeclaracaoLiquidada(Banco& banco, std::int64_t declaracao);
// The settled declaration of a CNPJ with the given type (the lowest key when several).
std::optional<std::int64_t> DeclaracaoDoCnpj(Banco& banco, const std::string& cnpj, bool retificadora, bool especial);

}  // namespace velt
