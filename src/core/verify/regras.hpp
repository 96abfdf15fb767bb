#pragma once
// The rule groups of verification, one routine per form, run by the driver in
// this order. A group whose form is not in the declaration's list does nothing.
#include <string>
#include <string_view>

namespace velt {

// The form recomputed, saved and range-checked before the rule groups run.
inline constexpr std::string_view kFichaRecalculadaNaVerificacao = "07";

class ContextoRegras;

void VerificaFicha01(ContextoRegras& ctx);                            // profile
void VerificaFicha02(ContextoRegras& ctx);                            // company data
void VerificaFicha03(ContextoRegras& ctx);                            // representative and accountable person
void VerificaFicha04(ContextoRegras& ctx, const std::string& ficha);  // "04A" or "04B"
void VerificaFicha05(ContextoRegras& ctx);                            // assets abroad
void VerificaFicha06(ContextoRegras& ctx);                            // partners
void VerificaFicha07(ContextoRegras& ctx);                            // general information
void VerificaFicha08(ContextoRegras& ctx);                            // compensations
void VerificaFicha09(ContextoRegras& ctx);                            // suspended debts
void VerificaFicha10(ContextoRegras& ctx);                            // Refis
void VerificaCampos(ContextoRegras& ctx);                             // every stored field by its entry rule

}  // namespace velt
