// The late-delivery penalty: months late, the percentage and its cap, the
// reduction, the minimum, the due date; the Simples due read from the file.
#include <gtest/gtest.h>

#include "decfile/campos_registro.hpp"
#include "decfile/layout_recibo.hpp"
#include "decfile/multa_atraso.hpp"

namespace velt {
namespace {

TEST(MultaAtraso, MesesOuFracaoAposOPrazo) {
    struct Caso {
        const char* entrega;
        int meses;
    };
    for (const Caso& c : {Caso{"15052008", 0}, Caso{"30052008", 0}, Caso{"31052008", 1}, Caso{"30062008", 1},
                          Caso{"01072008", 2}, Caso{"30092008", 4}, Caso{"01102008", 5}, Caso{"28022009", 9},
                          Caso{"01032009", 10}, Caso{"30082009", 15}, Caso{"31082009", 16}, Caso{"32052008", 0}, Caso{"", 0}})
        EXPECT_EQ(MesesAtraso(kPrazoEntregaDeclaracao, c.entrega), c.meses) << c.entrega;
    // A deadline on the 31st meets a month of thirty days.
    EXPECT_EQ(MesesAtraso("31012008", "29022008"), 1);
    EXPECT_EQ(MesesAtraso("31012008", "01032008"), 2);
}

TEST(MultaAtraso, PercentualReducaoEMinimo) {
    struct Caso {
        const char* entrega;
        std::int64_t simplesCentavos;
        int meses;
        std::int64_t apuradoCentavos, pagamentoCentavos;
        char indicador;
        const char* vencimento;
    };
    const Caso casos[] = {
        // 4 months: 8 %; half of it applies above the minimum
        {"15092008", 1000000, 4, 80000, 40000, '1', "15102008"},
        // 15 months: capped at 20 %
        {"15082009", 1000000, 15, 200000, 100000, '1', "14092009"},
        // a small amount: the minimum of R$ 200,00
        {"31052008", 500000, 1, 10000, 20000, '2', "30062008"},
        // nothing due
        {"01072008", 0, 2, 0, 20000, '2', "31072008"},
        // rounding of centavos, halves away from zero: 2 % of 123,45 = 2,469
        {"31052008", 12345, 1, 247, 20000, '2', "30062008"},
    };
    for (const Caso& c : casos) {
        const auto m = CalculaMultaAtraso(kPrazoEntregaDeclaracao, c.entrega, Moeda::deBruto(c.simplesCentavos * 100));
        ASSERT_TRUE(m) << c.entrega;
        EXPECT_EQ(m->modelo, '1');
        EXPECT_EQ(m->mesesAtraso, c.meses) << c.entrega;
        EXPECT_EQ(m->valorApurado, Moeda::deBruto(c.apuradoCentavos * 100)) << c.entrega;
        EXPECT_EQ(m->valorPagamento, Moeda::deBruto(c.pagamentoCentavos * 100)) << c.entrega;
        EXPECT_EQ(m->indicadorReducao, c.indicador) << c.entrega;
        EXPECT_EQ(m->vencimento, c.vencimento) << c.entrega;
        EXPECT_EQ(m->prazoEntrega, "30052008");
        EXPECT_EQ(m->periodoApuracao, c.entrega);
    }
    EXPECT_FALSE(CalculaMultaAtraso(kPrazoEntregaDeclaracao, "30052008", Moeda::deInteiro(1000)));
    // Years late: the months fit the receipt's two digits, the percentage stays at 20 %.
    const auto anos = CalculaMultaAtraso(kPrazoEntregaDeclaracao, "13122026", Moeda::deInteiro(10000));
    ASSERT_TRUE(anos);
    EXPECT_EQ(MesesAtraso(kPrazoEntregaDeclaracao, "13122026"), 223);
    EXPECT_EQ(anos->mesesAtraso, 99);
    EXPECT_EQ(anos->valorApurado, Moeda::deInteiro(2000));
}

TEST(MultaAtraso, ReducaoDoModeloEMinimo) {
    struct Caso {
        char modelo;
        std::int64_t apuradoCentavos, reduzidoCentavos;
        bool minimo;
    };
    const Caso casos[] = {
        {'1', 80000, 40000, false},
        {'1', 40000, 20000, false},  // half is exactly the minimum: it did not raise it
        {'1', 39999, 20000, false},  // 199,995 rounds to 200,00: the minimum itself
        {'1', 39997, 19999, true},
        {'1', 6000, 3000, true},
        {'2', 40000, 30000, false},
        {'2', 26665, 19999, true},
        {'2', 26700, 20025, false},
        {'3', 20000, 20000, false},
        {'3', 19999, 19999, true},
    };
    for (const Caso& c : casos) {
        DadosMulta m;
        m.modelo = c.modelo;
        m.valorApurado = Moeda::deBruto(c.apuradoCentavos * 100);
        EXPECT_EQ(MultaComReducao(m.valorApurado, c.modelo), Moeda::deBruto(c.reduzidoCentavos * 100))
            << c.modelo << " " << c.apuradoCentavos;
        EXPECT_EQ(MinimoElevouMulta(m), c.minimo) << c.modelo << " " << c.apuradoCentavos;
    }
}

// The base is the total Simples due of the REC line (what the notice prints),
// not the monthly "Simples a pagar".
TEST(MultaAtraso, SimplesDevidoDoRegistroREC) {
    auto rec = [](const std::string& total) {
        std::string l;
        for (const CampoRecibo& c : LayoutLinhaREC()) {
            std::string v = c.nome == std::string(kRecTotalSimples) ? total : std::string(static_cast<size_t>(c.largura), '0');
            if (c.nome == std::string("Tag")) v = "TRELMORA";
            l += v;
        }
        return l + "0123456789";
    };
    auto mes = [](int n, Moeda aPagar) {
        std::string l = "REC" + std::string(n < 10 ? "00" : "0") + std::to_string(n);
        for (int i = 0; i < 4; ++i) l += Formata_Double_Rec(Moeda::deInteiro(999));
        return l + Formata_Double_Rec(aPagar) + "0123456789";
    };
    const std::vector<std::string> linhas = {
        "TRELMORA...", "R01", "T9", rec("00000000030000"), "REC000" + std::string(150, '9'),
        mes(1, Moeda::deInteiro(200)), "RECREP" + std::string(100, '7'),
    };
    EXPECT_EQ(SimplesDevidoDasLinhas(linhas), Moeda::deInteiro(300));
    EXPECT_EQ(TotalSimplesDevidoREC({{kRecTotalSimples, "-0000000012345"}}), -Moeda::deBruto(1234500));
    EXPECT_EQ(TotalSimplesDevidoREC({{kRecTotalSimples, "  "}}), Moeda{});
    EXPECT_EQ(SimplesDevidoDasLinhas({"TRELMORA...", "R01"}), Moeda{});
}

}  // namespace
}  // namespace velt
