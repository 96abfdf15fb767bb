/*
 * Builds the data of the revenue chart from a loaded Simples form and the declaration profile, and
 * turns that data into legend sentences. SerieDeReceitas reads each value column's month, monthly
 * revenue and accumulated revenue into three index-aligned vectors. It then gathers the profile
 * limits that apply, sorts them, finds the first month each one is exceeded, and picks a round top
 * and step for the value axis. LegendasDoGrafico only formats a finished series, so it must be
 * given the result of SerieDeReceitas.
 */
#include "forms/grafico_receitas.hpp"

#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "calc/modelo_ficha.hpp"
#include "store/perfil.hpp"

#include <algorithm>

namespace velt {

namespace {

// Five marks of a round step (1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of
// ten): the smallest top not below `v`.
Moeda tetoRedondo(Moeda v, Moeda* passo) {
    // Multipliers in tenths (12 means 1.2), applied to a power of ten that starts at one whole
    // unit; e.g. for v of 7 units, steps 1 and 1.2 give tops 5 and 6, both below 7, so step 1.5
    // with top 7.5 is returned.
    constexpr std::int64_t kDecimos[] = {10, 12, 15, 20, 25, 30, 40, 50, 60, 80};
    // The outer loop has no end condition: it exits only by returning, moving to the next power of
    // ten after multiplier 8 falls short.
    for (std::int64_t potencia = Moeda::Escala;; potencia *= 10)
        for (std::int64_t d : kDecimos) {
            *passo = Moeda::deBruto(potencia * d / 10);
            Moeda teto = *passo;
            teto *= 5;
            // Equality is accepted, so a v of exactly 5 units gets top 5 with step 1.
            if (!(teto < v)) return teto;
        }
}

// A blank or unparsable cell counts as zero, so a gap in the form plots at the bottom of the axis.
Moeda valorDaCelula(const std::string& celula) { return LeNumeroBR(Apara(celula)).value_or(Moeda()); }

}  // namespace

SerieReceitas SerieDeReceitas(const ModeloFicha& m, const PerfilDeclaracao& perfil) {
    SerieReceitas s;
    // Any other form gets an empty series, with no months, no limits and default teto and passo.
    if (!m.simples()) return s;
    const int linhaReceita = m.linhaDoItem(3);
    // Accumulated revenue is item 5 on the kFichaSimples form and item 4 on the other Simples
    // form.
    const int linhaAcumulada = m.linhaDoItem(m.ficha == kFichaSimples ? 5 : 4);
    if (linhaReceita < 0 || linhaAcumulada < 0) return s;
    // One entry per value column, inclusive of ultimaColuna; the vectors stay the same length,
    // which the crossing search below relies on.
    for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c) {
        s.meses.push_back(PeriodoDaColuna(m, perfil, c));
        s.receitaMes.push_back(valorDaCelula(m.celula(linhaReceita, c)));
        s.acumulada.push_back(valorDaCelula(m.celula(linhaAcumulada, c)));
    }
    if (perfil.In_Enquadramento == "1") s.limites.push_back({"Limite ME", perfil.Va_LimiteME});
    if (perfil.temConvenio()) s.limites.push_back({"Limite do convênio", perfil.Va_LimiteConvenio});
    s.limites.push_back({"Limite EPP", perfil.Va_LimiteEPP});
    // Ascending by value; stable, so equal limits keep the order ME, convênio, EPP in which they
    // were added.
    std::stable_sort(s.limites.begin(), s.limites.end(), [](const auto& a, const auto& b) { return a.valor < b.valor; });
    // A floor of one unit keeps the axis positive when every value is zero (top 5, step 1).
    Moeda maior = Moeda::deInteiro(1);
    for (auto& l : s.limites) {
        maior = std::max(maior, l.valor);
        for (size_t i = 0; i < s.acumulada.size(); ++i)
            if (l.valor < s.acumulada[i]) {
                l.mesCruzamento = s.meses[i];
                break;
            }
    }
    // The axis top must clear both the largest limit and the largest accumulated revenue.
    for (Moeda a : s.acumulada) maior = std::max(maior, a);
    s.teto = tetoRedondo(maior, &s.passo);
    return s;
}

std::vector<std::string> LegendasDoGrafico(const SerieReceitas& s, const std::vector<std::string>& nomesMeses) {
    std::vector<std::string> r;
    auto nome = [&](int mes) {
        // nomesMeses is indexed by month number with slot 0 unused; a month outside 1..size−1
        // prints as its number.
        return mes >= 1 && mes < static_cast<int>(nomesMeses.size()) ? nomesMeses[static_cast<size_t>(mes)]
                                                                       : std::to_string(mes);
    };
    for (const auto& l : s.limites) {
        const std::string valor = "R$ " + Formata(l.valor, "###,###,###,##0.00");
        // A crossing month of 0 means the limit was not passed; the value is prefixed with "R$ "
        // and formatted with the pattern above.
        r.push_back(l.mesCruzamento ? l.nome + " (" + valor + ") ultrapassado em " + nome(l.mesCruzamento)
                                    : l.nome + " (" + valor + ") não ultrapassado");
    }
    return r;
}

}  // namespace velt
