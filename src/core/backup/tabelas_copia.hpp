#pragma once
// The tables a backup copy holds, numbered 1 to 11 in the file, and the
// column facts the copy needs beyond the kinds of store/banco.
#include <array>
#include <string>

namespace velt {

class Banco;

inline constexpr std::array<const char*, 11> ListaTabelasBackup{
    "DECLARACAO",          "REPRESENTANTE_RESPONSAVEL", "APURACAO_SIMPLES_04A", "APURACAO_SIMPLES_04B",
    "PJ_BENS_EXTERIOR",    "DIRIGENTES_SOCIOS_TITULAR", "DADOS_SIMPLES",        "COMPENSACOES",
    "EXIGIBILIDADE_SUSPENSA", "PJ_INFORMACOES_REFIS",  "TRANSPORTE"};

// Name of table number 1..11; empty for any other number.
std::string TabelaCopia(int numero);

// The auto-numbered column of a table (INTEGER PRIMARY KEY), or empty.
std::string ColunaAutoNumerada(Banco& banco, const std::string& tabela);

}  // namespace velt
