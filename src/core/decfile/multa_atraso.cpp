/*
 * Computes the late-delivery penalty from two ddmmyyyy dates and the Simples due. MesesAtraso
 * counts started months past the deadline. CalculaMultaAtraso turns that count into a capped
 * percentage of the non-negative base, applies the model '1' reduction and the minimum, and fills
 * the receipt's penalty data. MinimoElevouMulta repeats the reduction to tell whether the minimum
 * decided the amount.
 */
#include "decfile/multa_atraso.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "decfile/layout_recibo.hpp"

namespace velt {

namespace ch = std::chrono;

namespace {

// Eight digits that form no real date, such as 31022008, give no value through ok().
std::optional<ch::year_month_day> data(std::string_view ddmmaaaa) {
    if (ddmmaaaa.size() != 8 || !SoDigitos(ddmmaaaa)) return std::nullopt;
    const int d = std::stoi(std::string(ddmmaaaa.substr(0, 2)));
    const int m = std::stoi(std::string(ddmmaaaa.substr(2, 2)));
    const int a = std::stoi(std::string(ddmmaaaa.substr(4, 4)));
    const ch::year_month_day ymd{ch::year{a}, ch::month{static_cast<unsigned>(m)}, ch::day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) return std::nullopt;
    return ymd;
}

std::string ddmmaaaa(const ch::year_month_day& d) {
    char t[16];
    std::snprintf(t, sizeof t, "%02u%02u%04d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
                  static_cast<int>(d.year()));
    return t;
}

// n / d in whole units, halves away from zero (n not negative).
std::int64_t centavos(std::int64_t n, std::int64_t d) { return (n + d / 2) / d; }

}  // namespace

int MesesAtraso(std::string_view prazo, std::string_view entrega) {
    const auto p = data(prazo), e = data(entrega);
    // Delivery on or before the deadline, or an invalid date, is not late.
    if (!p || !e || ch::sys_days(*e) <= ch::sys_days(*p)) return 0;
    int meses = (static_cast<int>(e->year()) - static_cast<int>(p->year())) * 12 +
                (static_cast<int>(static_cast<unsigned>(e->month())) - static_cast<int>(static_cast<unsigned>(p->month())));
    // A fraction of a month counts as a month; a deadline on the 30th falls on
    // the last day of a shorter month.
    const auto limite = p->year() / p->month() / ch::day{1} + ch::months{meses};
    const ch::year_month_day aniversario{limite.year(), limite.month(),
                                         std::min(p->day(), (limite.year() / limite.month() / ch::last).day())};
    // Deadline 30052008: delivery 31052008 gives 0 whole months, but 31 May is past the 30 May
    // anniversary, so 1. Delivery 01072008 gives 2, and 1 July is not past 30 July, so it stays 2.
    if (ch::sys_days(*e) > ch::sys_days(aniversario)) ++meses;
    return meses;
}

std::optional<DadosMulta> CalculaMultaAtraso(std::string_view prazo, std::string_view entrega, Moeda simplesDevido) {
    const int meses = MesesAtraso(prazo, entrega);
    if (meses == 0) return std::nullopt;
    const Moeda minimo = Moeda::deInteiro(kMultaMinimaReais);
    // 2 % per month, reaching the 20 % cap at 10 months.
    const int percentual = std::min(2 * meses, 20);
    // A negative Simples due counts as zero.
    const Moeda base = simplesDevido.negativo() ? Moeda{} : simplesDevido;
    DadosMulta m;
    m.modelo = '1';
    // The receipt holds the months late in two digits; the percentage is capped long before.
    m.mesesAtraso = std::min(meses, 99);
    // The percentage and a further factor of 100 divide the raw amount, rounding halves up.
    // Multiplying back leaves a multiple of 100 raw units.
    m.valorApurado = Moeda::deBruto(centavos(base.bruto() * percentual, 100 * 100) * 100);
    const Moeda reduzido = MultaComReducao(m.valorApurado, m.modelo);
    // '2' marks that the minimum, not the halved amount, is what is paid.
    m.indicadorReducao = reduzido < minimo ? '2' : '1';
    m.valorPagamento = std::max(reduzido, minimo);
    // `entrega` parsed in MesesAtraso, which returned non-zero, so it is a valid date here.
    m.vencimento = ddmmaaaa(ch::year_month_day{ch::sys_days(*data(entrega)) + ch::days{30}});
    m.periodoApuracao = std::string(entrega);
    m.prazoEntrega = std::string(prazo);
    return m;
}

Moeda MultaComReducao(Moeda apurado, char modelo) {
    // A negative amount is treated as zero.
    const std::int64_t bruto = apurado.negativo() ? 0 : apurado.bruto();
    // Model '1' halves, model '2' takes three quarters, and any other model keeps the whole
    // amount. Each is rounded to a multiple of 100 raw units.
    if (modelo == '1') return Moeda::deBruto(centavos(bruto, 2 * 100) * 100);
    if (modelo == '2') return Moeda::deBruto(centavos(bruto * 3, 4 * 100) * 100);
    return Moeda::deBruto(centavos(bruto, 100) * 100);
}

bool MinimoElevouMulta(const DadosMulta& m) {
    return MultaComReducao(m.valorApurado, m.modelo) < Moeda::deInteiro(kMultaMinimaReais);
}

// The header at index 0 is skipped; the first TRELMORA line gives the base, and zero is returned
// when there is none.
Moeda SimplesDevidoDasLinhas(const std::vector<std::string>& linhas) {
    for (std::size_t i = 1; i < linhas.size(); ++i)
        if (linhas[i].rfind("TRELMORA", 0) == 0)
            return TotalSimplesDevidoREC(LeCamposRecibo(linhas[i], LayoutLinhaREC()));
    return Moeda{};
}

}  // namespace velt
