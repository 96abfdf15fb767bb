#pragma once
// The receipt block written after T9 (REC, REC000, REC001 to REC012, RECREP)
// and the closing line R9.
#include <string>
#include <vector>

namespace velt {

struct ContextoGravacao;
class ArquivoKVB;

// The fifteen receipt lines without codes. `cabecalho` is the header content
// (positions 162 to 177 and 238 to 251 are copied into REC).
std::vector<std::string> MontaLinhasRecibo(const ContextoGravacao& ctx, const std::string& cabecalho);

// Writes the receipt block and R9 (GravarRecibo).
bool GravarRecibo(const ContextoGravacao& ctx, ArquivoKVB& arq, const std::string& cabecalho);

}  // namespace velt
