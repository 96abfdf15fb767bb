// Worked monthly cases of forms 04A and 04B, each checked to the centavo against
// a hand computation from the delivered rate tables (CB_PERCENTUAL_*):
// basic ME/EPP 3,00/5,40 up to 60 000, 4,00/5,40 to 90 000, 5,00/5,40 to
// 120 000, 5,40/5,40 to 240 000, 5,80 to 360 000; IPI 0,50; convênios
// (inciso 1) ICMS/ISS ME 1,00 EPP 2,50, (inciso 2) ME 0,50/0,50 EPP 2,00/0,50,
// limit rates 1,00 and 0,50.
#include "apoio_calculo.hpp"
#include "calc/percentual.hpp"
#include "calc/tabelas_percentuais.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

struct Entrada {
    int coluna, item;
    const char* valor;
};
struct Esperado {
    int coluna, item;
    const char* celula;
};

struct Caso {
    const char* nome;
    const char* ficha;
    CamposDeclaracao perfil;
    std::vector<Entrada> entradas;
    std::vector<std::pair<int, IndicadoresMes>> indicadores;  // month -> flags
    std::vector<Esperado> esperados;
};

const std::vector<Caso>& casos() {
    static const std::vector<Caso> c = {
        {"microempresa passa LimME no terceiro mês",
         "04A",
         {},
         {{2, 1, "0,00"}, {2, 2, "98.765,43"}, {3, 2, "101.234,57"}, {4, 2, "61.111,11"}},
         {},
         {
             // month 1: A 98 765,43 in band 3 (5,00): 98 765,43 × 5 % = 4 938,27
             {2, 5, "98.765,43"}, {2, 7, "98.765,43"}, {2, 8, "5,00"}, {2, 9, "4.938,27"}, {2, 13, "0,00"},
             // month 2: A 200 000 in band 4 (5,40): 101 234,57 × 5,4 % = 5 466,666 78 -> 5 466,67
             {3, 7, "101.234,57"}, {3, 8, "5,40"}, {3, 9, "5.466,67"},
             // month 3: micro takes LimME - P = 40 000 at band 4 (A > 240 000): 2 160,00;
             // small takes 21 111,11 at band 5 EPP 5,80: 1 224,444 38 -> 1 224,44
             {4, 5, "261.111,11"}, {4, 7, "40.000,00"}, {4, 8, "5,40"}, {4, 9, "2.160,00"},
             {4, 13, "21.111,11"}, {4, 14, "5,80"}, {4, 15, "1.224,44"}, {4, 19, "3.384,44"}, {4, 22, "3.384,44"},
             // month 4: nothing left in any band
             {5, 7, "0,00"}, {5, 8, "0,00"}, {5, 13, "0,00"}, {5, 14, "0,00"}, {5, 19, "0,00"},
         }},
        {"empresa de pequeno porte",
         "04A",
         {{"In_Enquadramento", "2"}},
         {{2, 1, "10.000,00"}, {2, 2, "90.000,00"}, {3, 1, "0,00"}, {3, 2, "200.000,00"}},
         {},
         {
             // A 100 000 in band 3, EPP 5,40: 5 400,00; line 6 = 10 % (no increase)
             {2, 6, "10,00"}, {2, 13, "100.000,00"}, {2, 14, "5,40"}, {2, 15, "5.400,00"},
             // A 300 000 in band 5, 5,80: 200 000 × 5,8 % = 11 600,00; line 6 = 10 000 / 300 000 = 3,33 (cut)
             {3, 4, "10.000,00"}, {3, 6, "3,33"}, {3, 14, "5,80"}, {3, 15, "11.600,00"}, {3, 22, "11.600,00"},
         }},
        {"contribuinte do IPI",
         "04A",
         {{"In_IPI", "1"}},
         {{2, 1, "0,00"}, {2, 2, "50.000,00"}, {3, 1, "0,00"}, {3, 2, "5.000,00"}},
         {{1, {"1", "0", "0"}}},
         {
             // January: band 1 ME 3,00 + IPI 0,50 = 3,50: 1 750,00; February without the flag: 3,00 -> 150,00
             {2, 8, "3,50"}, {2, 9, "1.750,00"}, {3, 8, "3,00"}, {3, 9, "150,00"},
         }},
        {"linha 6 igual a 30 com IPI e convênio estadual",
         "04A",
         {{"In_Enquadramento", "2"}, {"In_IPI", "1"}, {"In_ICMS", "1"}, {"In_ConvenioEstado", "1"},
          {"Da_MesInicioConvenioEstado", "01"}, {"In_LimiteConvenioEstado", "0"}, {"Va_LimiteConvenio", "60000"}},
         {{2, 1, "30.000,00"}, {2, 2, "70.000,00"}},
         {{1, {"1", "1", "0"}}},
         {
             {2, 6, "30,00"},
             // convênio band 0..60 000: 5,40 × 1,5 + 0,50 × 1,5 + 2,50 × 1,5 = 12,60 -> 7 560,00
             {2, 10, "60.000,00"}, {2, 11, "12,60"}, {2, 12, "7.560,00"},
             // small band: the same plus the ICMS limit 1,00, not increased = 13,60 -> 40 000 × 13,6 % = 5 440,00
             {2, 13, "40.000,00"}, {2, 14, "13,60"}, {2, 15, "5.440,00"}, {2, 19, "13.000,00"},
         }},
        {"convênio estadual a partir do mês 7 e municipal a partir do mês 4",
         "04A",
         {{"In_Enquadramento", "2"}, {"In_ICMS", "1"}, {"In_ISS", "1"}, {"In_ConvenioEstado", "1"},
          {"Da_MesInicioConvenioEstado", "07"}, {"In_LimiteConvenioEstado", "1"}, {"In_ConvenioMunicipio", "1"},
          {"Da_MesInicioConvenioMunicipio", "04"}, {"In_LimiteConvenioMunicipio", "1"},
          {"Va_LimiteConvenio", "5000"}},
         {{2, 2, "10.000,00"}, {3, 2, "10.000,00"}, {4, 2, "10.000,00"}, {5, 2, "10.000,00"},
          {6, 2, "10.000,00"}, {7, 2, "10.000,00"}, {8, 2, "10.000,00"}},
         {{1, {"0", "1", "1"}}, {2, {"0", "1", "1"}}, {3, {"0", "1", "1"}}, {4, {"0", "1", "1"}},
          {5, {"0", "1", "1"}}, {6, {"0", "1", "1"}}, {7, {"0", "1", "1"}}},
         {
             // January: 5 000 in the convênio band and 5 000 in the small band, no convênio in force: 5,40
             {2, 10, "5.000,00"}, {2, 11, "5,40"}, {2, 12, "270,00"}, {2, 13, "5.000,00"}, {2, 14, "5,40"},
             {2, 15, "270,00"}, {4, 14, "5,40"},
             // April: ISS (inciso 2, EPP 0,50) × 1,2 = 0,60: 6,00 -> 600,00
             {5, 10, "0,00"}, {5, 14, "6,00"}, {5, 15, "600,00"},
             // July: ICMS 2,00 × 1,2 = 2,40 as well: 8,40 -> 840,00
             {8, 14, "8,40"}, {8, 15, "840,00"}, {8, 22, "840,00"},
         }},
        {"04B: vendas e serviços da microempresa",
         "04B",
         {{"In_PercentuaisMajorados", "1"}},
         {{2, 1, "80.000,00"}, {2, 2, "20.000,00"}, {2, 6, "80.000,00"}, {2, 9, "20.000,00"},
          {2, 22, "5,00"}, {2, 25, "7,00"}},
         {},
         {
             {2, 3, "100.000,00"}, {2, 4, "100.000,00"}, {2, 5, "100.000,00"},
             // sales: band 3 ME 5,00 -> 4 000,00; services increased by half: 7,50 -> 1 500,00
             {2, 7, "5,00"}, {2, 8, "4.000,00"}, {2, 10, "7,50"}, {2, 11, "1.500,00"}, {2, 12, "5.500,00"},
             // a band with no revenue puts its base lines to 0
             {2, 21, "0,00"}, {2, 22, "0,00"}, {2, 25, "0,00"}, {2, 23, "0,00"}, {2, 37, "5.500,00"},
             {2, 40, "5.500,00"},
         }},
        {"receita acumulada de exatamente 240 000",
         "04A",
         {},
         {{2, 1, "0,00"}, {2, 2, "240.000,00"}},
         {},
         {{2, 7, "240.000,00"}, {2, 8, "5,40"}, {2, 9, "12.960,00"}, {2, 13, "0,00"}}},
        {"receita acumulada de 240 000,01",
         "04A",
         {},
         {{2, 1, "0,00"}, {2, 2, "240.000,01"}},
         {},
         // band 4 by rule (the band query would give 5,80); the centavo above goes to the small band
         {{2, 7, "240.000,00"}, {2, 8, "5,40"}, {2, 9, "12.960,00"}, {2, 13, "0,01"}, {2, 14, "5,80"},
          {2, 15, "0,00"}}},
    };
    return c;
}

}  // namespace

TEST(Simples, CasosMensais) {
    for (const auto& caso : casos()) {
        AmbienteCalculo a;
        a.declara(caso.perfil);
        ModeloFicha m = a.abre(caso.ficha);
        for (const auto& [mes, f] : caso.indicadores) m.meses[static_cast<size_t>(mes)] = f;
        for (const auto& e : caso.entradas) celula(m, e.item, e.coluna) = e.valor;
        for (int c = 2; c <= m.ultimaColuna; ++c) RecalculaAoMover(*a.ctx, m, c);
        for (const auto& e : caso.esperados)
            EXPECT_EQ(celula(m, e.item, e.coluna), e.celula)
                << caso.nome << ": coluna " << e.coluna << ", linha " << e.item;
        EXPECT_TRUE(a.ui.exibidas().empty()) << caso.nome << ": " << (a.ui.textos().empty() ? "" : a.ui.textos()[0]);
    }
}

TEST(Simples, PeriodoIniciadoEm15DeMarco) {
    AmbienteCalculo a;
    a.declara({{"Da_PeriodoInicial", "1503"}, {"Nu_PriMesPeriodo", "3"}, {"In_MesesPeriodo", "001111111111"},
               {"Nu_MesesPeriodo", "10"}});
    ModeloFicha m = a.abre("04A");
    ASSERT_EQ(m.ultimaColuna, 11);  // March to December
    EXPECT_EQ(m.cabecalhos[2], "Março");
    EXPECT_EQ(PeriodoDaColuna(m, a.p->DeclaracaoAberta, 2), 3);
    celula(m, 1, 2) = "0,00";
    celula(m, 2, 2) = "70.000,00";
    celula(m, 2, 3) = "30.000,00";
    for (int c = 2; c <= m.ultimaColuna; ++c) RecalculaAoMover(*a.ctx, m, c);
    // the first column takes P = 0 whatever the start month: 70 000 in band 2 (4,00) = 2 800,00
    EXPECT_EQ(celula(m, 5, 2), "70.000,00");
    EXPECT_EQ(celula(m, 8, 2), "4,00");
    EXPECT_EQ(celula(m, 9, 2), "2.800,00");
    // April: A 100 000 in band 3 (5,00) on 30 000 = 1 500,00; the rate is kept as April's
    EXPECT_EQ(celula(m, 9, 3), "1.500,00");
    EXPECT_EQ(m.percentuais[3][0], Moeda::deInteiro(4));
    EXPECT_EQ(m.percentuais[4][0], Moeda::deInteiro(5));
}

TEST(Simples, LinhaDeTaxaSemBase) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    celula(m, 2, 2) = "1.000,00";
    RecalculaColuna(*a.ctx, m, 2);
    EXPECT_EQ(m.percentuais[1][0], Moeda::deInteiro(3));
    celula(m, 2, 2) = "0";
    RecalculaColuna(*a.ctx, m, 2);
    // the rate becomes 0, its month's stored rate 0, and the marker waits in the transport memory
    EXPECT_EQ(celula(m, 8, 2), "0,00");
    EXPECT_EQ(m.percentuais[1][0], Moeda{});
    EXPECT_EQ(LeTransporte(m.transporte, "8", 1, 1), kTransporteForcaGravacao);
}

TEST(Simples, SemICMSNemISSNaoLeConvenios) {
    AmbienteCalculo a;
    a.declara({{"In_ConvenioEstado", "1"}, {"Da_MesInicioConvenioEstado", "01"}});
    TabelasPercentuais& t = a.ctx->tabelas;
    EntradaPercentual e;
    e.coluna = "PE_EPP";
    e.receitaAcumulada = Moeda::deInteiro(100000);
    e.mes = 5;
    e.codigo = 14;
    const long antes = t.consultas();
    EXPECT_EQ(CalculaPercentual(t, a.p->DeclaracaoAberta, e), *Moeda::deTextoPonto("5.4"));
    EXPECT_EQ(t.consultas() - antes, 1);  // the basic band only
    e.icms = "1";
    EXPECT_EQ(CalculaPercentual(t, a.p->DeclaracaoAberta, e), *Moeda::deTextoPonto("7.9"));
    // an accumulated revenue that falls between two bands finds no row
    e.receitaAcumulada = *Moeda::deTextoPonto("60000.005");
    EXPECT_THROW(CalculaPercentual(t, a.p->DeclaracaoAberta, e), std::runtime_error);
}
