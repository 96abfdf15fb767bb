#pragma once
// The late-delivery penalty of a declaration (Lei 10.426/2002, art. 7): 2 % of
// the Simples due per month or fraction of delay, at most 20 %, halved for a
// spontaneous delivery, never below R$ 200,00.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/moeda.hpp"
#include "decfile/arquivo_recibo.hpp"

namespace velt {

// The last working day of May 2008, deadline of the declarations of 2007.
inline constexpr const char* kPrazoEntregaDeclaracao = "30052008";

// Months or fractions of a month from the deadline to the delivery (ddmmyyyy
// both); 0 when delivered on time or when a date is not valid.
int MesesAtraso(std::string_view prazo, std::string_view entrega);

// The penalty data of line 3 of the receipt for a delivery after `prazo`
// (model I, 50 % reduction, due 30 days after delivery; months late at most
// 99, the field's two digits); empty when on time.
// `simplesAPagar` is the sum of the Simples due of the declaration's months.
// The reduction indicator is '1' when the halved amount applies and '2' when
// the minimum does; the payment amount is the one that applies.
std::optional<DadosMulta> CalculaMultaAtraso(std::string_view prazo, std::string_view entrega, Moeda simplesAPagar);

// The sum of "Simples a pagar" (the fifth amount) of the lines REC001 to REC012
// among the lines of a declaration file.
Moeda SimplesAPagarDasLinhas(const std::vector<std::string>& linhas);

}  // namespace velt
