/*
 * Computes one value column of a Simples form through ColunaSimples. ColunaSimples finds cells by
 * item number in the current column and the previous one, and throws ErroFormula for an item the
 * form lacks. ReceitaDaFaixa cuts the accumulated revenue into the profile's bands through
 * ParcelaDaFaixa. LinhaPercentual either looks the rate up through CalculaPercentual or records a
 * transport marker for a zero base. In both cases it stores the result in the form's per-month
 * rate table. LinhaImposto then multiplies a base by the rate cell.
 */
#include "calc/simples_comum.hpp"

#include "calc/contexto.hpp"
#include "calc/formula.hpp"
#include "calc/percentual.hpp"
#include "calc/recalculo.hpp"
#include "calc/modelo_ficha.hpp"
#include "store/perfil.hpp"
#include "base/texto.hpp"

#include <algorithm>

namespace velt {

// The month comes from the column through PeriodoDaColuna and indexes the form's per-month tables.
ColunaSimples::ColunaSimples(ContextoCalculo& c, ModeloFicha& mf, int col)
    : ctx(c), m(mf), coluna(col), mes(PeriodoDaColuna(mf, c.perfil(), col)) {}

const PerfilDeclaracao& ColunaSimples::perfil() const { return ctx.perfil(); }
// Every column up to kPrimeiraColunaValor counts as the first, which has no previous value.
bool ColunaSimples::primeira() const { return coluna <= kPrimeiraColunaValor; }

// Returns a reference to the stored cell text.
const std::string& ColunaSimples::texto(int item) const {
    const int l = m.linhaDoItem(item);
    if (l < 0) throw ErroFormula("Subscrito fora do intervalo");
    return m.celula(l, coluna);
}

Moeda ColunaSimples::linha(int item) const { return LeCelula(texto(item)); }

Moeda ColunaSimples::anterior(int item) const {
    // In the first column the result is 0 before the item is looked up, so an unknown item does
    // not throw there.
    if (primeira()) return Moeda{};
    const int l = m.linhaDoItem(item);
    if (l < 0) throw ErroFormula("Subscrito fora do intervalo");
    return LeCelula(m.celula(l, coluna - 1));
}

bool ColunaSimples::vazia(int item) const { return Apara(texto(item)).empty(); }

// Unlike texto, an item missing from the form is ignored here rather than thrown.
void ColunaSimples::zera(int item) {
    const int l = m.linhaDoItem(item);
    if (l >= 0) m.celula(l, coluna) = TextoCelulaCalculada(m.linha(l), Moeda{});
}

// With A 150, P 80, lo 100 and hi 200, the top is 150 and the floor is max(80, 100) = 100, giving
// 50. With A 90 the difference is negative and the result is 0.
Moeda ParcelaDaFaixa(Moeda A, Moeda P, Moeda lo, std::optional<Moeda> hi) {
    const Moeda topo = hi ? std::min(A, *hi) : A;
    const Moeda v = topo - std::max(P, lo);
    return v.negativo() ? Moeda{} : v;
}

Moeda ReceitaDaFaixa(const ColunaSimples& c, Faixa f, Moeda A, Moeda P) {
    const auto& p = c.perfil();
    // The micro band exists only when In_Enquadramento is "1"; it also sets the lower bound of the
    // next band.
    const bool micro = p.In_Enquadramento == "1";
    switch (f) {
        case Faixa::Micro: return micro ? ParcelaDaFaixa(A, P, Moeda{}, p.Va_LimiteME) : Moeda{};
        case Faixa::Convenio:
            if (!p.temConvenio()) return Moeda{};
            return ParcelaDaFaixa(A, P, micro ? p.Va_LimiteME : Moeda{}, p.Va_LimiteConvenio);
        case Faixa::Pequena: {
            // The small band starts at the convênio limit when there is one, else at the micro
            // limit for a micro firm, else at 0.
            const Moeda lo = p.temConvenio() ? p.Va_LimiteConvenio : micro ? p.Va_LimiteME : Moeda{};
            return ParcelaDaFaixa(A, P, lo, p.Va_LimiteEPP);
        }
        case Faixa::Excesso: return ParcelaDaFaixa(A, P, p.Va_LimiteEPP, std::nullopt);
    }
    return Moeda{};
}

Moeda LinhaPercentual(ColunaSimples& c, const ParametrosTaxa& p) {
    // k is the position of this rate line in the form's rate table, or negative when the line has
    // none there.
    const int k = IndicePercentual(c.m.ficha, p.codigo);
    const std::string base(Apara(c.texto(p.itemBase)));
    // The base is tested as trimmed text: blank, "0,00" or "0". The rate is stored as 0, and a
    // transport entry for the line's item (or the code when the line is absent) is written with 1
    // and kTransporteForcaGravacao.
    if (base.empty() || base == "0,00" || base == "0") {
        if (k >= 0) c.m.percentuais[static_cast<size_t>(c.mes)][static_cast<size_t>(k)] = Moeda{};
        const int l = c.m.linhaDoItem(p.codigo);
        const int item = l >= 0 ? c.m.linha(l).nuItem : p.codigo;
        GravaTransporte(c.m.transporte, std::to_string(item), c.mes, 1, kTransporteForcaGravacao);
        return Moeda{};
    }
    const auto& flags = c.m.meses[static_cast<size_t>(c.mes)];
    EntradaPercentual e;
    e.coluna = p.coluna;
    e.receitaAcumulada = c.linha(c.m.ficha == kFichaSimples ? 5 : 4);
    e.ipi = flags.ipi;
    e.icms = flags.icms;
    e.iss = flags.iss;
    e.fatorIPI = p.fatorIPI;
    e.fatorICMS = p.fatorICMS;
    e.fatorISS = p.fatorISS;
    e.limiteICMS = p.limiteICMS;
    e.limiteISS = p.limiteISS;
    e.majoracao = p.majoracao;
    e.mes = c.mes;
    e.codigo = p.codigo;
    const Moeda r = CalculaPercentual(c.ctx.tabelas, c.perfil(), e);
    if (k >= 0) c.m.percentuais[static_cast<size_t>(c.mes)][static_cast<size_t>(k)] = r;
    return r;
}

Moeda LinhaImposto(const ColunaSimples& c, int itemBase, int itemTaxa) {
    // The rate is read from the cell, not recomputed. For example, a base of 1000 with a rate of 5
    // gives 50.
    return (c.linha(itemBase) * c.linha(itemTaxa)) / Moeda::deInteiro(100);
}

// Flag "1" gives factor 1.2 and indicator "0"; any other value gives 1 and "1".
Fator FatorLimite(const std::string& ind) { return ind == "1" ? Fator{12, 1} : Fator{1, 0}; }
std::string IndicadorLimite(const std::string& ind) { return ind == "1" ? "0" : "1"; }

}  // namespace velt
