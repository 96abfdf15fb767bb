#pragma once
// Page pieces shared by the receipt and the penalty notice.
#include "print/impressora.hpp"

#include <string>

namespace velt {

inline constexpr double kColunaRecibo = 7;  // where the receipt's texts start
inline constexpr const char* kMinisterio = "MINISTÉRIO DA FAZENDA";
inline constexpr const char* kAutoridade = "KVB - AUTORIDADE TRIBUTÁRIA";

// ImprimeLinha: down 0.1, a rule from column 4 to the right end, down 0.1.
void ImprimeLinha(Impressora& imp);
// A text centred on the page, ending the line.
void LinhaCentrada(Impressora& imp, const std::string& texto);
// Starts a new page when fewer than `unidades` remain below the current line.
void GaranteEspaco(Impressora& imp, double unidades, double alturaPagina);
// Eight digits ddmmyyyy as dd/mm/yyyy ("" when empty or zeros).
std::string DataComBarras(const std::string& ddmmaaaa);
// "SIM" for "1", "NÃO" otherwise.
std::string SimNao(const std::string& indicador);

}  // namespace velt
