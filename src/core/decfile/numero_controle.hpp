#pragma once
// The control number of the header, derived from the header's running value.
#include <string>
#include <string_view>

namespace velt {

// 14 digits: a fixed leading digit, the ten digits of `valorCabecalho` in a fixed
// order, the 13th digit of the CNPJ and two modulus-11 check digits.
std::string MontaNumeroControle(std::string_view valorCabecalho, std::string_view cnpj);

// (The receipt number for rectification is NumeroReciboRetificacao, store/validacao.hpp.)

}  // namespace velt
