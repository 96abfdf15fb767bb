// The receipt printout and the penalty notice on the page description.
#include "print/impressao_recibo.hpp"

#include "apoio_impressao.hpp"
#include "apoio_recibo.hpp"

#include <gtest/gtest.h>

namespace velt::teste {
namespace {

// SetUp writes an example declaration and keeps its path. le reads the receipt from that folder
// for the program's year, and imprime prints it with a font check that accepts every font,
// expecting exactly one document.
class ImpressaoRecibo : public ::testing::Test {
protected:
    AmbienteGravacao a;
    std::filesystem::path dec;

    void SetUp() override { dec = GravaDeclaracaoExemplo(a); }

    ReciboLido le() {
        auto r = ConfereRecibo(dec.parent_path(), a.p().AnoExercicio);
        // If the check fails, the std::get below throws bad_variant_access and ends the test.
        EXPECT_TRUE(std::holds_alternative<ReciboLido>(r));
        return std::get<ReciboLido>(r);
    }
    DocumentoImpresso imprime(const ReciboLido& r) {
        Impressora imp(&a.ui);
        EXPECT_TRUE(ImprimeTrabalhoRecibo(imp, a.p(), r, [](const std::string&) { return true; }));
        EXPECT_EQ(imp.documentos().size(), 1u);
        return imp.documentos().at(0);
    }
    // Penalty data with an amount of 400,00 and a payment of 300,00. The tests change the model,
    // the months and the reduction indicator.
    static DadosMulta multa(char modelo, int meses) {
        DadosMulta m;
        m.modelo = modelo;
        m.mesesAtraso = meses;
        m.valorApurado = Moeda::deInteiro(400);
        m.indicadorReducao = '1';
        m.valorPagamento = Moeda::deInteiro(300);
        m.vencimento = "20062008";
        m.prazoEntrega = "31012008";
        m.codigoUnidade = "0812300";
        m.codigoMunicipio = "7107";
        m.nomeAuditor = "ANA PEREIRA";
        return m;
    }
};

// Every fixed-pitch text ends inside the printable width.
void confereLargura(const DocumentoImpresso& d) {
    for (const auto& p : d.paginas)
        for (const auto& t : p.textos) {
            // Texts in the receipt font are skipped; the 1e-9 allows for floating-point error in
            // the width sum.
            if (t.fonte.familia == kFonteTextoRecibo) continue;
            EXPECT_LE(t.coluna + LarguraTexto(t.texto, t.fonte.tamanho), d.largura + 1e-9) << t.texto;
        }
}

TEST_F(ImpressaoRecibo, SemArquivoDeReciboUmaPaginaSemDadosDeEntrega) {
    const ReciboLido r = le();
    const DocumentoImpresso d = imprime(r);
    ASSERT_EQ(d.paginas.size(), 1u);
    const auto& p = d.paginas[0];
    EXPECT_EQ(Conta(p, "RECIBO DE ENTREGA DA"), 1);
    EXPECT_EQ(Conta(p, "DECLARAÇÃO SIMPLIFICADA DA PESSOA JURÍDICA 2008 - SIMPLES"), 1);
    EXPECT_EQ(Conta(p, "CNPJ: 11.222.333/0001-81"), 1);
    EXPECT_EQ(Conta(p, "Período: 01/01/2007  a  31/12/2007"), 1);
    EXPECT_EQ(Conta(p, "Declaração Retificadora: NÃO"), 1);
    EXPECT_EQ(Conta(p, "Condição de Enquadramento: Microempresa"), 1);
    EXPECT_EQ(Conta(p, "Contribuinte do ICMS: SIM   Convênio Estado: NÃO"), 1);
    // the twelve months of the demonstrativo, each with five amounts
    for (int mes = 1; mes <= 12; ++mes) {
        // Month names are cut to nine characters. The first piece sits at column 7, and the joined
        // line holds the name followed by five zero amounts.
        const std::string nome = a.p().nomeMes(mes).substr(0, 9);
        const auto t = Acha(p, nome);
        ASSERT_FALSE(t.empty()) << nome;
        EXPECT_EQ(t[0]->coluna, 7);
        EXPECT_EQ(LinhaDe(p, *t.back()), nome + " | 0,00 | 0,00 | 0,00 | 0,00 | 0,00") << nome;
    }
    EXPECT_EQ(Conta(p, "Declaração recebida via Internet"), 0);
    EXPECT_EQ(Conta(p, "Esta declaração foi entregue fora de prazo"), 0);
    // The number is masked in pairs with a final dash, so "123456789012" appears as
    // "12.34.56.78.90-12".
    const std::string n = r.numeroReciboRetificacao();
    const std::string mascarado = n.substr(0, 2) + "." + n.substr(2, 2) + "." + n.substr(4, 2) + "." + n.substr(6, 2) +
                                  "." + n.substr(8, 2) + "-" + n.substr(10, 2);
    EXPECT_EQ(Conta(p, "Atenção! Para retificar esta declaração será"), 1);
    EXPECT_EQ(Conta(p, mascarado), 1);
    confereLargura(d);
}

TEST_F(ImpressaoRecibo, DadosDaEntregaCertificadoEVersao) {
    // A receipt matching the declaration, with fields changed to check the Internet line, the
    // masked certificate NI, and the two version codes printed together with the second one first,
    // as "20012".
    ArquivoRecibo rec = ReciboAutentico(dec);
    rec.tipo = '2';
    rec.codigoVersao = "12";
    rec.codigoVersao2 = "200";
    rec.certificado = "12345678909";
    GravaArquivoRecibo(CaminhoRecibo(dec), rec);
    const DocumentoImpresso d = imprime(le());
    const auto& p = d.paginas.at(0);
    EXPECT_EQ(Conta(p, "Declaração recebida via Internet"), 1);
    EXPECT_EQ(Conta(p, "em 2008/05/15 às 14:30:05"), 1);
    const std::string& n = rec.numeroRecibo;
    // Here the receipt number is shown as five dotted pairs, with no dash pair.
    EXPECT_EQ(Conta(p, n.substr(0, 2) + "." + n.substr(2, 2) + "." + n.substr(4, 2) + "." + n.substr(6, 2) + "." +
                           n.substr(8, 2)),
              1);
    EXPECT_EQ(Conta(p, "digital do NI 123.456.789-09"), 1);
    EXPECT_EQ(Conta(p, "Versão: 20012"), 1);
    EXPECT_EQ(d.paginas.size(), 1u);
    confereLargura(d);
}

// Percent is 2 per month capped at 20: 4 months give 8%, while 10 and 15 both give 20%. Each model
// has its own title and its own reduction wording.
TEST_F(ImpressaoRecibo, NotificacaoPorModeloEMesesDeAtraso) {
    struct Caso {
        char modelo;
        int meses;
        const char* titulo;
        const char* percentual;
        const char* reducao;
    } casos[] = {
        {'1', 4, "- MODELO I -    ", "8%", "reduzida à metade"},
        {'2', 15, "- MODELO II -    ", "20%", "reduzida em 25%"},
        {'3', 10, "- MODELO III -    ", "20%", "não tem redução"},
    };
    for (const auto& c : casos) {
        // Each case rewrites the receipt file with a penalty, and the penalty adds the notice as a
        // second page.
        GravaArquivoRecibo(CaminhoRecibo(dec), ReciboAutentico(dec, multa(c.modelo, c.meses)));
        const DocumentoImpresso d = imprime(le());
        ASSERT_EQ(d.paginas.size(), 2u) << c.modelo;
        EXPECT_EQ(Conta(d.paginas[0], "Esta declaração foi entregue fora de prazo"), 1);
        const auto& n = d.paginas[1];
        EXPECT_EQ(Conta(n, "NOTIFICAÇÃO DE LANÇAMENTO"), 1);
        EXPECT_EQ(Conta(n, c.titulo), 1) << c.modelo;
        const auto percentual = Acha(n, "Percentual Aplicável 2% x Quantidade de meses/Fração de atraso limitado a 20%");
        ASSERT_EQ(percentual.size(), 1u);
        EXPECT_EQ(LinhaDe(n, *percentual[0]),
                  std::string("Percentual Aplicável 2% x Quantidade de meses/Fração de atraso limitado a 20% | ") +
                      c.percentual);
        EXPECT_EQ(Conta(n, c.reducao), 1) << c.modelo;
        EXPECT_EQ(Conta(n, "N° de meses em atraso: " + std::to_string(c.meses)), 1);
        EXPECT_EQ(Conta(n, "Prazo Final Entrega: 31/01/2008"), 1);
        EXPECT_EQ(Conta(n, "Data Entrega: 15/05/2008"), 1);
        EXPECT_EQ(Conta(n, "Local/Município: 08.12.3.00 / 7107"), 1);
        EXPECT_EQ(Conta(n, "Valor: 300,00"), 1);
        // the simplified declaration's item of the law; the DARF sentence agrees with its amount
        std::string corrido;
        for (const auto& t : n.textos)
            for (char ch : t.texto + " ")
                if (ch != ' ' || (!corrido.empty() && corrido.back() != ' ')) corrido += ch;
        EXPECT_NE(corrido.find("Art. 7º, inciso II e §§ 1º a 3º, da Lei nº 10.426"), std::string::npos);
        // The trailing blank keeps "inciso II" from matching, since "inciso II" contains "inciso
        // I" but not "inciso I ".
        EXPECT_EQ(corrido.find("inciso I "), std::string::npos);
        EXPECT_NE(corrido.find("(quarenta por cento). O valor do DARF abaixo é o valor da multa demonstrado no item 3"),
                  std::string::npos);
        // The default indicator '1' gets the sentence without the reduction.
        EXPECT_EQ(corrido.find("já considera a redução"), std::string::npos);
        confereLargura(d);
    }
}

// The caption follows whether the minimum raised the amount; the DARF's amount
// and the sentence saying what it holds follow the reduction indicator together.
TEST_F(ImpressaoRecibo, ValoresDaMulta) {
    struct Caso {
        char modelo;
        // Amounts are in centavos; the cases multiply them by 100 before calling Moeda::deBruto.
        std::int64_t apurado, pagamento;  // centavos
        char indicador;
        const char* rotulo;
        std::int64_t darf;
        const char* texto;
    };
    const char* const cheio = "não considera a redução por pagamento";
    const char* const reduzido = "já considera a redução de 50%";
    // Model 1 halves the amount, model 2 takes off 25%, model 3 keeps it. When the payment is
    // above that result the label is "multa mínima": 300,00 halves to 150,00 against a payment of
    // 200,00. Indicator '0' halves the payment for the DARF, rounding 201,255 up to 201,26, and
    // says so; '1' and '2' keep the full payment.
    const Caso casos[] = {
        {'1', 80000, 40000, '1', " = com redução:", 40000, cheio},
        {'1', 40000, 20000, '1', " = com redução:", 20000, cheio},  // half is 200,00 by itself
        {'1', 30000, 20000, '2', " = multa mínima:", 20000, cheio},
        {'2', 40000, 30000, '1', " = com redução:", 30000, cheio},
        {'2', 20000, 20000, '0', " = multa mínima:", 10000, reduzido},
        {'3', 40250, 40250, '0', " = com redução:", 20125, reduzido},
        {'3', 40251, 40251, '0', " = com redução:", 20126, reduzido},  // 201,255 rounds up
    };
    for (const Caso& c : casos) {
        DadosMulta m = multa(c.modelo, 4);
        m.valorApurado = Moeda::deBruto(c.apurado * 100);
        m.valorPagamento = Moeda::deBruto(c.pagamento * 100);
        m.indicadorReducao = c.indicador;
        EXPECT_EQ(RotuloValorMulta(m), c.rotulo) << c.modelo << " " << c.apurado;
        EXPECT_EQ(ValorDarf(m), Moeda::deBruto(c.darf * 100)) << c.modelo << " " << c.apurado;
        EXPECT_NE(TextoValorDarf(m).find(c.texto), std::string::npos) << c.modelo << " " << c.apurado;
    }
    // Zero months gives 0, and each month adds 2 up to the cap of 20.
    for (auto [meses, pct] : {std::pair{0, 0}, {1, 2}, {4, 8}, {10, 20}, {15, 20}}) EXPECT_EQ(PercentualMulta(meses), pct);
}

TEST_F(ImpressaoRecibo, FonteCourierNewCourierOuNenhuma) {
    // Courier New wins when both fonts exist, and Courier is the fallback.
    EXPECT_EQ(FonteRecibo([](const std::string& f) { return f == "Courier"; }), "Courier");
    EXPECT_EQ(FonteRecibo([](const std::string&) { return true; }), "Courier New");
    Impressora imp(&a.ui);
    // With no font available nothing is printed, the call returns false and kSemFonteRecibo is the
    // only text shown.
    EXPECT_FALSE(ImprimeTrabalhoRecibo(imp, a.p(), le(), [](const std::string&) { return false; }));
    EXPECT_TRUE(imp.documentos().empty());
    EXPECT_EQ(a.ui.textos(), std::vector<std::string>{kSemFonteRecibo});
}

}  // namespace
}  // namespace velt::teste
