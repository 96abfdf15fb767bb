#pragma once
// Numbers derived from the header's running value: the control number of the
// header and the receipt number a rectifying declaration quotes.
#include <string>
#include <string_view>

namespace velt {

// 14 digits: a fixed leading digit, the ten digits of `valorCabecalho` in a fixed
// order, the 13th digit of the CNPJ and two modulus-11 check digits.
std::string MontaNumeroControle(std::string_view valorCabecalho, std::string_view cnpj);

// 12 digits: the header's ten digits and two check digits.
std::string NumeroReciboRetificacao(std::string_view valorCabecalho);

}  // namespace velt
