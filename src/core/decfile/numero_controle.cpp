/*
 * Builds the header's 14-digit control number: '7', the ten digits of the running value reordered
 * by kOrdem, CNPJ digit 13, and two check digits. The second check digit is computed over the
 * string that already holds the first.
 */
#include "decfile/numero_controle.hpp"

#include "base/integridade.hpp"

#include <array>

namespace velt {

namespace {

constexpr char kDigitoInicial = '7';
// Order in which the ten digits of the running value enter the control number.
constexpr std::array<int, 10> kOrdem{6, 1, 9, 3, 0, 8, 2, 5, 7, 4};

std::string comDoisDigitos(std::string s) {
    s += static_cast<char>('0' + CalculaDigitoVerificador(s, static_cast<int>(s.size()) + 1, 9));
    s += static_cast<char>('0' + CalculaDigitoVerificador(s, static_cast<int>(s.size()) + 1, 9));
    return s;
}

// Missing positions read as '0', so short inputs still give 14 digits.
char digito(std::string_view t, std::size_t i) { return i < t.size() ? t[i] : '0'; }

}  // namespace

std::string MontaNumeroControle(std::string_view valorCabecalho, std::string_view cnpj) {
    std::string s(1, kDigitoInicial);
    for (int i : kOrdem) s += digito(valorCabecalho, static_cast<std::size_t>(i));
    s += digito(cnpj, 12);
    return comDoisDigitos(std::move(s));
}


}  // namespace velt
