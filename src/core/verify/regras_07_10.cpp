// Form 07 (general information): the partners' income sum against the range of
// computed values. Form 10 (Refis): months of the period without information.
#include "store/banco.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/perfil.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/regras.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include <set>

namespace velt {

// Only rows with a zero Linha_05 are checked. The partners' sum is queried at most once, on the
// first such row, and reused for the rest.
void VerificaFicha07(ContextoRegras& ctx) {
    if (!ctx.temFicha("07")) return;
    const auto& rows = ctx.linhas("DADOS_SIMPLES");
    bool somaLida = false, foraDaFaixa = false;
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        if (!LinhaRegistro(rows, i).valor("Linha_05").zero()) continue;
        // If no row has a zero Linha_05, the query never runs.
        if (!somaLida) {
            auto s = ctx.banco.prepara(
                "SELECT Sum(Va_Lucro + Va_Rendimentos) AS Soma FROM DIRIGENTES_SOCIOS_TITULAR WHERE In_Declaracao = ?",
                ctx.chave);
            // These static bounds are parsed once per process. A sum equal to either bound is
            // still in range.
            static const Moeda maximo = *Moeda::deTextoPonto("999999999999.99");
            static const Moeda minimo = *Moeda::deTextoPonto("-99999999999.99");
            try {
                const Moeda soma = SomaMontantes(s);
                // For example, a sum of 1,000,000,000,000.00 exceeds the maximum and is reported.
                foraDaFaixa = soma > maximo || soma < minimo;
            } catch (const std::overflow_error&) {  // beyond any amount
                foraDaFaixa = true;
            }
            somaLida = true;
        }
        // The message names the line; the item's line is 5.
        if (foraDaFaixa) ctx.inclui(msg::CalculoForaDoIntervalo, "07", LocalPendencia().naLinha(5).comArgumentos("05"));
    }
}

// A month counts as filled if any of Linha_01 to Linha_24 is non-zero in any of its rows. Months
// in the profile's period with nothing filled are then reported.
void VerificaFicha10(ContextoRegras& ctx) {
    if (!ctx.temFicha("10")) return;
    const auto& rows = ctx.linhas("PJ_INFORMACOES_REFIS", "In_Mes, In_Coluna");
    std::vector<int> indices;
    // Lines missing from the result set give -1 and are skipped below.
    for (int n = 1; n <= 24; ++n) indices.push_back(rows.indice(fmt::format("Linha_{:02d}", n)));

    std::set<int> preenchidos;
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        for (int c : indices) {
            // The first non-zero line is enough to mark the month; the break stops checking the
            // rest of that row.
            if (c >= 0 && !LinhaRegistro(rows, i).valor(c).zero()) {
                preenchidos.insert(static_cast<int>(LinhaRegistro(rows, i).inteiro("In_Mes")));
                break;
            }
        }
    }
    // When no month is filled at all, a single message replaces one per month.
    if (preenchidos.empty()) {
        ctx.inclui(msg::RefisSemMesPreenchido, "10");
        return;
    }
    // The period is inclusive at both ends, and filled months outside it are ignored.
    for (int mes = ctx.perfil.Nu_PriMesPeriodo; mes <= ctx.perfil.Nu_UltMesPeriodo; ++mes)
        if (!preenchidos.count(mes))
            ctx.inclui(msg::MesSemRefis, "10", LocalPendencia().comSequencia(ctx.nomeMes(mes)).naColuna(mes));
}

}  // namespace velt
