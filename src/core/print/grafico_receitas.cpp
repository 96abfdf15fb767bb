/*
 * Draws the revenue chart as a plot area below the current line, between fixed columns 17 and 88
 * and 30 units tall, scaled so that `s.teto` reaches the top. Every vertical position goes through
 * the `altura` lambda and every month's horizontal position through `centro`. The drawing order is
 * axes with five value marks, then month labels, then each limit with its crossing month, then the
 * accumulated line. A key comes last, followed by the sentences from LegendasDoGrafico. On return,
 * `imp.y` sits below those sentences and `x` is reset.
 */
#include "print/grafico_receitas.hpp"

#include "base/formato_br.hpp"
#include "print/impressora.hpp"

#include <algorithm>

namespace velt {

namespace {

constexpr double kEsquerda = 17, kDireita = 88, kAltura = 30;
constexpr int kMarcas = 5;

void texto(Impressora& imp, double coluna, double altura, const std::string& t) {
    imp.x = coluna;
    imp.y = altura;
    imp.Texto(t);
}

}  // namespace

void ImprimeGraficoReceitas(Impressora& imp, const SerieReceitas& s, const std::vector<std::string>& nomesMeses) {
    // With no months nothing is printed, not even the title. This also keeps the division by the
    // month count below from seeing zero.
    if (s.meses.empty()) return;
    imp.Tamanho(10);
    imp.Negrito(true);
    imp.Desce(0.5);
    imp.Linha("Receita Bruta Acumulada e Limites de Receita");
    imp.Tamanho(8);
    imp.Negrito(false);
    const double topo = imp.y + 1.5, base = topo + kAltura;
    // The scale is at least 1, so a zero or negative ceiling never divides by zero.
    const double teto = std::max(s.teto.paraDouble(), 1.0);
    // Values are clamped to 0..teto, so anything above the ceiling sits on the top edge and
    // negatives sit on the base. Example: with teto 1,000,000, a value of 250,000 gives base -
    // 0.25 * 30 = base - 7.5.
    auto altura = [&](Moeda v) { return base - std::clamp(v.paraDouble() / teto, 0.0, 1.0) * kAltura; };
    // Each month gets an equal slot, and `centro` is the middle of slot i. With 12 months the
    // width is 71 / 12 ≈ 5.92, so month 0 is centred near 19.96.
    const double largura = (kDireita - kEsquerda) / static_cast<double>(s.meses.size());
    auto centro = [&](size_t i) { return kEsquerda + (static_cast<double>(i) + 0.5) * largura; };

    // axes, value marks and their amounts
    imp.Segmento({kEsquerda, topo, kEsquerda, base, 0.8});
    imp.Segmento({kEsquerda, base, kDireita, base, 0.8});
    for (int k = 1; k <= kMarcas; ++k) {
        // Mark k stands at passo * k. A mark above the ceiling is clamped onto the top edge
        // together with its amount label.
        Moeda v = s.passo;
        v *= k;
        const double y = altura(v);
        imp.Segmento({kEsquerda - 0.8, y, kEsquerda, y, 0.8});
        const std::string rotulo = Formata(v, "###,###,###,##0");
        texto(imp, kEsquerda - 1 - LarguraTexto(rotulo, 8), y - 0.5, rotulo);
    }
    texto(imp, kEsquerda - 2, base - 0.5, "0");
    for (size_t i = 0; i < s.meses.size(); ++i) {
        const int mes = s.meses[i];
        // Month labels are the first three characters of the name. A month outside `nomesMeses`
        // prints as its number.
        const std::string nome = mes >= 0 && mes < static_cast<int>(nomesMeses.size())
                                     ? nomesMeses[static_cast<size_t>(mes)].substr(0, 3)
                                     : std::to_string(mes);
        texto(imp, centro(i) - LarguraTexto(nome, 8) / 2, base + 0.3, nome);
    }

    // the limits, and the month that passes each
    for (const auto& l : s.limites) {
        const double y = altura(l.valor);
        imp.Segmento({kEsquerda, y, kDireita, y, 1.0, true});
        texto(imp, kDireita - LarguraTexto(l.nome, 8), y - 1.1, l.nome);
        // A limit marks every month equal to `mesCruzamento`, or none when no month matches.
        for (size_t i = 0; i < s.meses.size(); ++i)
            if (s.meses[i] == l.mesCruzamento) {
                const double a = altura(s.acumulada[i]);
                imp.Segmento({centro(i), base, centro(i), a, 0.5, true});
                imp.Segmento({centro(i) - 0.8, a - 0.3, centro(i) + 0.8, a + 0.3, 1.2});
                imp.Segmento({centro(i) - 0.8, a + 0.3, centro(i) + 0.8, a - 0.3, 1.2});
            }
    }

    // the accumulated revenue
    for (size_t i = 0; i < s.meses.size(); ++i) {
        const double y = altura(s.acumulada[i]);
        imp.Segmento({centro(i) - 0.4, y, centro(i) + 0.4, y, 2.0});
        // From the second month on, each point is joined to the previous one.
        if (i > 0) imp.Segmento({centro(i - 1), altura(s.acumulada[i - 1]), centro(i), y, 1.5});
    }

    // The key starts 1.5 below the base, with x back at the margin, so later text does not
    // continue from the last label's position.
    imp.y = base + 1.5;
    imp.x = imp.margem;
    imp.Tamanho(9);
    imp.Segmento({kEsquerda, imp.y + 0.45, kEsquerda + 4, imp.y + 0.45, 1.5});
    texto(imp, kEsquerda + 5, imp.y, "Receita bruta acumulada");
    imp.Segmento({kEsquerda + 32, imp.y + 0.45, kEsquerda + 36, imp.y + 0.45, 1.0, true});
    texto(imp, kEsquerda + 37, imp.y, "Limites de receita");
    imp.Linha();
    for (const auto& frase : LegendasDoGrafico(s, nomesMeses)) {
        imp.x = kEsquerda;
        imp.Linha(frase);
    }
}

}  // namespace velt
