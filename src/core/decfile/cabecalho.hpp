#pragma once
// The header line of the declaration file and the total Simples due it carries.
#include <string>

namespace velt {

struct ContextoGravacao;
class ArquivoKVB;

// Sum of linha_19 (04A) or linha_37 (04B) of the declaration in whole centavos:
// 14 digits, or "-" and 13 digits when negative.
std::string TotalSimplesDevido(const ContextoGravacao& ctx);

// The 364 characters of the header; `valorAposT9` is the running value after T9.
std::string MontaCabecalho(const ContextoGravacao& ctx, const std::string& valorAposT9);

// Builds the header and writes it at byte 1 (GravarHeader). `nomeArquivo` gives
// the eight characters that enter the header code.
bool GravarHeader(const ContextoGravacao& ctx, ArquivoKVB& arq, const std::string& nomeArquivo);

}  // namespace velt
