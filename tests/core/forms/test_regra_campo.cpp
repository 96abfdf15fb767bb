// The value rule of a field, the same on every road: typed amounts are refused,
// never reshaped; texts the file cannot carry are refused by the command line's
// road (TextoDoCampo) and by the rows' "&Ok" (ConfirmaLinha) alike.
#include "../calc/apoio_calculo.hpp"
#include "forms/campos_lista.hpp"
#include "forms/entrada_valor.hpp"
#include "forms/fichas_lista.hpp"
#include "forms/regra_campo.hpp"
#include "store/codigos_mensagem.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

// A missing code becomes an empty string, so EXPECT_STREQ can compare the accepted cases too.
const char* codigoDe(const QuantiaCampo& q) { return q.codigo ? q.codigo : ""; }

}  // namespace

TEST(RegraCampo, QuantiasBrasileirasRecusadasNuncaRemodeladas) {
    struct Caso {
        const char* texto;
        const char* codigo;
        const char* ponto;  // the value, when accepted
    } casos[] = {
        {"", "", "0"},
        {"1.234,56", "", "1234.56"},
        {"1234,5", "", "1234.5"},
        {"999.999.999.999,99", "", "999999999999.99"},
        {"1.2.3,4", msg::ValorInvalido, ""},
        {"1,999", msg::ValorExcedeLinha, ""},
        {"1.000.000.000.000,00", msg::ValorExcedeLinha, ""},  // 13 digits: wider than the record
        {"3.5", msg::ValorInvalido, ""},
        {",", msg::ValorInvalido, ""},
        {"1,2,3", msg::ValorInvalido, ""},
        {"-5,00", msg::ValorInvalido, ""},
        {"12a", msg::ValorInvalido, ""},
        {"1.234.", msg::ValorInvalido, ""},
    };
    for (const auto& c : casos) {
        // The same limits are used in every case: kInteirosQuantia integer digits and
        // kDecimaisQuantia decimals.
        const QuantiaCampo q = LeQuantiaCampo(c.texto, kInteirosQuantia, kDecimaisQuantia);
        EXPECT_STREQ(codigoDe(q), c.codigo) << c.texto;
        EXPECT_EQ(q.valor ? q.valor->paraTextoPonto() : "", c.ponto) << c.texto;
    }
}

// CriticaTextoCampo checks a text against its length in characters and its character class. It
// returns no refusal when the text passes; otherwise arg1 holds the field name it was given.
TEST(RegraCampo, TextoPorCaracteresETamanho) {
    using C = CaracteresCampo;
    struct Caso {
        std::string texto;
        int tamanho;
        C classe;
        const char* codigo;
        const char* caractere;
    } casos[] = {
        {"AÇÚCAR & CIA (SP)", 20, C::TextoLivre, "", ""},
        {"  ABC  ", 3, C::TextoLivre, "", ""},  // blanks at the ends are trimmed when stored
        {"ABCD", 3, C::TextoLivre, msg::CampoExcedeTamanho, ""},
        {"ÁÉÍÓ", 4, C::TextoLivre, "", ""},     // characters, not bytes
        {"A\nB", 10, C::TextoLivre, msg::CaractereNaoAceito, "de código 10"},
        {"A\tB", 10, C::TextoLivre, msg::CaractereNaoAceito, "de código 9"},
        {"A\x7f", 10, C::TextoLivre, msg::CaractereNaoAceito, "de código 127"},
        {"A\xC3(", 10, C::TextoLivre, msg::CaractereNaoAceito, "de código inválido"},
        {"A*B", 10, C::TextoLivre, msg::CaractereNaoAceito, "\"*\""},
        {"A[B", 10, C::TextoLivre, msg::CaractereNaoAceito, "\"[\""},
        {"50%", 10, C::TextoLivre, msg::CaractereNaoAceito, "\"%\""},
        {"#1", 10, C::TextoLivre, msg::CaractereNaoAceito, "\"#\""},
        {"10 €", 10, C::TextoLivre, msg::CaractereNaoAceito, "\"€\""},
        {"Ñ", 10, C::TextoLivre, msg::CaractereNaoAceito, "\"Ñ\""},  // the file cannot fold it
        {"12345", 5, C::Digitos, "", ""},
        {"123 45", 6, C::Digitos, msg::CaractereNaoAceito, "\" \""},
        {" 123", 6, C::Digitos, msg::CaractereNaoAceito, "\" \""},
        {"AB12", 4, C::LetrasDigitos, "", ""},
        {"AB 12", 5, C::LetrasDigitos, msg::CaractereNaoAceito, "\" \""},
        {"AB/12", 5, C::LetrasDigitos, msg::CaractereNaoAceito, "\"/\""},
    };
    for (const auto& c : casos) {
        const auto r = CriticaTextoCampo(c.texto, c.tamanho, c.classe, "Campo");
        EXPECT_EQ(r ? r->codigo : "", c.codigo) << c.texto;
        // For a refused character, arg2 names it: printable characters appear in quotes, control
        // characters as "de código N", and a broken UTF-8 sequence as "de código inválido".
        if (r && r->codigo == msg::CaractereNaoAceito) {
            EXPECT_EQ(r->arg2, c.caractere) << c.texto;
        }
        if (r) {
            EXPECT_EQ(r->arg1, "Campo");
        }
    }
}

// The same refusals are checked on two roads. First the command line's TextoDoCampo, then, for
// text columns, the window's row through "&Ok" against a freshly loaded list.
TEST(RegraCampo, LinhaDoTerminalEDaJanelaRecusamOMesmo) {
    AmbienteCalculo a;
    a.declara({{"In_AtivosExterior", "1"}});
    const ContextoLista ctx = ContextoDaDeclaracao(*a.p, a.p->DeclaracaoAberta);
    struct Caso {
        const char* ficha;
        const char* coluna;
        std::string valor;
        const char* codigo;
    } casos[] = {
        {"06", "No_PF", std::string(151, 'A'), msg::CampoExcedeTamanho},
        {"06", "No_PF", "JOSE\x01", msg::CaractereNaoAceito},
        {"06", "No_PF", "JOSE \xff", msg::CaractereNaoAceito},
        {"06", "No_PF", "JOSE * SILVA", msg::CaractereNaoAceito},
        {"06", "Va_Lucro", "1.2.3,4", msg::ValorInvalido},
        {"06", "Va_Lucro", "1,999", msg::ValorExcedeLinha},
        {"06", "Va_Percentual_Total", "1.000,00", msg::ValorExcedeLinha},
        {"05", "No_Descricao", std::string(101, 'B'), msg::CampoExcedeTamanho},
        {"09", "Nu_Vara", std::string(31, 'V'), msg::CampoExcedeTamanho},
        {"09", "No_Municipio", "SÃO\nPAULO", msg::CaractereNaoAceito},
    };
    for (const auto& c : casos) {
        const DefinicaoLista& def = *DefinicaoDaLista(c.ficha);
        // A refused text yields no text at all, so nothing partial can be stored.
        const CampoDigitado d = TextoDoCampo(def, c.coluna, c.valor, {});
        ASSERT_TRUE(d.recusa) << c.coluna << " " << c.valor;
        EXPECT_EQ(d.recusa->codigo, c.codigo) << c.coluna << " " << c.valor;
        EXPECT_FALSE(d.texto);
        // the window's row, carrying the same text, is refused by "&Ok" with the same message
        if (std::string(c.coluna).starts_with("Va_")) continue;
        ListaFicha lista(*a.p->banco, def, a.p->DeclaracaoAberta.In_Declaracao);
        lista.carrega();
        // The row starts from the form's initial values, and only the column under test is
        // changed.
        CamposLinha linha = LinhaInicial(def);
        linha[c.coluna] = c.valor;
        const auto r = ConfirmaLinha(lista, ctx, linha, 0).recusa;
        ASSERT_TRUE(r) << c.coluna;
        EXPECT_EQ(r->codigo, c.codigo) << c.coluna;
        EXPECT_EQ(r->campo, c.coluna);
        // The list is reloaded from the store, so the count shows that the refusal saved no row.
        lista.carrega();
        EXPECT_EQ(lista.quantidade(), 0);
    }
}

// A court number of type 1 on form 09 accepts only letters and digits. The field check and "&Ok"
// refuse the same four numbers and accept "2007AB123".
TEST(RegraCampo, NumeroJudicialSoLetrasEDigitosComoOLeitorDoArquivo) {
    AmbienteCalculo a;
    a.declara();
    const ContextoLista ctx = ContextoDaDeclaracao(*a.p, a.p->DeclaracaoAberta);
    const DefinicaoLista& def = *DefinicaoDaLista("09");
    ListaFicha lista(*a.p->banco, def, a.p->DeclaracaoAberta.In_Declaracao);
    lista.carrega();
    auto linha = [](const std::string& numero) {
        return CamposLinha{{"In_Mes", "03"},      {"Va_Suspenso_Debito", "100"}, {"In_Motivo_Suspensao", "1"},
                           {"In_Tipo_Suspensao", "0"}, {"Nu_Processo", numero},      {"Nu_Vara", "1A VARA"},
                           {"No_Municipio", "SAO PAULO"}, {"Co_UF", "SP"}};
    };
    for (const char* numero : {"123 45", "2007/123", "AB-12", "PROC.1"}) {
        EXPECT_TRUE(CriticaCampoNumero("09", "1", numero, ctx)) << numero;
        EXPECT_TRUE(ConfirmaLinha(lista, ctx, linha(numero), 0).recusa) << numero;
    }
    EXPECT_FALSE(CriticaCampoNumero("09", "1", "2007AB123", ctx));
    EXPECT_FALSE(ConfirmaLinha(lista, ctx, linha("2007AB123"), 0).recusa);
}

TEST(RegraCampo, GradeRecusaSinalSozinhoEContagemSemZeros) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    // These are lone separators and signs. With the last argument true, no sign question is asked,
    // and each is refused with ValorInvalido rather than read as zero.
    for (const char* t : {",", ".", "-", "-,", ".."}) {
        const ResultadoEntrada r = EntraValor(*a.ctx, m, m.linhaDoItem(1), kPrimeiraColunaValor, t, true);
        EXPECT_FALSE(r.aceita) << t;
        EXPECT_EQ(r.codigo, msg::ValorInvalido) << t;
    }
    // a count of employees is kept as its number: the file's zero fill reads back the same
    ModeloFicha f07 = a.abre("07");
    // Item 11 of form 07 holds a count. Leading zeros are dropped, so "0003" is stored as "3",
    // while "0000" and the empty text are stored empty.
    const int contagem = f07.linhaDoItem(11);
    for (const auto& [digitado, guardado] : {std::pair{"0003", "3"}, {"3", "3"}, {"0000", ""}, {"", ""}}) {
        EXPECT_TRUE(EntraValor(*a.ctx, f07, contagem, kPrimeiraColunaValor, digitado).aceita) << digitado;
        EXPECT_EQ(f07.celula(contagem, kPrimeiraColunaValor), guardado) << digitado;
    }
    // A count refuses letters, a sign, decimals, and the five digits of "12345".
    for (const char* t : {"3a", "-3", "3,0", "12345"})
        EXPECT_FALSE(EntraValor(*a.ctx, f07, contagem, kPrimeiraColunaValor, t).aceita) << t;
}
