#pragma once
// The header line of the declaration file and the total Simples due it carries.
#include <string>

namespace velt {

struct ContextoGravacao;
class ArquivoKVB;

// Where the Simples due of each month is stored: form 04B line 37 when the
// declaration uses the raised rates (In_PercentuaisMajorados not "0"), form 04A
// line 19 otherwise.
struct OrigemSimplesDevido {
    const char* tabela;
    const char* coluna;
};
OrigemSimplesDevido OrigemDoSimplesDevido(bool majorados);

// Sum of linha_19 (04A) or linha_37 (04B) of the declaration in whole centavos:
// 14 digits, or "-" and 13 digits when negative.
std::string TotalSimplesDevido(const ContextoGravacao& ctx);

// The 364 characters of the header; `valorAposT9` is the running value after T9.
std::string MontaCabecalho(const ContextoGravacao& ctx, const std::string& valorAposT9);

// Builds the header and writes it at byte 1 (GravarHeader). `nomeArquivo` gives
// the eight characters that enter the header code.
bool GravarHeader(const ContextoGravacao& ctx, ArquivoKVB& arq, const std::string& nomeArquivo);

}  // namespace velt
