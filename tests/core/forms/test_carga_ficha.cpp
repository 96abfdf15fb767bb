// Background load and save of the grid forms, transports between forms and the
// stored month flags and rates.
#include "../calc/apoio_calculo.hpp"
#include "forms/lista_fichas.hpp"
#include "forms/segundo_plano.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

CamposDeclaracao marcoAJunho() {
    return {{"Da_PeriodoInicial", "0103"}, {"Da_PeriodoFinal", "3006"}, {"Nu_PriMesPeriodo", "3"},
            {"Nu_UltMesPeriodo", "6"},     {"Nu_MesesPeriodo", "4"},    {"In_MesesPeriodo", "001111000000"},
            {"In_IPI", "1"},               {"In_Refis", "1"}};
}

// Inserts one 04A row for month mes in column 1 with the given IPI flag, ICMS and ISS flags at
// "0", services as Linha_01 and other revenue as Linha_02, both converted with Moeda::deDouble.
void insereMes04A(Banco& b, int64_t d, int mes, const char* ipi, double servicos, double outras) {
    b.executa("INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, In_IPI, In_ICMS, In_ISS, "
              "Linha_01, Linha_02, In_Ficha) VALUES (?, ?, 1, ?, '0', '0', ?, ?, '04A')",
              d, mes, std::string(ipi), Moeda::deDouble(servicos), Moeda::deDouble(outras));
}

}  // namespace

// Each form is loaded with no window and must leave exactly one stored row per period month, or a
// single row for form 07.
TEST(CargaFicha, SegundoPlanoGravaUmaLinhaPorMes) {
    AmbienteCalculo a;
    const int64_t d = a.declara(marcoAJunho());
    Banco& b = *a.p->banco;
    // April is the only month with the IPI flag set, and May has no revenue at all. The rate table
    // further down depends on both.
    insereMes04A(b, d, 3, "0", 0, 50000);
    insereMes04A(b, d, 4, "1", 0, 20000);
    insereMes04A(b, d, 5, "0", 0, 0);
    insereMes04A(b, d, 6, "0", 0, 10000);

    for (const char* ficha : {"04A", "04B", "07", "10"}) {
        auto m = CarregaFichaSemTela(*a.ctx, ficha, 1);
        ASSERT_TRUE(m) << ficha;
        // CarregaFichaSemTela raises segundoPlano while it works and must lower it again after
        // every form, including the first.
        EXPECT_FALSE(a.ctx->segundoPlano) << "the flag comes back down";
        const std::string tabela = m->atributos.tabela();
        // Form 07 is not monthly: it stores a single DADOS_SIMPLES row, which carries In_Trimestre
        // "4".
        if (std::string(ficha) == "07") {
            auto r = b.consulta("SELECT In_Trimestre, In_Coluna FROM DADOS_SIMPLES WHERE In_Declaracao = ?", d);
            ASSERT_EQ(r.tamanho(), 1u);
            EXPECT_EQ(r.texto(0, "In_Trimestre"), "4");
            continue;
        }
        // The table name comes from the loaded model, so each monthly form is checked against its
        // own table. It must hold months 3 to 6 in order, each in column 1.
        auto r = b.consulta("SELECT In_Mes, In_Coluna FROM " + tabela + " WHERE In_Declaracao = ? ORDER BY In_Mes", d);
        ASSERT_EQ(r.tamanho(), 4u) << ficha;
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(r.texto(k, "In_Mes"), std::to_string(3 + k)) << ficha;
            EXPECT_EQ(r.texto(k, "In_Coluna"), "1") << ficha;
        }
    }

    // 04A: the flags as stored, the rates computed month by month
    // (March A 50 000 band 1: 3,00; April A 70 000 band 2: 4,00 + IPI 0,50; May no revenue; June A 80 000: 4,00).
    auto r = b.consulta("SELECT In_Mes, In_IPI, Lin08PercCalc, Linha_05, Linha_07 FROM APURACAO_SIMPLES_04A "
                        "WHERE In_Declaracao = ? ORDER BY In_Mes", d);
    // Linha_05 accumulates month by month: 50 000, then 50 000 + 20 000 = 70 000, still 70 000 in
    // May because May adds nothing, then 70 000 + 10 000 = 80 000. April's 4,5 is 4,00 plus 0,50
    // because its stored IPI flag is "1".
    ASSERT_EQ(r.tamanho(), 4u);
    const char* ipi[] = {"0", "1", "0", "0"};
    const double taxa[] = {3.0, 4.5, 0.0, 4.0};
    const double acumulada[] = {50000, 70000, 70000, 80000};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(r.texto(k, "In_IPI"), ipi[k]);
        EXPECT_DOUBLE_EQ(realDe(r.campo(k, "Lin08PercCalc")), taxa[k]) << "mês " << 3 + k;
        EXPECT_DOUBLE_EQ(realDe(r.campo(k, "Linha_05")), acumulada[k]);
    }
    // 04B (not the declaration's Simples form, but loadable) got its flags reset to "0"
    auto rb = b.consulta("SELECT DISTINCT In_IPI FROM APURACAO_SIMPLES_04B WHERE In_Declaracao = ?", d);
    ASSERT_EQ(rb.tamanho(), 1u);
    EXPECT_EQ(rb.texto(0, "In_IPI"), "0");

    // form 10 brings line 03 of 04A of the same month (kind 7)
    auto r10 = b.consulta("SELECT In_Mes, Linha_01 FROM PJ_INFORMACOES_REFIS WHERE In_Declaracao = ? ORDER BY In_Mes", d);
    ASSERT_EQ(r10.tamanho(), 4u);
    EXPECT_DOUBLE_EQ(realDe(r10.campo(0, "Linha_01")), 50000);
    EXPECT_DOUBLE_EQ(realDe(r10.campo(3, "Linha_01")), 10000);
    // No message may have been shown during the loads. If one was, the first text is printed to
    // explain the failure.
    EXPECT_TRUE(a.ui.exibidas().empty()) << a.ui.textos()[0];
}

// A round trip of form 10: typed values survive GravaFicha and a fresh load, and computed lines
// are rebuilt from them.
TEST(CargaFicha, CarregaEGravaPreservaValores) {
    AmbienteCalculo a;
    const int64_t d = a.declara(marcoAJunho());
    ModeloFicha m = a.abre("10");
    // The period runs March to June, so the value columns are 2 to 5, and the headers are indexed
    // by column.
    ASSERT_EQ(m.ultimaColuna, 5);
    EXPECT_EQ(m.cabecalhos[2], "Março");
    EXPECT_EQ(m.cabecalhos[5], "Junho");
    celula(m, 3, 2) = "1.234,56";
    celula(m, 14, 4) = "-10,5";
    // The column is recomputed before saving, so what is stored includes the computed lines.
    RecalculaColuna(*a.ctx, m);
    ASSERT_TRUE(GravaFicha(*a.ctx, m));
    ModeloFicha n = a.abre("10");
    EXPECT_EQ(celula(n, 3, 2), "1234,56");
    EXPECT_EQ(celula(n, 14, 4), "-10,5");
    // March holds 0 + 0 + 1 234,56 − 0 = 1 234,56, because the −10,5 was typed into column 4
    // (April).
    EXPECT_EQ(celula(n, 5, 2), "1.234,56");  // 01+02+03-04, recomputed after loading
    EXPECT_EQ(celula(n, 1, 2), "0,00");      // transported from 04A, which has no row for March
    // saving twice writes the same rows and no more
    ASSERT_TRUE(GravaFicha(*a.ctx, n));
    auto r = a.p->banco->consulta("SELECT COUNT(*) AS n FROM PJ_INFORMACOES_REFIS WHERE In_Declaracao = ?", d);
    EXPECT_EQ(r.texto(0, "n"), "4");
}

TEST(CargaFicha, Transportes07) {
    AmbienteCalculo a;
    const int64_t d = a.declara({{"In_AtivosExterior", "1"}});
    Banco& b = *a.p->banco;
    b.executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Va_Lucro, Va_Rendimentos) VALUES (?, 1, ?, ?)",
              d, teste::Reais("1000.5"), teste::Reais("200.25"));
    b.executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Va_Lucro, Va_Rendimentos) VALUES (?, 2, ?, ?)",
              d, Moeda::deInteiro(-5000), Moeda{});
    b.executa("INSERT INTO PJ_BENS_EXTERIOR (In_Declaracao, Va_AnoAnterior, Va_AnoCalendario) VALUES (?, ?, ?)", d,
              Moeda::deInteiro(1000), Moeda::deInteiro(400));
    ModeloFicha m = a.abre("07");
    EXPECT_EQ(celula(m, 5, 2), "0,00");       // a negative sum becomes 0
    EXPECT_EQ(celula(m, 9, 2), "-600,00");    // may be negative
    // Only partner 1 is left, giving 1 200,75. The asset difference becomes 1 000 000 001 000 − 1
    // 000 = 1 000 000 000 000, which the form treats as out of range and shows as 0,00.
    b.executa("DELETE FROM DIRIGENTES_SOCIOS_TITULAR WHERE N = 2");
    b.executa("UPDATE PJ_BENS_EXTERIOR SET Va_AnoCalendario = ?", Moeda::deInteiro(1000000001000));
    // Reopening the form recomputes its transports from the rows now stored, not from the earlier
    // model.
    m = a.abre("07");
    EXPECT_EQ(celula(m, 5, 2), "1.200,75");
    EXPECT_EQ(celula(m, 9, 2), "0,00");       // 1 000 000 000 000 is out of range
}

// RecalculaFichas walks the form list built for the declaration, saves each listed form, and
// lowers segundoPlano when it is done.
TEST(CargaFicha, RecalculaFichasDaLista) {
    AmbienteCalculo a;
    const int64_t d = a.declara(marcoAJunho());
    Navegacao nav;
    MontaListaFichas(nav, a.p->DeclaracaoAberta, *a.p->dicionario);
    RecalculaFichas(*a.ctx, nav.aListaFichas, true);
    EXPECT_FALSE(a.ctx->segundoPlano);
    for (const char* t : {"APURACAO_SIMPLES_04A", "DADOS_SIMPLES", "PJ_INFORMACOES_REFIS"}) {
        auto r = a.p->banco->consulta(std::string("SELECT COUNT(*) AS n FROM ") + t + " WHERE In_Declaracao = ?", d);
        EXPECT_NE(r.texto(0, "n"), "0") << t;
    }
    // 04B is absent from the list built for this declaration, so it gets no stored rows.
    auto r = a.p->banco->consulta("SELECT COUNT(*) AS n FROM APURACAO_SIMPLES_04B WHERE In_Declaracao = ?", d);
    EXPECT_EQ(r.texto(0, "n"), "0");  // not in the list
}

TEST(CargaFicha, CriticasGenericasApontaLinhaForaDaFaixa) {
    AmbienteCalculo a;
    a.declara({{"In_Refis", "1"}});
    ModeloFicha m = a.abre("10");
    // A freshly opened form 10 yields no critique.
    EXPECT_TRUE(Criticas_Genericas(*a.ctx, m).empty());
    celula(m, 3, 3) = "999.999.999.999,99";
    celula(m, 4, 3) = "-1,00";
    const auto r = Criticas_Genericas(*a.ctx, m);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].item, 5);  // 01+02+03-04
    EXPECT_EQ(r[0].periodo, "Fevereiro");
    // the recalculation stops at that line and reports it
    EXPECT_EQ(RecalculaColuna(*a.ctx, m, 3), 5);
}

TEST(CargaFicha, GravaDentroDaTransacaoDeQuemChama) {
    AmbienteCalculo a;
    const int64_t d = a.declara(marcoAJunho());
    auto& db = a.p->banco->db();
    {
        // SQLite::Transaction rolls back on destruction unless commit() was called. GravaFicha
        // therefore writes inside the caller's transaction and does not commit on its own.
        SQLite::Transaction t(db);
        ASSERT_TRUE(CarregaFichaSemTela(*a.ctx, "10", 1));
        // the caller gives up: nothing of the form stays
    }
    auto conta = [&] {
        return a.p->banco->consulta("SELECT COUNT(*) AS n FROM PJ_INFORMACOES_REFIS WHERE In_Declaracao = ?", d)
            .texto(0, "n");
    };
    EXPECT_EQ(conta(), "0");
    {
        SQLite::Transaction t(db);
        ASSERT_TRUE(CarregaFichaSemTela(*a.ctx, "10", 1));
        t.commit();
    }
    // Once committed, all four monthly rows of form 10 are there.
    EXPECT_EQ(conta(), "4");
}

namespace {
// A user who, while a message box is up, makes the form lose the focus (which saves it).
struct SalvaDuranteMensagem : Interacao {
    // Called from exibe while the box is still up; each result is recorded in salvou.
    std::function<bool()> salva;
    std::vector<bool> salvou;
    int exibe(const Mensagem&) override {
        salvou.push_back(salva());
        return Resposta::Ok;
    }
};
}  // namespace

TEST(CargaFicha, NadaGravadoEnquantoHaMensagem) {
    AmbienteCalculo a;
    const int64_t d = a.declara(marcoAJunho());
    ModeloFicha m = a.abre("10");
    SalvaDuranteMensagem ui;
    ui.salva = [&] { return GravaFicha(*a.ctx, m); };
    // The message service is rebuilt on top of this Interacao so that ExibeMensagem reaches exibe.
    a.p->mensagens = std::make_unique<ServicoMensagens>(*a.p->banco, ui);
    a.p->mensagens->ExibeMensagem("990080", Botoes::OkErro);
    // The save attempted while the box was open returned false and wrote no row.
    EXPECT_EQ(ui.salvou, std::vector<bool>{false});
    EXPECT_EQ(a.p->banco->consulta("SELECT COUNT(*) AS n FROM PJ_INFORMACOES_REFIS WHERE In_Declaracao = ?", d)
                  .texto(0, "n"),
              "0");
    // The same model saves normally once ExibeMensagem has returned.
    EXPECT_TRUE(GravaFicha(*a.ctx, m));  // once the box is gone
}
