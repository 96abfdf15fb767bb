/*
 * Decides which month flag boxes (IPI, ICMS, ISS) of the Simples forms can be used in a month, and
 * stores and applies those flags. CaixasDoMes depends only on the profile and the month.
 * AplicaIndicadoresMes keeps the last applied column in m.colunaAplicada and skips repeats.
 * MarcaIndicadorMes stores a flag and then invalidates that memory, so the apply step always runs
 * and recalculates.
 */
#include "forms/indicadores_mes.hpp"

#include "calc/contexto.hpp"
#include "calc/formula.hpp"
#include "calc/recalculo.hpp"
#include "store/programa.hpp"
#include "store/perfil.hpp"

namespace velt {

EstadoCaixas CaixasDoMes(const PerfilDeclaracao& p, int mes) {
    EstadoCaixas e;
    // The IPI box depends only on the profile flag, whatever the month.
    e.ipi = p.In_IPI == "1";
    // Convênio start dates are read as integers and compared directly with the month number below.
    const auto inicioEstado = ValInteiro(p.Da_MesInicioConvenioEstado.str());
    const auto inicioMunicipio = ValInteiro(p.Da_MesInicioConvenioMunicipio.str());
    const bool icms = p.In_ICMS == "1", iss = p.In_ISS == "1";
    const bool estado = p.In_ConvenioEstado == "1", municipio = p.In_ConvenioMunicipio == "1";
    // Not an ICMS taxpayer: only ISS can be enabled, and only once a municipal convênio has
    // started by this month.
    if (!icms) {
        e.icms = false;
        e.iss = iss && municipio && mes >= inicioMunicipio;
    } else if (!iss) {
        e.icms = estado && mes >= inicioEstado;
        e.iss = false;
    } else if (!estado && !municipio) {
        e.icms = e.iss = false;
    } else {
        // Both taxes with at least one convênio: a single start month governs both boxes; e.g.
        // state start 3 and municipal start 5 pick 3, so months 3 onward enable ICMS and ISS.
        const bool usaEstado = estado && (!municipio || inicioEstado <= inicioMunicipio);
        const auto inicio = usaEstado ? inicioEstado : inicioMunicipio;
        e.icms = e.iss = mes >= inicio;
    }
    return e;
}

void AplicaIndicadoresMes(ContextoCalculo& ctx, ModeloFicha& m, int mes, int coluna, bool recalcula) {
    // Repeated calls for the same column do nothing, which avoids recalculating it again.
    if (coluna == m.colunaAplicada) return;
    m.colunaAplicada = coluna;
    // In background calculation the boxes are left as they were, but the column is still recorded
    // and can be recalculated.
    if (!ctx.segundoPlano) m.caixas = CaixasDoMes(ctx.perfil(), mes);
    if (recalcula) RecalculaColuna(ctx, m, coluna);
}

bool MarcaIndicadorMes(ContextoCalculo& ctx, ModeloFicha& m, int coluna, IndicadorMes qual, bool marcado) {
    const int mes = PeriodoDaColuna(m, ctx.perfil(), coluna);
    const EstadoCaixas e = CaixasDoMes(ctx.perfil(), mes);
    // Month flags are indexed by month number, not by column.
    auto& f = m.meses[static_cast<size_t>(mes)];
    std::string* alvo = nullptr;
    bool habilitada = false;
    switch (qual) {
        case IndicadorMes::IPI: alvo = &f.ipi; habilitada = e.ipi; break;
        case IndicadorMes::ICMS: alvo = &f.icms; habilitada = e.icms; break;
        case IndicadorMes::ISS: alvo = &f.iss; habilitada = e.iss; break;
    }
    // A disabled box stores nothing and triggers no recalculation.
    if (!habilitada) return false;
    alvo->assign(1, marcado ? '1' : '0');
    if (ctx.programa.mensagens) ctx.programa.mensagens->mensagemHabilitada = true;
    // Forces AplicaIndicadoresMes past its same-column check, so the column is recalculated even
    // if it was the one applied last.
    m.colunaAplicada = 99;
    AplicaIndicadoresMes(ctx, m, mes, coluna, true);
    return true;
}

}  // namespace velt
