/*
 * Derives ten-digit receipt numbers from a keyed BLAKE2b hash through libsodium and checks a given
 * number against them. The key is itself an unkeyed hash of a text taken from
 * VELT2008_CHAVE_RECIBO or from kChavePadrao, recomputed on every call, so changing the variable
 * changes every number. MomentoDe turns stored date and time texts into the moment the other two
 * functions take.
 */
#include "decfile/autenticacao_recibo.hpp"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "base/texto.hpp"

namespace velt {

namespace {

constexpr const char* kChavePadrao = "VELT2008-recibo-KVB-chave-padrao";

// An empty variable counts as unset; the text is hashed to exactly crypto_generichash_KEYBYTES
// bytes, so a key text of any length gives a usable key.
std::array<unsigned char, crypto_generichash_KEYBYTES> chave() {
    const char* ambiente = std::getenv("VELT2008_CHAVE_RECIBO");
    const std::string texto = ambiente && *ambiente ? ambiente : kChavePadrao;
    std::array<unsigned char, crypto_generichash_KEYBYTES> k{};
    crypto_generichash(k.data(), k.size(), reinterpret_cast<const unsigned char*>(texto.data()), texto.size(),
                       nullptr, 0);
    return k;
}

// Any non-digit makes the whole value 0; empty text also gives 0.
int numero(std::string_view s) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::string NumeroReciboAutentico(std::string_view cnpj, std::string_view codigoDeclaracao, const MomentoEntrega& m) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium não pôde ser iniciada");
    char momento[32];
    // Two digits for each part and four for the year: day 5, month 3, year 2009 at 10:04:07 gives
    // "05032009100407", joined after the CNPJ and the code with "|".
    std::snprintf(momento, sizeof momento, "%02d%02d%04d%02d%02d%02d", m.dia, m.mes, m.ano, m.hora, m.minuto,
                  m.segundo);
    std::string mensagem;
    mensagem.append(cnpj).append("|").append(codigoDeclaracao).append("|").append(momento);
    const auto k = chave();
    std::array<unsigned char, 8> h{};
    crypto_generichash(h.data(), h.size(), reinterpret_cast<const unsigned char*>(mensagem.data()), mensagem.size(),
                       k.data(), k.size());
    std::uint64_t v = 0;
    // The eight hash bytes read as a big-endian 64-bit integer; the remainder modulo 10^10 is
    // zero-padded to exactly ten digits.
    for (unsigned char b : h) v = (v << 8) | b;
    char texto[16];
    std::snprintf(texto, sizeof texto, "%010llu", static_cast<unsigned long long>(v % 10000000000ULL));
    return texto;
}

int VA5(std::string_view numeroRecibo, std::string_view cnpj, std::string_view codigoDeclaracao,
        const MomentoEntrega& m) {
    // A number of the wrong length or with non-digits gives 0 without hashing; sodium_memcmp
    // compares in time that does not depend on where the texts differ.
    if (numeroRecibo.size() != 10 || !SoDigitos(numeroRecibo)) return 0;
    const std::string esperado = NumeroReciboAutentico(cnpj, codigoDeclaracao, m);
    return sodium_memcmp(esperado.data(), numeroRecibo.data(), 10) == 0 ? 1 : 0;
}

MomentoEntrega MomentoDe(std::string_view data, std::string_view hora) {
    MomentoEntrega m;
    // Any malformed text gives the all-zero moment; months, days and hours are not range-checked.
    if (data.size() != 8 || hora.size() != 6 || !SoDigitos(data) || !SoDigitos(hora)) return m;
    m.dia = numero(data.substr(0, 2));
    m.mes = numero(data.substr(2, 2));
    m.ano = numero(data.substr(4, 4));
    m.hora = numero(hora.substr(0, 2));
    m.minuto = numero(hora.substr(2, 2));
    m.segundo = numero(hora.substr(4, 2));
    return m;
}

}  // namespace velt
