/*
 * Computes zlib CRC-32 codes, writes them as ten unsigned digits, and advances a running value
 * held in CadeiaIntegridade. calcula takes the CRC of a line on its own and extends the chain with
 * crc32_combine, so the line bytes are read once. It then adds the ten code digits to the chain,
 * except for receipt lines. The text entry points convert UTF-8 to Windows-1252 first, so the code
 * covers the bytes as written to the file. CalculaDigitoVerificador is a separate modulus-11 check
 * digit.
 */
#include "base/integridade.hpp"

#include <zlib.h>

#include <cstdio>

#include "base/cp1252.hpp"

namespace velt {

std::int32_t Crc32(std::string_view bytes, std::int32_t anterior) {
    uLong crc = static_cast<std::uint32_t>(anterior);
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
    std::size_t resta = bytes.size();
    while (resta > 0) {
        // zlib's crc32 takes a uInt length, so large inputs are fed in pieces of at most 2^30
        // bytes.
        auto parte = static_cast<uInt>(resta > 0x40000000u ? 0x40000000u : resta);
        crc = crc32(crc, p, parte);
        p += parte;
        resta -= parte;
    }
    // Going through uint32 keeps the bit pattern while giving the signed form that is stored.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

std::string CodigoDezDigitos(std::int32_t valor) {
    char buf[16];
    // "%010u" zero-pads; the largest value, 4294967295, has exactly ten digits and fits the
    // buffer.
    std::snprintf(buf, sizeof buf, "%010u", static_cast<unsigned>(static_cast<std::uint32_t>(valor)));
    return buf;
}

namespace {

std::string calcula(std::string_view bytes, CadeiaIntegridade& cadeia, bool incluiCodigo) {
    const std::int32_t daLinha = Crc32(bytes, 0);
    std::string codigo = CodigoDezDigitos(daLinha);
    // One pass over the line: the chain over the same bytes follows from the line's
    // own CRC (zlib's combination), then the ten digits of the code are added.
    auto acumulado = static_cast<uLong>(static_cast<std::uint32_t>(cadeia.CodigoAcumulado));
    // crc32_combine(A, B, lenB) yields the CRC of A's data followed by B's data, which equals
    // continuing the chain over the line bytes.
    acumulado = crc32_combine(acumulado, static_cast<std::uint32_t>(daLinha), static_cast<z_off_t>(bytes.size()));
    // The ten ASCII digits of the line's code follow the line in the chain.
    if (incluiCodigo) acumulado = crc32(acumulado, reinterpret_cast<const Bytef*>(codigo.data()), 10);
    cadeia.CodigoAcumulado = static_cast<std::int32_t>(static_cast<std::uint32_t>(acumulado));
    cadeia.TextoCodigoAcumulado = CodigoDezDigitos(cadeia.CodigoAcumulado);
    return codigo;
}

}  // namespace

std::string CalcHash10(std::string_view texto, CadeiaIntegridade& cadeia) {
    return calcula(utf8ParaCp1252(texto), cadeia, true);
}

std::string CalcHash10Bytes(std::string_view bytes, CadeiaIntegridade& cadeia) {
    return calcula(bytes, cadeia, true);
}

std::string CalcHash10Recibo(std::string_view texto, CadeiaIntegridade& cadeia) {
    return calcula(utf8ParaCp1252(texto), cadeia, false);
}

int CalculaDigitoVerificador(std::string_view digitos, int quantidade, int pesoMaximo) {
    // Weights start at 2, so a maximum below 2 is raised to 2.
    if (pesoMaximo < 2) pesoMaximo = 2;
    // quantidade includes the check digit itself, so only quantidade − 1 digits are weighed, and
    // never more than the text holds.
    std::size_t n = quantidade > 1 ? static_cast<std::size_t>(quantidade - 1) : 0;
    if (n > digitos.size()) n = digitos.size();
    int soma = 0;
    int peso = 2;
    // Example: "123" with quantidade 4 gives 3×2 + 2×3 + 1×4 = 16; 16 mod 11 = 5, so the digit is
    // 6.
    for (std::size_t i = n; i-- > 0;) {
        char c = digitos[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : 0;
        soma += d * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    int dv = 11 - soma % 11;
    // A remainder of 0 or 1 gives 11 or 10, and both become 0.
    return dv >= 10 ? 0 : dv;
}

}  // namespace velt
