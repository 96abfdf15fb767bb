// The revenue chart's series: accumulated revenue by month from forms 04A and
// 04B, the limits that apply to the declaration and the month passing each.
#include "../calc/apoio_calculo.hpp"
#include "forms/entrada_valor.hpp"
#include "base/formato_br.hpp"
#include "forms/grafico_receitas.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

// Builds the declaration for the second case: enquadramento "2", a state agreement from month 07,
// and a period that starts in month 7 and lasts 6 months. Its month mask has only the last six
// positions set. The case expects the series to cover months 7 to 12 and nothing earlier.
CamposDeclaracao eppComConvenioDesdeJulho() {
    return {{"In_Enquadramento", "2"},       {"In_ICMS", "1"},
            {"In_ConvenioEstado", "1"},      {"Da_MesInicioConvenioEstado", "07"},
            {"Da_PeriodoInicial", "0107"},   {"Nu_PriMesPeriodo", "7"},
            {"Nu_MesesPeriodo", "6"},        {"In_MesesPeriodo", "000000111111"},
            {"Va_LimiteME", "120000"},       {"Va_LimiteEPP", "1200000"},
            {"Va_LimiteConvenio", "360000"}};
}

}  // namespace

TEST(GraficoReceitas, AcumuladaLimitesEMesQueUltrapassa) {
    struct Caso {
        const char* nome;
        CamposDeclaracao declaracao;
        const char* receita;  // typed in line 1 of every month
        std::vector<int> meses;
        std::vector<std::string> limites;  // name and crossing month, increasing
        const char* teto;
    } casos[] = {
        {"ME passa o limite em abril", {{"Va_LimiteConvenio", "720000"}}, "70.000,00",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {"Limite ME:4", "Limite EPP:0"}, "2500000"},
        {"EPP com convênio desde julho, limites proporcionais", eppComConvenioDesdeJulho(), "100.000,00",
         {7, 8, 9, 10, 11, 12},
         {"Limite do convênio:10", "Limite EPP:0"}, "1250000"},
        {"04B: ME que passa os dois limites", {{"In_PercentuaisMajorados", "1"}, {"Va_LimiteConvenio", "720000"}},
         "250.000,00", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {"Limite ME:1", "Limite EPP:10"}, "3000000"},
    };
    for (const auto& c : casos) {
        AmbienteCalculo a;
        a.declara(c.declaracao);
        // The form follows the declaration. A declaration holding the key In_PercentuaisMajorados
        // opens 04B; any other opens 04A.
        ModeloFicha m = a.abre(c.declaracao.contains("In_PercentuaisMajorados") ? "04B" : "04A");
        for (int col = kPrimeiraColunaValor; col <= m.ultimaColuna; ++col) {
            ASSERT_TRUE(EntraValor(*a.ctx, m, m.linhaDoItem(1), col, c.receita).aceita) << c.nome;
            // Each column is recalculated right after its value is confirmed, so every month's
            // computed lines are current before SerieDeReceitas reads the form.
            RecalculaAoMover(*a.ctx, m, col);
        }
        const SerieReceitas s = SerieDeReceitas(m, a.p->DeclaracaoAberta);
        EXPECT_EQ(s.meses, c.meses) << c.nome;
        const Moeda mensal = *LeNumeroBR(c.receita);
        // Month i accumulates i+1 times the typed amount. With 70.000,00, three months give
        // 210.000,00 and four give 280.000,00, the first total above the ME limit of 240.000,00,
        // so the first case expects ME crossed in month 4.
        for (size_t i = 0; i < s.meses.size(); ++i) {
            EXPECT_EQ(s.receitaMes[i], mensal) << c.nome << " " << i;
            Moeda esperada = mensal;
            esperada *= static_cast<std::int64_t>(i + 1);
            EXPECT_EQ(s.acumulada[i], esperada) << c.nome << " " << i;
        }
        std::vector<std::string> limites;
        // Each limit is flattened to "name:month", so a single comparison checks both the order of
        // the limits and their crossing months; month 0 stands for a limit never crossed.
        for (const auto& l : s.limites) limites.push_back(l.nome + ":" + std::to_string(l.mesCruzamento));
        EXPECT_EQ(limites, c.limites) << c.nome;
        EXPECT_EQ(s.teto, *Moeda::deTextoPonto(c.teto)) << c.nome;
        // The chart's ceiling is expected to be exactly five of its steps.
        Moeda cinco = s.passo;
        cinco *= 5;
        EXPECT_EQ(cinco, s.teto) << c.nome;
    }
}

// A total equal to the limit stays within it, and one cent more crosses it. The legend reads the
// month's name from the vector by index, so entry 0 is left blank and entry 1 is January.
TEST(GraficoReceitas, LimiteIgualNaoEUltrapassadoEOutrasFichasNaoTemSerie) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    ASSERT_TRUE(EntraValor(*a.ctx, m, m.linhaDoItem(1), 2, "240.000,00").aceita);
    RecalculaAoMover(*a.ctx, m, 2);
    SerieReceitas s = SerieDeReceitas(m, a.p->DeclaracaoAberta);
    ASSERT_FALSE(s.limites.empty());
    EXPECT_EQ(s.limites[0].nome, "Limite ME");
    EXPECT_EQ(s.limites[0].mesCruzamento, 0);  // equal to the limit is within it
    const std::vector<std::string> meses{"", "Janeiro"};
    EXPECT_EQ(LegendasDoGrafico(s, meses).front(), "Limite ME (R$ 240.000,00) não ultrapassado");

    ASSERT_TRUE(EntraValor(*a.ctx, m, m.linhaDoItem(1), 2, "240.000,01").aceita);
    s = SerieDeReceitas(m, a.p->DeclaracaoAberta);
    EXPECT_EQ(s.limites[0].mesCruzamento, 1);
    EXPECT_EQ(LegendasDoGrafico(s, meses).front(), "Limite ME (R$ 240.000,00) ultrapassado em Janeiro");

    // Form 07 yields a series with no months, so it has no chart.
    EXPECT_TRUE(SerieDeReceitas(a.abre("07"), a.p->DeclaracaoAberta).meses.empty());
}
