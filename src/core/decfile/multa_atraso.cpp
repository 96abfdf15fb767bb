#include "decfile/multa_atraso.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "base/formato_br.hpp"
#include "base/texto.hpp"

namespace velt {

namespace ch = std::chrono;

namespace {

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

constexpr std::size_t kPosicaoSimplesAPagar = 6 + 4 * 15;  // "REC" + month, four amounts before it
constexpr std::size_t kLarguraValor = 15;

}  // namespace

int MesesAtraso(std::string_view prazo, std::string_view entrega) {
    const auto p = data(prazo), e = data(entrega);
    if (!p || !e || ch::sys_days(*e) <= ch::sys_days(*p)) return 0;
    int meses = (static_cast<int>(e->year()) - static_cast<int>(p->year())) * 12 +
                (static_cast<int>(static_cast<unsigned>(e->month())) - static_cast<int>(static_cast<unsigned>(p->month())));
    // A fraction of a month counts as a month; a deadline on the 30th falls on
    // the last day of a shorter month.
    const auto limite = p->year() / p->month() / ch::day{1} + ch::months{meses};
    const ch::year_month_day aniversario{limite.year(), limite.month(),
                                         std::min(p->day(), (limite.year() / limite.month() / ch::last).day())};
    if (ch::sys_days(*e) > ch::sys_days(aniversario)) ++meses;
    return meses;
}

std::optional<DadosMulta> CalculaMultaAtraso(std::string_view prazo, std::string_view entrega, Moeda simplesAPagar) {
    const int meses = MesesAtraso(prazo, entrega);
    if (meses == 0) return std::nullopt;
    const Moeda minimo = Moeda::deInteiro(200);
    const int percentual = std::min(2 * meses, 20);
    const Moeda base = simplesAPagar.negativo() ? Moeda{} : simplesAPagar;
    DadosMulta m;
    m.modelo = '1';
    // The receipt holds the months late in two digits; the percentage is capped long before.
    m.mesesAtraso = std::min(meses, 99);
    m.valorApurado = Moeda::deBruto(centavos(base.bruto() * percentual, 100 * 100) * 100);
    const Moeda reduzido = Moeda::deBruto(centavos(m.valorApurado.bruto(), 2 * 100) * 100);
    m.indicadorReducao = reduzido < minimo ? '2' : '1';
    m.valorPagamento = std::max(reduzido, minimo);
    m.vencimento = ddmmaaaa(ch::year_month_day{ch::sys_days(*data(entrega)) + ch::days{30}});
    m.periodoApuracao = std::string(entrega);
    m.prazoEntrega = std::string(prazo);
    return m;
}

Moeda SimplesAPagarDasLinhas(const std::vector<std::string>& linhas) {
    Moeda soma;
    for (const auto& l : linhas) {
        if (l.size() < kPosicaoSimplesAPagar + kLarguraValor || l.rfind("REC", 0) != 0) continue;
        const std::string mes = l.substr(3, 3);
        if (!SoDigitos(mes) || mes == "000" || std::stoi(mes) > 12) continue;
        if (auto v = LeNumeroBR(Apara(l.substr(kPosicaoSimplesAPagar, kLarguraValor))); v && !v->negativo()) soma += *v;
    }
    return soma;
}

}  // namespace velt
