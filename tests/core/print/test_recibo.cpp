// The receipt printout and the penalty notice on the page description.
#include "print/impressao_recibo.hpp"

#include "apoio_impressao.hpp"
#include "apoio_recibo.hpp"

#include <gtest/gtest.h>

namespace velt::teste {
namespace {

class ImpressaoRecibo : public ::testing::Test {
protected:
    AmbienteGravacao a;
    std::filesystem::path dec;

    void SetUp() override { dec = GravaDeclaracaoExemplo(a); }

    ReciboLido le() {
        auto r = ConfereRecibo(dec.parent_path(), a.p().AnoExercicio);
        EXPECT_TRUE(std::holds_alternative<ReciboLido>(r));
        return std::get<ReciboLido>(r);
    }
    DocumentoImpresso imprime(const ReciboLido& r) {
        Impressora imp(&a.ui);
        EXPECT_TRUE(ImprimeTrabalhoRecibo(imp, a.p(), r, [](const std::string&) { return true; }));
        EXPECT_EQ(imp.documentos().size(), 1u);
        return imp.documentos().at(0);
    }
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
        const std::string nome = a.p().nomeMes(mes).substr(0, 9);
        const auto t = Acha(p, nome);
        ASSERT_FALSE(t.empty()) << nome;
        EXPECT_EQ(t[0]->coluna, 7);
        EXPECT_EQ(LinhaDe(p, *t.back()), nome + " | 0,00 | 0,00 | 0,00 | 0,00 | 0,00") << nome;
    }
    EXPECT_EQ(Conta(p, "Declaração recebida via Internet"), 0);
    EXPECT_EQ(Conta(p, "Esta declaração foi entregue fora de prazo"), 0);
    const std::string n = r.numeroReciboRetificacao();
    const std::string mascarado = n.substr(0, 2) + "." + n.substr(2, 2) + "." + n.substr(4, 2) + "." + n.substr(6, 2) +
                                  "." + n.substr(8, 2) + "-" + n.substr(10, 2);
    EXPECT_EQ(Conta(p, "Atenção! Para retificar esta declaração será"), 1);
    EXPECT_EQ(Conta(p, mascarado), 1);
    confereLargura(d);
}

TEST_F(ImpressaoRecibo, DadosDaEntregaCertificadoEVersao) {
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
    EXPECT_EQ(Conta(p, n.substr(0, 2) + "." + n.substr(2, 2) + "." + n.substr(4, 2) + "." + n.substr(6, 2) + "." +
                           n.substr(8, 2)),
              1);
    EXPECT_EQ(Conta(p, "digital do NI 123.456.789-09"), 1);
    EXPECT_EQ(Conta(p, "Versão: 20012"), 1);
    EXPECT_EQ(d.paginas.size(), 1u);
    confereLargura(d);
}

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
        confereLargura(d);
    }
}

TEST_F(ImpressaoRecibo, ValoresDaMulta) {
    DadosMulta m = multa('1', 4);
    EXPECT_EQ(RotuloValorMulta(m), " = com redução:");
    EXPECT_EQ(ValorDarf(m), Moeda::deInteiro(300));
    m.indicadorReducao = '0';
    m.valorPagamento = Moeda::deBruto(2012500);  // 201,25
    EXPECT_EQ(ValorDarf(m), Moeda::deBruto(1006300));
    m.valorPagamento = Moeda::deInteiro(200);
    EXPECT_EQ(RotuloValorMulta(m), " = multa mínima:");
    for (auto [meses, pct] : {std::pair{0, 0}, {1, 2}, {4, 8}, {10, 20}, {15, 20}}) EXPECT_EQ(PercentualMulta(meses), pct);
}

TEST_F(ImpressaoRecibo, FonteCourierNewCourierOuNenhuma) {
    EXPECT_EQ(FonteRecibo([](const std::string& f) { return f == "Courier"; }), "Courier");
    EXPECT_EQ(FonteRecibo([](const std::string&) { return true; }), "Courier New");
    Impressora imp(&a.ui);
    EXPECT_FALSE(ImprimeTrabalhoRecibo(imp, a.p(), le(), [](const std::string&) { return false; }));
    EXPECT_TRUE(imp.documentos().empty());
    EXPECT_EQ(a.ui.textos(), std::vector<std::string>{kSemFonteRecibo});
}

}  // namespace
}  // namespace velt::teste
