#pragma once
// A fingerprint of one declaration's data: every row of its form tables
// (auto-numbers left out), order-independent. Equal fingerprints mean the
// data a verification or a written file saw are still the ones stored.
#include <cstdint>
#include <map>

namespace velt {

class Banco;

// Of every declaration in a few grouped statements (fast for a whole folder).
std::map<std::int64_t, std::int64_t> ImpressoesDigitais(Banco& banco);
// Of one declaration.
std::int64_t ImpressaoDigital(Banco& banco, std::int64_t declaracao);

}  // namespace velt
