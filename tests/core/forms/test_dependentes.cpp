// A confirmed change reaches what is stored of the forms that read the changed
// one, with no other form loaded: form 07 after a partner or asset row, form
// 10 after form 04A.
#include "../calc/apoio_calculo.hpp"
#include "calc/transportes.hpp"
#include "forms/confirmacao_grade.hpp"
#include "forms/fichas_lista.hpp"
#include "forms/segundo_plano.hpp"
#include "store/valor.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

// Runs sql with the open declaration's key and reads column "v" of its first row. With no row it
// returns an empty Moeda, which compares equal to a stored zero.
Moeda armazenado(Programa& p, const char* sql) {
    const auto r = p.banco->consulta(sql, static_cast<int64_t>(p.DeclaracaoAberta.In_Declaracao));
    return r.tamanho() ? MontanteDe(r.campo(0, "v")) : Moeda{};
}
// Item 5 reads Linha_05; every other item reads Linha_09.
Moeda linha07(Programa& p, int item) {
    return armazenado(p, item == 5 ? "SELECT Linha_05 AS v FROM DADOS_SIMPLES WHERE In_Declaracao = ?"
                                   : "SELECT Linha_09 AS v FROM DADOS_SIMPLES WHERE In_Declaracao = ?");
}

}  // namespace

// Forms 05 and 06 feed 07, and 04A and 04B feed 10. The remaining forms have no readers, so each
// yields an empty list.
TEST(FichasDependentes, QuemLeCadaFicha) {
    AmbienteCalculo a;
    const struct {
        const char* ficha;
        std::vector<std::string> leitoras;
    } casos[] = {{"05", {"07"}}, {"06", {"07"}}, {"04A", {"10"}}, {"04B", {"10"}},
                 {"08", {}},     {"09", {}},     {"07", {}},      {"10", {}}};
    for (const auto& c : casos) EXPECT_EQ(FichasQueLeem(*a.p->banco, c.ficha), c.leitoras) << c.ficha;
}

TEST(FichasDependentes, LinhaDeListaConfirmadaOuExcluidaRecalculaFicha07) {
    AmbienteCalculo a;
    a.declara({{"In_AtivosExterior", "1"}});
    // The list context is built once and passed to every confirmation and deletion below.
    const ContextoLista ctx = ContextoDaDeclaracao(*a.p, a.p->DeclaracaoAberta);
    const int64_t chave = a.p->DeclaracaoAberta.In_Declaracao;

    ListaFicha socios(*a.p->banco, *DefinicaoDaLista("06"), chave);
    socios.carrega();
    CamposLinha socio{{"Nu_CPF", "12345678909"}, {"No_PF", "JOSE DA SILVA"}, {"Va_Percentual_Total", "50"},
                      {"Va_Lucro", "1000"}, {"Va_Rendimentos", "234.56"}, {"Va_IR_Retido_Fonte", "0"}};
    // An id of 0 includes a new row. The returned id is then used to change that same row.
    const auto incluido = ConfirmaLinha(socios, ctx, socio, 0);
    ASSERT_FALSE(incluido.recusa);
    EXPECT_EQ(linha07(*a.p, 5), *Moeda::deTextoPonto("1234.56"));
    socio["Va_Rendimentos"] = "0.44";
    ASSERT_FALSE(ConfirmaLinha(socios, ctx, socio, incluido.id).recusa);
    EXPECT_EQ(linha07(*a.p, 5), *Moeda::deTextoPonto("1000.44"));
    ExcluiLinha(socios, ctx, incluido.id);
    EXPECT_EQ(socios.quantidade(), 0);
    EXPECT_EQ(linha07(*a.p, 5), Moeda{});

    ListaFicha bens(*a.p->banco, *DefinicaoDaLista("05"), chave);
    bens.carrega();
    std::string tipo;
    // Keeps the last asset type code that is not "0000".
    for (const auto& t : ItensTipoBem(*a.p->banco))
        if (t.codigo != "0000") tipo = t.codigo;
    const CamposLinha bem{{"Co_Tipo_Bem", tipo},
                          {"Co_PAIS", ItensPaisAtivo(*a.p->banco).at(0).codigo},
                          {"No_Descricao", "IMOVEL"},
                          {"Va_AnoAnterior", "100"},
                          {"Va_AnoCalendario", "350.5"}};
    ASSERT_FALSE(ConfirmaLinha(bens, ctx, bem, 0).recusa);
    EXPECT_EQ(linha07(*a.p, 9), *Moeda::deTextoPonto("250.5"));
}

TEST(FichasDependentes, MesDa04AConfirmadoRecalculaFicha10) {
    AmbienteCalculo a;
    a.declara({{"In_Refis", "1"}});
    ModeloFicha m = a.abre("04A");
    // Confirming item 1 of the first month with the last argument true stores the month. That in
    // turn recomputes form 10 without loading it.
    const auto r = ConfirmaValorGrade(*a.ctx, m, m.linhaDoItem(1), kPrimeiraColunaValor, "1.500,00", true);
    ASSERT_TRUE(r.gravada);
    const auto refis = a.p->banco->consulta(
        "SELECT Linha_01 AS v FROM PJ_INFORMACOES_REFIS WHERE In_Declaracao = ? AND In_Mes = ?",
        static_cast<int64_t>(a.p->DeclaracaoAberta.In_Declaracao),
        static_cast<int64_t>(a.p->DeclaracaoAberta.Nu_PriMesPeriodo));
    ASSERT_EQ(refis.tamanho(), 1u);
    EXPECT_EQ(MontanteDe(refis.campo(0, "v")), *Moeda::deTextoPonto("1500"));
}

// A form whose recomputation changes nothing is proven current and not saved
// again: loading the grid forms of a recomputed declaration writes nothing.
TEST(FichasDependentes, FichaAtualNaoEGravadaDeNovo) {
    AmbienteCalculo a;
    a.declara({{"In_Refis", "1"}, {"In_AtivosExterior", "1"}});
    RecalculaDeclaracao(*a.p, a.p->DeclaracaoAberta, true);
    for (const char* ficha : {"04A", "07", "10"}) {
        // getTotalChanges counts the rows modified on this connection. An unchanged count after a
        // load proves that nothing was written.
        const int antes = a.p->banco->db().getTotalChanges();
        ASSERT_TRUE(CarregaFichaSemTela(*a.ctx, ficha, 1)) << ficha;
        EXPECT_EQ(a.p->banco->db().getTotalChanges(), antes) << ficha;
    }
}
