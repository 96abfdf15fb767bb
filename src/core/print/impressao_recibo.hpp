#pragma once
// The receipt of delivery and the late-delivery penalty notice, printed from
// what LerRecibo read (the job of frmImprimir kinds 2 and 4).
#include "decfile/leitura_recibo.hpp"
#include "print/impressora.hpp"

#include <functional>
#include <string>

namespace velt {

struct Programa;

inline constexpr const char* kSemImpressoraRecibo =
    " Não há impressora definida no sistema. Entre no '' Gerenciador de impressão '' e instale/defina uma impressora.";
inline constexpr const char* kSemFonteRecibo =
    "Sua impressora não tem as Fonts 'Courier' ou 'Courier New'. Recibo não pode ser impresso.";
inline constexpr const char* kFonteTextoRecibo = "Times New Roman";

// "Courier New", or "Courier" when it is missing; empty when neither is installed.
std::string FonteRecibo(const std::function<bool(const std::string&)>& temFonte);

// The receipt's pages, in the font `fonte` (ImprimeRecibo).
void ImprimeRecibo(Impressora& imp, const Programa& p, const ReciboLido& r, const std::string& fonte);
// The penalty notice on pages of its own (models '1', '2', '3').
void ImprimeNotificacaoLancamento(Impressora& imp, const ReciboLido& r, const std::string& fonte);

// The whole job as one document: the font check (its message when missing), the
// receipt and, for a model '1', '2' or '3', the notice. False when nothing was printed.
bool ImprimeTrabalhoRecibo(Impressora& imp, Programa& p, const ReciboLido& r,
                           const std::function<bool(const std::string&)>& temFonte);

// The penalty as the notice shows it.
// Percentage applied: 2 per month or fraction late, at most 20.
int PercentualMulta(int mesesAtraso);
// The caption of the amount that applies: " = multa mínima:" when the minimum
// raised it, " = com redução:" otherwise.
std::string RotuloValorMulta(const DadosMulta& m);
// The DARF amount: the payment amount, or half of it (the reduction for payment
// by the due date) when the reduction indicator is '0'.
Moeda ValorDarf(const DadosMulta& m);
// The notice's sentence on what the DARF amount holds, agreeing with ValorDarf.
std::string TextoValorDarf(const DadosMulta& m);

}  // namespace velt
