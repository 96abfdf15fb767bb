// AposEdicao, the typing rules and the cursor rules of the grid forms, the
// month flags of the Simples forms and the form list.
#include "../calc/apoio_calculo.hpp"
#include "forms/cursor.hpp"
#include "forms/digitacao.hpp"
#include "forms/edicao.hpp"
#include "forms/exibicao.hpp"
#include "forms/indicadores_mes.hpp"
#include "forms/lista_fichas.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

// A rate typed over the computed one drives the tax from then on, while the computed rate is still
// kept aside.
TEST(Edicao, TaxaDigitadaEUsadaComoDigitada) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    const int l2 = m.linhaDoItem(2), l8 = m.linhaDoItem(8);
    // The old text "0" is what the cell returns to if the entry is refused.
    auto r = AposEdicao(*a.ctx, m, l2, 2, "98.765,43", "0");
    ASSERT_TRUE(r.aceita);
    EXPECT_EQ(celula(m, 8, 2), "5,00");
    EXPECT_EQ(celula(m, 9, 2), "4.938,27");
    // typed over: 98 765,43 × 4 % = 3 950,6172 -> 3 950,62, and it stays on the next recalculations
    r = AposEdicao(*a.ctx, m, l8, 2, "4,00 %", "5,00");
    ASSERT_TRUE(r.aceita);
    // The percent sign is stripped from the typed rate before it is kept.
    EXPECT_EQ(r.celula, "4,00");
    EXPECT_EQ(celula(m, 9, 2), "3.950,62");
    RecalculaAoMover(*a.ctx, m, 2);
    EXPECT_EQ(celula(m, 8, 2), "4,00");
    EXPECT_EQ(celula(m, 19, 2), "3.950,62");
    EXPECT_EQ(m.percentuais[1][0], Moeda::deInteiro(5));  // the computed rate is what is kept
    EXPECT_TRUE(a.ui.exibidas().empty());
}

TEST(Edicao, ValoresVaziosEForaDaFaixa) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    const int l1 = m.linhaDoItem(1);
    // An empty entry is shown as 0,00, and a lone sign with a comma is shown as "0".
    EXPECT_EQ(AposEdicao(*a.ctx, m, l1, 2, "", "5,00").celula, "0,00");
    EXPECT_EQ(AposEdicao(*a.ctx, m, l1, 2, "-,", "5,00").celula, "0");
    // line 3 = 01+02 leaves the range: message 990080 with the line, old value back
    AposEdicao(*a.ctx, m, m.linhaDoItem(2), 2, "999.999.999.999,99", "0");
    a.ui.limpa();
    auto r = AposEdicao(*a.ctx, m, l1, 2, "1,00", "0");
    // The entry is refused, the cell gets the old text back, and the message names the line and
    // offers the OkErro buttons.
    EXPECT_FALSE(r.aceita);
    EXPECT_EQ(r.celula, "0");
    ASSERT_EQ(a.ui.codigos(), std::vector<std::string>{"990080"});
    EXPECT_NE(a.ui.textos()[0].find("linha 3 "), std::string::npos);
    EXPECT_EQ(a.ui.exibidas()[0].botoes, Botoes::OkErro);
}

TEST(Edicao, Datas) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("10");
    // no grid form of this year has date lines: two lines take date masks here
    const int completa = m.linhaDoItem(3), diaMes = m.linhaDoItem(4);
    // "@@/@@/@@@@" takes day, month and year, while "@@/@@/" takes day and month only.
    m.linhas.aLinhas[static_cast<size_t>(completa)].mascaraExibicao = "@@/@@/@@@@";
    m.linhas.aLinhas[static_cast<size_t>(diaMes)].mascaraExibicao = "@@/@@/";
    struct Caso {
        int linha;
        const char* texto;
        bool aceita;
        const char* mensagem;  // empty: none
    } casos[] = {
        {completa, "31122007", true, ""},     {completa, "3112200", false, "170090"},
        {completa, "31022007", false, "170090"}, {completa, "31121959", true, "170095"},
        {diaMes, "2902", false, "080160"},    {diaMes, "2802", true, ""},
        {diaMes, "0", true, ""},
    };
    // Each case starts with the message log cleared, so only the messages of that entry are
    // compared.
    for (const auto& c : casos) {
        a.ui.limpa();
        auto r = AposEdicao(*a.ctx, m, c.linha, 2, c.texto, "velho");
        EXPECT_EQ(r.aceita, c.aceita) << c.texto;
        // An accepted date stays as typed, except that "0" clears the cell. A refused date brings
        // back "velho".
        EXPECT_EQ(r.celula, c.aceita ? (std::string(c.texto) == "0" ? "" : c.texto) : "velho") << c.texto;
        EXPECT_EQ(a.ui.codigos(), c.mensagem[0] ? std::vector<std::string>{c.mensagem} : std::vector<std::string>{})
            << c.texto;
    }
}

TEST(Digitacao, RegrasDeTeclas) {
    LinhaFicha valor;
    valor.tipo = TL_Captada;
    valor.regraSinal = "0";
    valor.mascaraExibicao = "###,###,###,##0.00";
    valor.edicao = MontaFormatoEdicao(valor.mascaraExibicao);
    int perguntas = 0;
    auto nao = [&](const std::string&) { ++perguntas; return false; };
    // Feeds one key at a time, and the edit state advances only when TeclaGrid accepts the key, so
    // refused keys leave no trace.
    auto digita = [&](const LinhaFicha& l, const std::string& teclas, std::function<bool(const std::string&)> p) {
        EdicaoCelula e;
        for (unsigned char c : teclas) {
            auto r = TeclaGrid(l, e, c, p);
            if (r.aceita) e = r.edicao;
        }
        return e.texto;
    };
    // The main keyboard's "." is kept as a thousands separator and does not start decimals.
    EXPECT_EQ(digita(valor, "1.5", nao), "1.5");       // "." from the main keyboard: a thousands separator
    EXPECT_EQ(digita(valor, "1,257", nao), "1,25");   // a third decimal is ignored
    // A leading comma gets a zero in front.
    EXPECT_EQ(digita(valor, ",5", nao), "0,5");
    EXPECT_EQ(digita(valor, "12a (3)", nao), "123");
    EXPECT_EQ(digita(valor, "1234567890123456", nao), "123456789012");  // 15 - 2 - 1 digits
    // Under sign rule 0 the minus is dropped without calling the question callback.
    EXPECT_EQ(digita(valor, "-1", nao), "1");         // sign rule 0: no question
    EXPECT_EQ(perguntas, 0);
    valor.regraSinal = "2";
    std::string perguntado;
    // Under sign rule 2 the question 001411 is asked. A "no" answer drops the minus.
    EXPECT_EQ(digita(valor, "-1", [&](const std::string& c) { perguntado = c; return false; }), "1");
    EXPECT_EQ(perguntado, "001411");
    valor.regraSinal = "3";
    // Under sign rule 3 the question 001581 is asked, and a "yes" keeps the minus in front of
    // "0,5".
    EXPECT_EQ(digita(valor, "-,5", [&](const std::string& c) { perguntado = c; return true; }), "-0,5");
    EXPECT_EQ(perguntado, "001581");

    LinhaFicha calculada = valor;
    calculada.tipo = TL_Calculada;
    // A computed line accepts no typed key.
    EXPECT_EQ(digita(calculada, "12", nao), "");
    LinhaFicha quantidade = valor;
    quantidade.mascaraExibicao = "@@@@";
    quantidade.edicao = MontaFormatoEdicao("@@@@");
    // A mask with no decimals accepts only digits, up to the four mask positions.
    EXPECT_EQ(digita(quantidade, "12.3456", nao), "1234");  // no decimals: no point either
    LinhaFicha texto = valor;
    texto.mascaraExibicao = std::string(10, '@');
    // Ten "@" positions keep letters, digits, spaces, "/" and parentheses, and cut everything past
    // ten characters.
    EXPECT_EQ(digita(texto, "Abc 12/(x) longo", nao), "Abc 12/(x)");
    LinhaFicha data = valor;
    data.mascaraExibicao = "@@/@@/@@@@";
    // A date mask keeps digits only, eight of them, and drops the separators and the rest.
    EXPECT_EQ(digita(data, "31/12/2007-1", nao), "31122007");
    // Key 13 (carriage return) on a computed line comes back with passa set.
    EXPECT_TRUE(TeclaGrid(calculada, {}, 13, nao).passa);
}

TEST(Cursor, Pouso) {
    AmbienteCalculo a;
    // The period ends in month 3, so the value columns run from 2 to 4.
    a.declara({{"Nu_UltMesPeriodo", "3"}});
    ModeloFicha m = a.abre("04A");
    const int l1 = m.linhaDoItem(1), l2 = m.linhaDoItem(2), l8 = m.linhaDoItem(8), l20 = m.linhaDoItem(20),
              l21 = m.linhaDoItem(21);
    const PosicaoCursor ini = PosicaoInicial(m);
    // The start is the first entered line in the first value column.
    EXPECT_EQ(ini, (PosicaoCursor{l1, 2}));
    struct Caso {
        PosicaoCursor de;
        TeclaCursor tecla;
        PosicaoCursor para;
    } casos[] = {
        {{l1, 2}, TeclaCursor::Baixo, {l2, 2}},
        {{l2, 2}, TeclaCursor::Baixo, {l20, 2}},        // computed lines are skipped
        {{l21, 2}, TeclaCursor::Baixo, {l21, 2}},       // none below: stay
        {{l20, 2}, TeclaCursor::Cima, {m.linhaDoItem(17), 2}},  // a changeable rate line takes it
        {{l1, 2}, TeclaCursor::Cima, {l1, 2}},
        {{l21, 2}, TeclaCursor::Tab, {l1, 3}},          // next month's first entered line
        {{l21, 4}, TeclaCursor::Tab, {l21, 4}},         // last column: stay
        {{l1, 3}, TeclaCursor::ShiftTab, {l21, 2}},
        {{l1, 2}, TeclaCursor::Esquerda, {l1, 2}},
        {{l1, 4}, TeclaCursor::Direita, {l1, 4}},
        {{l2, 2}, TeclaCursor::Fim, {l21, 2}},
        {{l8, 2}, TeclaCursor::PaginaAbaixo, {l21, 2}},
        {{l21, 2}, TeclaCursor::PaginaAcima, {l20, 2}},  // lands on line 3, snaps to the entered line below
    };
    // On a mismatch, the message prints the starting line, the key code and the reached position.
    for (const auto& c : casos) {
        const auto r = MoveCursor(m, c.de, c.tecla);
        EXPECT_EQ(r, c.para) << "linha " << c.de.linha << " tecla " << static_cast<int>(c.tecla) << " -> " << r.linha
                             << "," << r.coluna;
    }
    EXPECT_EQ(PousaLinha(m.linhas, 0), l1);     // above the first entered line
    EXPECT_EQ(PousaLinha(m.linhas, l8), l8);    // kind 3 keeps the cursor
    EXPECT_EQ(PousaLinha(m.linhas, l2 + 1), l20);  // the nearest entered line below
}

TEST(IndicadoresMes, CaixasEPercentuais) {
    AmbienteCalculo a;
    a.declara({{"In_Enquadramento", "2"}, {"In_ICMS", "1"}, {"In_ISS", "1"}, {"In_ConvenioEstado", "1"},
               {"Da_MesInicioConvenioEstado", "07"}, {"In_ConvenioMunicipio", "1"},
               {"Da_MesInicioConvenioMunicipio", "04"}, {"Va_LimiteConvenio", "1000"}});
    const auto& p = a.p->DeclaracaoAberta;
    for (int mes = 1; mes <= 12; ++mes) {
        // Both boxes are enabled from April on, and IPI stays off in all twelve months.
        const auto e = CaixasDoMes(p, mes);
        EXPECT_FALSE(e.ipi);  // In_IPI "0": disabled in every month
        EXPECT_EQ(e.icms, mes >= 4) << mes;
        EXPECT_EQ(e.iss, mes >= 4) << mes;
    }
    ModeloFicha m = a.abre("04A");
    for (int c = 2; c <= 13; ++c) celula(m, 2, c) = "10.000,00";
    for (int c = 2; c <= 13; ++c) RecalculaAoMover(*a.ctx, m, c);
    const auto antes = m.aCelulas;
    // Column = month + 1, so column 3 is February, where the ICMS box is disabled and the call
    // returns false.
    EXPECT_FALSE(MarcaIndicadorMes(*a.ctx, m, 3, IndicadorMes::ICMS, true));  // February: box disabled
    EXPECT_FALSE(MarcaIndicadorMes(*a.ctx, m, 6, IndicadorMes::IPI, true));
    // Column 8 is July, whose flag lives in meses[7].
    ASSERT_TRUE(MarcaIndicadorMes(*a.ctx, m, 8, IndicadorMes::ICMS, true));  // July
    EXPECT_EQ(m.meses[7].icms, "1");
    // only July's rate lines and what depends on them in July changed: 5,40 + ICMS (inciso 1,
    // EPP) 2,50 + the ICMS limit rate 1,00 (In_LimiteConvenioEstado not "1") = 8,90
    EXPECT_EQ(celula(m, 14, 8), "8,90");
    // 10 000,00 × 8,90 % = 890,00.
    EXPECT_EQ(celula(m, 15, 8), "890,00");
    // Every cell outside column 8 must match the snapshot, whatever line it is on.
    for (int c = 2; c <= 13; ++c) {
        if (c == 8) continue;
        for (size_t l = 0; l < antes.size(); ++l)
            EXPECT_EQ(m.aCelulas[l][static_cast<size_t>(c)], antes[l][static_cast<size_t>(c)]) << c << "," << l;
    }
    // The displayed rate carries " %", while the amount line has no suffix.
    EXPECT_EQ(TextoExibido(m, m.linhaDoItem(14), 8), "8,90 %");
    EXPECT_EQ(TextoExibido(m, m.linhaDoItem(15), 8), "890,00");
}

TEST(ListaFichas, PeloPerfil) {
    AmbienteCalculo a;
    a.declara();
    Navegacao nav;
    MontaListaFichas(nav, a.p->DeclaracaoAberta, *a.p->dicionario);
    std::vector<std::string> fichas;
    for (const auto& e : nav.aListaFichas) fichas.push_back(e.ficha);
    // The base profile lists eight forms, with no 04B, 05 or 10.
    EXPECT_EQ(fichas, (std::vector<std::string>{"01", "02", "03", "04A", "06", "07", "08", "09"}));
    EXPECT_EQ(nav.pastas[1].nos[0].legenda, "Demonstração das Receitas e do Simples a Pagar - F04A");
    EXPECT_EQ(nav.pastas[2].nos[0].chave, "1n");
    EXPECT_EQ(nav.aListaFichas[3].pasta, "1");
    EXPECT_EQ(nav.aListaFichas[3].tabela, "APURACAO_SIMPLES_04A");
    EXPECT_EQ(nav.aListaFichas[3].periodicidade, "M");
    EXPECT_EQ(nav.aListaFichas[5].nomePasta, "Informações");
    EXPECT_FALSE(nav.pastas[3].visivel);

    // Setting these three flags adds 04B, 05 and 10 to the list, ten forms in all.
    a.p->DeclaracaoAberta.In_PercentuaisMajorados = "1";
    a.p->DeclaracaoAberta.In_AtivosExterior = "1";
    a.p->DeclaracaoAberta.In_Refis = "1";
    MontaListaFichas(nav, a.p->DeclaracaoAberta, *a.p->dicionario);
    ASSERT_EQ(nav.aListaFichas.size(), 10u);
    EXPECT_EQ(nav.aListaFichas[3].ficha, "04B");
    EXPECT_EQ(nav.aListaFichas[4].ficha, "05");
    EXPECT_EQ(nav.aListaFichas[9].ficha, "10");
    // JanelaDaFicha returns the window data of a form, which includes its help topic.
    EXPECT_EQ(JanelaDaFicha("04B")->topicoAjuda, 5142);
}
