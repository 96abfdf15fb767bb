#pragma once
// What the stand-in transmission program does with one declaration file: checks
// it, refuses a second original of a CNPJ, records the delivery and leaves the
// receipt file beside the declaration.
#include <cstdint>
#include <filesystem>
#include <string>

#include "decfile/autenticacao_recibo.hpp"

namespace velt::transvia {

// Results of EnviarDeclaracaoEx2.
namespace Resultado {
inline constexpr std::int32_t Transmitida = 0;
inline constexpr std::int32_t ArquivoAusente = 1;
inline constexpr std::int32_t ArquivoDanificado = 2;
inline constexpr std::int32_t FalhaGravacao = 3;
inline constexpr std::int32_t OriginalJaEntregue = 49;
inline constexpr std::int32_t ErroInterno = 99;
}  // namespace Resultado

struct RespostaEntrega {
    std::int32_t resultado = Resultado::ErroInterno;
    std::string mensagem;  // UTF-8, for the message area
};

struct OpcoesEntrega {
    std::filesystem::path pastaDados;  // the record of deliveries
    MomentoEntrega momento;            // the delivery's date and time
    bool certificado = false;          // signed with the representative's digital certificate
};

RespostaEntrega EntregaDeclaracao(const std::filesystem::path& arquivo, const OpcoesEntrega& o);

// TRANSVIA_DATA_ENTREGA (ddmmyyyyhhmmss) when set and valid, else the local time now.
MomentoEntrega MomentoDaEntrega();

}  // namespace velt::transvia
