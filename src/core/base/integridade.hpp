#pragma once
// Integrity codes of the declaration and receipt files: a CRC-32 chained
// through its previous value (zlib), read as unsigned 32-bit and written as
// ten digits, and the modulus-11 check digit.
#include <cstdint>
#include <string>
#include <string_view>

namespace velt {

// The running value of one file write or check.
struct CadeiaIntegridade {
    std::int32_t CodigoAcumulado = 0;                     // signed 32-bit, as stored
    std::string TextoCodigoAcumulado = "0000000000";      // the same as ten digits
    void zera() { *this = CadeiaIntegridade{}; }
};

// CRC-32 of `bytes` continued from `anterior` (0 for the bytes alone).
std::int32_t Crc32(std::string_view bytes, std::int32_t anterior);
// A 32-bit value read as unsigned, with ten digits ("0000000000" to "4294967295").
std::string CodigoDezDigitos(std::int32_t valor);

// Code of a line (its text is UTF-8 and is checked as Windows-1252 bytes); the
// running value advances over text + code.
std::string CalcHash10(std::string_view texto, CadeiaIntegridade& cadeia);
// The same for a line already in Windows-1252 bytes (or plain ASCII).
std::string CalcHash10Bytes(std::string_view bytes, CadeiaIntegridade& cadeia);
// Same code; the running value advances over the bare text (receipt lines).
std::string CalcHash10Recibo(std::string_view texto, CadeiaIntegridade& cadeia);

// Check digit over the first `quantidade` − 1 digits of `digitos`: weights 2, 3, ...
// from the rightmost digit leftwards, back to 2 after `pesoMaximo`; 11 minus the sum
// modulo 11, and 0 when that is 10 or 11. A character that is not a digit counts 0.
int CalculaDigitoVerificador(std::string_view digitos, int quantidade, int pesoMaximo = 9);

}  // namespace velt
