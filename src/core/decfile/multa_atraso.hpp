#pragma once
// The late-delivery penalty of a declaration (Lei 10.426/2002, art. 7, II): 2 %
// of the Simples due (even if paid) per month or fraction of delay, at most 20 %,
// halved for a spontaneous delivery, never below R$ 200,00.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/moeda.hpp"
#include "decfile/arquivo_recibo.hpp"

namespace velt {

inline constexpr std::int64_t kMultaMinimaReais = 200;

// The last working day of May 2008, deadline of the declarations of 2007.
inline constexpr const char* kPrazoEntregaDeclaracao = "30052008";

// Months or fractions of a month from the deadline to the delivery (ddmmyyyy
// both); 0 when delivered on time or when a date is not valid.
int MesesAtraso(std::string_view prazo, std::string_view entrega);

// The penalty data of line 3 of the receipt for a delivery after `prazo`
// (model I, 50 % reduction, due 30 days after delivery; months late at most
// 99, the field's two digits); empty when on time.
// `simplesDevido` is the sum of the Simples due of the declaration's months.
// The reduction indicator is '1' when the halved amount applies and '2' when
// the minimum does; the payment amount is the one that applies.
std::optional<DadosMulta> CalculaMultaAtraso(std::string_view prazo, std::string_view entrega, Moeda simplesDevido);

// The assessed amount after the reduction of the notice's model: half for model
// '1' (spontaneous delivery), 75 % for '2' (within the summons), whole otherwise;
// in centavos, halves away from zero. The minimum is not applied.
Moeda MultaComReducao(Moeda apurado, char modelo);
// The minimum raised the amount that applies: the reduced amount is below it.
bool MinimoElevouMulta(const DadosMulta& m);

// The penalty's base in a declaration file: the total Simples due of its REC
// line (forms 04A line 19 / 04B line 37 over every month), as the notice prints it.
Moeda SimplesDevidoDasLinhas(const std::vector<std::string>& linhas);

}  // namespace velt
