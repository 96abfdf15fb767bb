#pragma once
// Verification as the write dialog (frmConfirmaGerar) runs it: the calculation
// phase shown first, progress through the interaction, the counts returned for
// its blocking rule. Matches the dialog's Verificador.
#include "verify/resultado_verificacao.hpp"

#include <cstdint>

namespace velt {

// Verifies the declaration of key `declaracao` (its profile read for the run).
ResultadoVerificacao VerificaParaGravacao(Programa& p, Interacao& ui, std::int64_t declaracao);

}  // namespace velt
