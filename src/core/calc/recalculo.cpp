/*
 * Recalculates a form model's lines. Formula lines are evaluated column by column, and transported
 * lines resolve their transport references. `aplica` then writes each value to the cell and to the
 * transport memory. Evaluation errors are shown through the context and count as 0. An
 * out-of-range value stops a column recalculation, and the generic checks list such values.
 */
#include "calc/recalculo.hpp"

#include "calc/contexto.hpp"
#include "calc/formula.hpp"
#include "calc/simples.hpp"
#include "calc/transportes.hpp"
#include "calc/modelo_ficha.hpp"
#include "store/programa.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"

#include <optional>

namespace velt {

namespace {

// Accepted range of a computed value, shared by recalculation and the generic checks.
const Moeda kMinimo = -*Moeda::deTextoPonto("99999999999.99");
const Moeda kMaximo = *Moeda::deTextoPonto("999999999999.99");

// Transport memory key of a line: its item number as decimal text.
std::string chave(int item) { return std::to_string(item); }

Moeda avaliaSemArredondar(ContextoCalculo& ctx, ModeloFicha& m, int linha, int coluna) {
    const std::string& f = m.linha(linha).formula;
    // An operand reads the same column of the line holding the item; an unknown item raises
    // ErroFormula.
    LeitorLinha leitor = [&m, coluna](int item) {
        const int l = m.linhaDoItem(item);
        if (l < 0) throw ErroFormula("Subscrito fora do intervalo");
        return LeCelula(m.celula(l, coluna));
    };
    try {
        switch (ClassificaFormula(f)) {
            case FormaFormula::Vazia: return Moeda{};
            case FormaFormula::Simples: return AvaliaExpressao(f, leitor);
            case FormaFormula::Agrupada:
                return AvaliaAgrupada(f, leitor, [&ctx] { ctx.mostraErro(kErroParentese); });
            case FormaFormula::Embutida: {
                const auto e = LeFormulaEmbutida(f);
                if (e.grupo == "F04A") return Calcula04A(ctx, m, e.codigo, linha, coluna);
                if (e.grupo == "F04B") return Calcula04B(ctx, m, e.codigo, linha, coluna);
                return Moeda{};
            }
        }
    } catch (const std::overflow_error&) {
        // An overflow shows "Estouro" without being counted, while other failures, operand errors
        // included, are counted by `mostraFalha`; both end in 0.
        ctx.mostraErro("Estouro");
    } catch (const std::exception& e) {
        ctx.mostraFalha(e);
    }
    return Moeda{};
}

// The lines of `lista` (-1 marks none) whose text `campo` is not blank.
std::vector<int> linhasCom(const ModeloFicha& m, const std::vector<int>& lista, std::string LinhaFicha::*campo) {
    std::vector<int> r;
    for (int i : lista)
        if (i >= 0 && !Apara(m.linha(i).*campo).empty()) r.push_back(i);
    return r;
}

// The cell still holds the value the program brought into it last (not one the
// user typed over it).
bool celulaDoPrograma(const std::string& celula, const std::string& anterior) {
    if (MarcaForcaGravacao(anterior)) return true;
    // A cell whose text is not a number counts as typed by the user.
    const auto valor = LeCelulaSeNumero(celula);
    return valor && *valor == MoedaTransporte(anterior);
}

// A value computed for cell (i, c): a fixed line shows it; an alterable line
// keeps what the user typed unless the value differs from the one last
// computed (kept in the transport memory) or that one is marked to be
// rewritten. In the background the memory takes the value, and the cell too
// when it still holds the program's last value: a computed value never stays
// stale in a stored form, a typed one stays.
void aplica(ContextoCalculo& ctx, ModeloFicha& m, int i, int c, int periodo, Moeda v, bool fixa) {
    const LinhaFicha& l = m.linha(i);
    if (fixa) {
        m.celula(i, c) = TextoCelulaCalculada(l, v);
        return;
    }
    const std::string k = chave(l.nuItem);
    // The value last computed for this line and period, the base that alterable lines are compared
    // with.
    const std::string anterior = LeTransporte(m.transporte, k, periodo, 1);
    if (ctx.segundoPlano) {
        // With `mantemDigitados` the cell is left as it stands even when it still holds the
        // program's value; the memory is still written.
        if (!ctx.mantemDigitados && celulaDoPrograma(m.celula(i, c), anterior))
            m.celula(i, c) = TextoCelulaCalculada(l, v);
        GravaTransporte(m.transporte, k, periodo, 1, TextoTransporte(v));
        return;
    }
    if (v != MoedaTransporte(anterior)) {
        m.celula(i, c) = TextoCelulaCalculada(l, v);
        GravaTransporte(m.transporte, k, periodo, 1, TextoTransporte(v));
    } else if (MarcaForcaGravacao(anterior)) {
        m.celula(i, c) = TextoCelulaCalculada(l, v);
    }
}

}  // namespace

bool DentroDaFaixa(Moeda v) { return v >= kMinimo && v <= kMaximo; }

std::string TextoCelulaCalculada(const LinhaFicha& l, Moeda v) {
    const std::string& mascara = l.mascaraExibicao;
    // With no mask the cell gets the plain transport text; a percentage mask formats with the
    // line's edit format instead of the mask itself.
    if (mascara.empty()) return TextoTransporte(v);
    return Formata(v, MascaraPercentual(mascara) ? l.edicao.formato : mascara);
}

Moeda AvaliaFormula(ContextoCalculo& ctx, ModeloFicha& m, int linha, int coluna) {
    return avaliaSemArredondar(ctx, m, linha, coluna).arredonda(m.linha(linha).edicao.decimais);
}

int RecalculaColuna(ContextoCalculo& ctx, ModeloFicha& m, int coluna) {
    // A column of 0 or below means every value column, from 2 to `ultimaColuna`.
    const int de = coluna > 0 ? coluna : kPrimeiraColunaValor;
    const int ate = coluna > 0 ? coluna : m.ultimaColuna;
    // One savepoint around all the look-ups of this pass.
    LeituraAgrupada leitura(ctx);
    try {
        for (int i : linhasCom(m, m.linhas.aLinhasComFormula, &LinhaFicha::formula)) {
            const LinhaFicha& l = m.linha(i);
            for (int c = de; c <= ate; ++c) {
                const Moeda v = AvaliaFormula(ctx, m, i, c);
                // The first out-of-range value stops the pass and returns its item number; cells
                // already written stay written. -1 means none, also after a failure has been
                // shown.
                if (!DentroDaFaixa(v)) return l.nuItem;
                const int periodo = PeriodoDaColuna(m, ctx.perfil(), c);
                if (periodo == 0) continue;
                // Only TL_Calculada lines are fixed; every other formula line follows the
                // alterable rules.
                aplica(ctx, m, i, c, periodo, v, l.tipo == TL_Calculada);
            }
        }
    } catch (const std::exception& e) {
        ctx.mostraFalha(e);
    }
    return -1;
}

void RecalculaAoMover(ContextoCalculo& ctx, ModeloFicha& m, int coluna) {
    if (!m.simples() || coluna < kPrimeiraColunaValor) return;
    LeituraAgrupada leitura(ctx);
    // Every column from the moved one to the last is recalculated in turn, then the moved column
    // once more, and out-of-range results are ignored here. The inner calls nest their savepoints
    // inside this one.
    for (int c = coluna; c <= m.ultimaColuna; ++c) RecalculaColuna(ctx, m, c);
    RecalculaColuna(ctx, m, coluna);
}

void TrazTransportes(ContextoCalculo& ctx, ModeloFicha& m) {
    LeituraAgrupada leitura(ctx);
    try {
        for (int i : linhasCom(m, m.linhas.aLinhasTransportadas, &LinhaFicha::transporte)) {
            const LinhaFicha& l = m.linha(i);
            for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c) {
                const int periodo = PeriodoDaColuna(m, ctx.perfil(), c);
                if (periodo == 0) continue;
                const Moeda v = ResolveTransporte(ctx, m, i, 1, periodo, l.nuItem);
                // TL_TransportadaFixa lines overwrite the cell; other transported lines follow the
                // alterable rules.
                aplica(ctx, m, i, c, periodo, v, l.tipo == TL_TransportadaFixa);
            }
        }
    } catch (const std::exception& e) {
        ctx.mostraFalha(e);
    }
}

std::vector<ForaDaFaixa> Criticas_Genericas(ContextoCalculo& ctx, ModeloFicha& m) {
    std::vector<ForaDaFaixa> r;
    for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c)
        for (int i = 0; i < m.quantidadeLinhas(); ++i) {
            const LinhaFicha& l = m.linha(i);
            // Only calculated lines, fixed or alterable, that have a formula are checked; the
            // evaluation may show errors but writes no cell.
            if ((l.tipo != TL_Calculada && l.tipo != TL_CalculadaAlteravel) || Apara(l.formula).empty()) continue;
            if (DentroDaFaixa(AvaliaFormula(ctx, m, i, c))) continue;
            ForaDaFaixa f;
            // A monthly form names the month of the column; other forms leave the period empty.
            f.periodo = m.periodicidade == "M" ? ctx.programa.nomeMes(PeriodoDaColuna(m, ctx.perfil(), c)) : "";
            f.item = l.nuItem;
            f.coluna = c;
            r.push_back(std::move(f));
        }
    return r;
}

}  // namespace velt
