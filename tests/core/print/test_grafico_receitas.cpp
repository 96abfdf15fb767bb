// The revenue chart printed after forms 04A and 04B when the request asks for it.
#include "../calc/apoio_calculo.hpp"
#include "apoio_impressao.hpp"
#include "forms/entrada_valor.hpp"
#include "print/impressao_fichas.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velt;
using namespace velt::teste;

namespace {
// A declaration of 70.000,00 a month in form 04A: the ME limit is passed in April.
void declaraReceitaMensal(AmbienteCalculo& a) {
    // The declaration must exist before form 04A is opened; item 1 then gets the same amount in
    // every value column, from kPrimeiraColunaValor through the model's last column.
    a.declara();
    ModeloFicha m = a.abre("04A");
    for (int col = kPrimeiraColunaValor; col <= m.ultimaColuna; ++col)
        ASSERT_TRUE(EntraValor(*a.ctx, m, m.linhaDoItem(1), col, "70.000,00").aceita);
    // ASSERT inside a void helper only returns from the helper, so both tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop on a refused value or a failed save.
    ASSERT_TRUE(GravaFicha(*a.ctx, m));
}
}  // namespace

TEST(ImpressaoGraficoReceitas, PaginaDoGraficoSoQuandoPedida) {
    AmbienteCalculo a;
    ASSERT_NO_FATAL_FAILURE(declaraReceitaMensal(a));

    // The same request is printed without and then with the chart, so the only difference between
    // the two documents should be the extra page.
    for (bool grafico : {false, true}) {
        PedidoImpressao pedido;
        pedido.ImpressaoFichaCorrente = true;
        pedido.fichaCorrente = "04A";
        pedido.GraficoReceitas = grafico;
        Impressora imp(&a.ui);
        ImpressaoFichas(*a.p, imp, a.p->DeclaracaoAberta).ImprimeDeclaracoes(pedido);
        ASSERT_EQ(imp.documentos().size(), 1u);
        const DocumentoImpresso& d = imp.documentos().front();
        // The form alone fills twelve pages; the chart adds exactly one page at the end, which is
        // why the footer below reads Pag.13.
        ASSERT_EQ(d.paginas.size(), grafico ? 13u : 12u);
        EXPECT_EQ(Conta(d, "Receita Bruta Acumulada e Limites de Receita"), grafico ? 1 : 0);
        if (!grafico) continue;
        const PaginaImpressa& p = d.paginas.back();
        EXPECT_EQ(Conta(p, "VELT 2008 Pag.13"), 1);
        // At 70.000,00 a month the total is 210.000,00 after March and 280.000,00 after April, so
        // April is the first month above 240.000,00; December's 840.000,00 stays under the second
        // limit.
        EXPECT_EQ(Conta(p, "Limite ME (R$ 240.000,00) ultrapassado em Abril"), 1);
        EXPECT_EQ(Conta(p, "Limite EPP (R$ 2.400.000,00) não ultrapassado"), 1);
        for (const char* mes : {"Jan", "Abr", "Dez"})
            EXPECT_EQ(std::count_if(p.textos.begin(), p.textos.end(), [&](const auto& t) { return t.texto == mes; }), 1)
                << mes;
        // axes, five marks, two limits, the April mark and the accumulated line with its points
        EXPECT_GE(p.segmentos.size(), 2u + 5u + 2u + 3u + 12u + 11u);
        // Every segment must lie inside the page: x between 0 and the document width, y at most
        // its height. The count above is only a lower bound of 35, so extra segments are allowed.
        for (const auto& s : p.segmentos) {
            EXPECT_GE(std::min(s.x1, s.x2), 0);
            EXPECT_LE(std::max(s.x1, s.x2), d.largura);
            EXPECT_LE(std::max(s.y1, s.y2), d.altura);
        }
    }
}

// A declaration printed by its key draws its own chart, whichever declaration is open.
TEST(ImpressaoGraficoReceitas, GraficoDaDeclaracaoImpressaNaoDaAberta) {
    AmbienteCalculo a;
    ASSERT_NO_FATAL_FAILURE(declaraReceitaMensal(a));
    // The key is taken while the declaration is still open, because the second run clears the
    // profile.
    const auto chave = static_cast<std::int32_t>(a.p->DeclaracaoAberta.In_Declaracao);

    // Prints the whole declaration by key and keeps only the texts of pages that carry the chart
    // title, in page order.
    auto paginaDoGrafico = [&] {
        PedidoImpressao pedido;
        pedido.DeclaracoesImpressao = {chave};
        pedido.ImpressaoDeclaracaoCompleta = true;
        pedido.GraficoReceitas = true;
        Impressora imp(&a.ui);
        // An empty profile is passed on purpose, so the chart can only come from the declaration
        // named in the request.
        ImpressaoFichas(*a.p, imp, {}).ImprimeDeclaracoes(pedido);
        std::vector<std::string> textos;
        for (const auto& p : imp.documentos().at(0).paginas)
            if (Conta(p, "Receita Bruta Acumulada e Limites de Receita") > 0)
                for (const auto& t : p.textos) textos.push_back(t.texto);
        return textos;
    };
    const auto comAberta = paginaDoGrafico();
    EXPECT_TRUE(std::any_of(comAberta.begin(), comAberta.end(),
                            [](const std::string& t) { return t.find("ultrapassado em Abril") != std::string::npos; }));
    LimpaPerfil(*a.p);  // nothing open
    // With nothing loaded, the second run must give the same texts in the same order as the first.
    EXPECT_EQ(paginaDoGrafico(), comAberta);
}
