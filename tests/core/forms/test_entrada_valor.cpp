// EntraValor: a whole typed text checked against its line and confirmed into
// the cell (the road of the grid's editor and of the command line).
#include "../calc/apoio_calculo.hpp"
#include "forms/digitacao.hpp"
#include "forms/entrada_valor.hpp"
#include "forms/regra_campo.hpp"
#include "store/codigos_mensagem.hpp"
#include "base/formato_br.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

TEST(EntradaValor, TextosDeValorAceitosERecusados) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    const int l1 = m.linhaDoItem(1);
    struct Caso {
        const char* texto;
        const char* codigo;  // empty: accepted
        const char* celula;  // cell afterwards
    } casos[] = {
        {"10.000,00", "", "10.000,00"},
        {"1.234", "", "1.234"},
        {"2500,5", "", "2500,5"},
        {"", "", "0,00"},
        {"-,", "170100", "velho"},              // a lone sign is refused, never read as 0
        {"1.2.3,4", "170100", "velho"},         // misplaced thousands separators
        {"12.34", "170100", "velho"},           // a point is not a decimal separator
        {"1.2345,00", "170100", "velho"},
        {"10,5a", "170100", "velho"},
        {"1,000000001", "170105", "velho"},     // more decimals than the line's two
        {"1234567890123", "170105", "velho"},   // 13 digits before the comma, 12 allowed
        {"-5,00", "170110", "velho"},           // sign rule 0
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        a.ui.limpa();
        m.celula(l1, 2) = "velho";
        const ResultadoEntrada r = EntraValor(*a.ctx, m, l1, 2, c.texto);
        EXPECT_EQ(r.aceita, c.codigo[0] == '\0');
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_EQ(m.celula(l1, 2), c.celula);
        EXPECT_EQ(a.ui.codigos(), c.codigo[0] ? std::vector<std::string>{c.codigo} : std::vector<std::string>{});
    }
    // a computed line takes no value
    const auto r = EntraValor(*a.ctx, m, m.linhaDoItem(9), 2, "1,00");
    EXPECT_FALSE(r.aceita);
    EXPECT_EQ(r.codigo, msg::LinhaSemDigitacao);
}

// Keys typed into an amount cell and the value confirmed: "." from the main
// keyboard separates thousands, "." from the numeric keypad ("K" here) is the
// decimal comma; a text that is not an amount is refused, never reshaped.
TEST(EntradaValor, TeclasDeValorComSeparadorDeMilhar) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    const int l1 = m.linhaDoItem(1);
    struct Caso {
        const char* teclas;
        const char* editado;  // the editor's text after the keys
        const char* valor;    // the amount confirmed; empty: refused with 170100
    } casos[] = {
        {"30.000,00", "30.000,00", "30000"},
        {"1.234.567,89", "1.234.567,89", "1234567.89"},
        {"30.000", "30.000", "30000"},
        {"30000,5", "30000,5", "30000.5"},
        {"1K5", "1,5", "1.5"},              // numeric keypad: the decimal comma
        {"30K000K0", "30,00", "30"},      // keypad points after the comma are ignored
        {"K5", "0,5", "0.5"},
        {"1,5.", "1,5", "1.5"},             // no separator among the decimals
        {"3.5", "3.5", ""},                    // not an amount: refused, not read as 3,5 or 35
        {"30.00", "30.00", ""},
        {"1.2345", "1.2345", ""},
        {".5", ".5", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas);
        EdicaoCelula e;
        e.texto = "velho";
        e.selecao = true;
        for (const char* t = c.teclas; *t; ++t) {
            const bool teclado = *t == 'K';
            const auto r = TeclaGrid(m.linha(l1), e, teclado ? U'.' : static_cast<char32_t>(*t), nullptr, teclado);
            if (r.aceita) e = r.edicao;
        }
        EXPECT_EQ(e.texto, c.editado);
        a.ui.limpa();
        m.celula(l1, 2) = "0,00";
        const ResultadoEntrada r = EntraValor(*a.ctx, m, l1, 2, e.texto);
        EXPECT_EQ(r.aceita, c.valor[0] != '\0');
        if (r.aceita) EXPECT_EQ(LeNumeroBR(m.celula(l1, 2))->paraTextoPonto(), c.valor);
        else EXPECT_EQ(r.codigo, "170100");
        EXPECT_EQ(LeValorDigitado(e.texto).has_value(), r.aceita);
    }
}

TEST(EntradaValor, AceitaRecalculaAColuna) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    ASSERT_TRUE(EntraValor(*a.ctx, m, m.linhaDoItem(2), 2, "98.765,43").aceita);
    EXPECT_EQ(celula(m, 9, 2), "4.938,27");
    EXPECT_EQ(TextoParaEdicao(m, m.linhaDoItem(2), 2), "98765,43");
    EXPECT_EQ(TextoParaEdicao(m, m.linhaDoItem(8), 2), "5,00");  // a percentage without its sign
}

TEST(EntradaValor, SinalNegativoPerguntaPelaRegraDaLinha) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    const int l1 = m.linhaDoItem(1);
    m.linhas.aLinhas[static_cast<size_t>(l1)].regraSinal = "2";
    a.ui.roteiro({Resposta::Nao, Resposta::Sim});
    auto r = EntraValor(*a.ctx, m, l1, 2, "-5,00");
    EXPECT_FALSE(r.aceita);
    EXPECT_EQ(r.codigo, "001411");
    r = EntraValor(*a.ctx, m, l1, 2, "-5,00");
    EXPECT_TRUE(r.aceita);
    EXPECT_EQ(m.celula(l1, 2), "-5,00");
    EXPECT_EQ(a.ui.codigos(), (std::vector<std::string>{"001411", "001411"}));
    // the editor asked already when "-" was typed
    a.ui.limpa();
    EXPECT_TRUE(EntraValor(*a.ctx, m, l1, 2, "-7,00", true).aceita);
    EXPECT_TRUE(a.ui.codigos().empty());
}

TEST(EntradaValor, DatasETextos) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("10");
    const int data = m.linhaDoItem(3), texto = m.linhaDoItem(4);
    m.linhas.aLinhas[static_cast<size_t>(data)].mascaraExibicao = "@@/@@/@@@@";
    m.linhas.aLinhas[static_cast<size_t>(texto)].mascaraExibicao = std::string(10, '@');
    EXPECT_TRUE(EntraValor(*a.ctx, m, data, 2, "31/12/2007").aceita);
    EXPECT_EQ(m.celula(data, 2), "31122007");
    EXPECT_EQ(TextoParaEdicao(m, data, 2), "31122007");
    EXPECT_EQ(EntraValor(*a.ctx, m, data, 2, "31-12-2007").codigo, "170090");
    EXPECT_EQ(EntraValor(*a.ctx, m, data, 2, "31022007").codigo, "170090");  // AposEdicao's own check
    EXPECT_EQ(m.celula(data, 2), "31122007");
    EXPECT_TRUE(EntraValor(*a.ctx, m, texto, 2, "ATÉ DEZ OK").aceita);
    EXPECT_EQ(EntraValor(*a.ctx, m, texto, 2, "ONZE LETRAS").codigo, msg::ValorExcedeLinha);
}
