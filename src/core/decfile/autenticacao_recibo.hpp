#pragma once
// Authentication of a receipt number (VA5): the number is ten digits of a
// keyed BLAKE2b hash over the CNPJ, the declaration's code and the delivery
// date and time. The key comes from the setting VELT2008_CHAVE_RECIBO (the
// environment), with a built-in default.
#include <string>
#include <string_view>

namespace velt {

struct MomentoEntrega {
    int dia = 0, mes = 0, ano = 0, hora = 0, minuto = 0, segundo = 0;
};

// The authentic receipt number for a delivery.
std::string NumeroReciboAutentico(std::string_view cnpj, std::string_view codigoDeclaracao, const MomentoEntrega& m);

// 1 when `numeroRecibo` is the authentic number for the other arguments, 0 otherwise.
int VA5(std::string_view numeroRecibo, std::string_view cnpj, std::string_view codigoDeclaracao, const MomentoEntrega& m);

// Date ddmmyyyy and time hhmmss as a moment; all zero when not digits.
MomentoEntrega MomentoDe(std::string_view dataDdmmaaaa, std::string_view horaHhmmss);

}  // namespace velt
