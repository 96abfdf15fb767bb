/*
 * Tests how message texts are expanded and shown. ExpandeMensagem fills #n placeholders and turns
 * ## into line breaks. ServicoMensagens reads texts from the CB_MENSAGENS table of a temporary
 * database and passes the boxes to a scripted interaction. TrataErro maps error numbers to message
 * codes and button sets. The scripted interaction records every box it is shown and answers from
 * its script, so the tests check both what was displayed and what came back.
 */
#include "apoio_testes.hpp"

#include "store/banco.hpp"
#include "store/mensagens.hpp"
#include "store/trata_erro.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

// Each #n takes the n-th argument and may repeat. Arguments that no placeholder names are ignored.
TEST(ExpandeMensagem, Marcadores) {
    EXPECT_EQ(ExpandeMensagem("#1 palavra #2", {"a", "b"}), "a palavra b");
    EXPECT_EQ(ExpandeMensagem("#1 e #1", {"x"}), "x e x");
    EXPECT_EQ(ExpandeMensagem("um##dois", {}), "um\ndois");
    EXPECT_EQ(ExpandeMensagem("sem marcadores", {"a", "b"}), "sem marcadores");
    EXPECT_EQ(ExpandeMensagem("#1/#2/#3/#4", {"1", "2", "3", "4"}), "1/2/3/4");
    // an argument typed or read from a file is shown, never acted on by the terminal;
    // its line breaks, whichever their form, are line breaks of the message
    EXPECT_EQ(ExpandeMensagem("pasta #1.", {"a\x1b[2Jb\tc"}), "pasta a^[[2Jb^Ic.");
    // CR LF, a lone CR and a lone LF inside the argument each become a single newline. The ##
    // marks around #1 add the template's own breaks.
    EXPECT_EQ(ExpandeMensagem("abaixo:##(#1)##Substituir?", {"Nome Empresarial: \r\nACME\r\nCNPJ: 1\rTipo: \nOriginal"}),
              "abaixo:\n(Nome Empresarial: \nACME\nCNPJ: 1\nTipo: \nOriginal)\nSubstituir?");
}

namespace {
// Members are initialised in the order written: banco opens a file inside pasta, and msg is built
// from banco and ui. They must stay declared in this order.
struct MensagensTeste : ::testing::Test {
    PastaTemporaria pasta;
    Banco banco{pasta.arquivo("VELT2008.mdb")};
    InteracaoRoteirizada ui;
    ServicoMensagens msg{banco, ui};

    // Inserts or overwrites the row for a code, always with class '4' and IN_LINHA 0, so each test
    // supplies its own text.
    void defineTexto(const std::string& codigo, const std::string& texto) {
        banco.executa("INSERT OR REPLACE INTO CB_MENSAGENS (CO_MENSAGEM, No_Mensagem, In_Mensagem, IN_LINHA) "
                      "VALUES (?, ?, '4', 0)", codigo, texto);
    }
};
}  // namespace

// A code absent from the table still yields text: a fallback that names the code. ExibeMensagem
// still shows a box, recorded under that code.
TEST_F(MensagensTeste, CodigoAusenteMostraTextoDeReserva) {
    EXPECT_EQ(msg.ObtemMensagem("123456"), "**** Mensagem não disponível **** \r\n Código: 123456");
    msg.ExibeMensagem("123456", Botoes::OkErro);
    ASSERT_EQ(ui.exibidas().size(), 1u);
    EXPECT_EQ(ui.exibidas()[0].codigo, "123456");
}

// In mode "vp" no box is shown and SemResposta comes back. TextoMensagem still expands the stored
// text, here #1 to A and ## to a newline.
TEST_F(MensagensTeste, ModoVPNaoMostra) {
    defineTexto("999001", "Olá #1##fim");
    EXPECT_EQ(msg.ExibeMensagem("999001", Botoes::OkErro, "t", {"A"}, "vp"), Resposta::SemResposta);
    EXPECT_TRUE(ui.exibidas().empty());
    EXPECT_EQ(msg.TextoMensagem("999001", {"A"}), "Olá A\nfim");
}

// The title argument is not used; the box carries the application title. The scripted Nao is
// returned unchanged, and the button set reaches the interaction as its number.
TEST_F(MensagensTeste, TituloEhODaAplicacaoERespostaVolta) {
    defineTexto("999002", "Pergunta?");
    ui.roteiro({Resposta::Nao});
    EXPECT_EQ(msg.ExibeMensagem("999002", Botoes::SimNaoPerguntaPadraoNao, "ignorado"), Resposta::Nao);
    EXPECT_EQ(ui.exibidas()[0].titulo, " VELT 2008");
    EXPECT_EQ(ui.exibidas()[0].botoes, 292);
}

// With emEdicao true, the default mode disables the controls before the box and re-enables them
// after it, while mode OUTRO only disables them. With mensagemHabilitada false no box appears, so
// the count stays at the two earlier boxes.
TEST_F(MensagensTeste, EmEdicaoDesabilitaEReabilitaControles) {
    defineTexto("999003", "x");
    std::vector<bool> chamadas;
    msg.emEdicao = [] { return true; };
    msg.habilitaControles = [&](bool h) { chamadas.push_back(h); };

    msg.ExibeMensagem("999003", Botoes::OkErro);
    EXPECT_EQ(chamadas, (std::vector<bool>{false, true}));

    chamadas.clear();
    msg.ExibeMensagem("999003", Botoes::OkErro, {}, {}, "OUTRO");  // other modes leave them disabled
    EXPECT_EQ(chamadas, (std::vector<bool>{false}));

    chamadas.clear();
    msg.mensagemHabilitada = false;  // a form loading: no box
    EXPECT_EQ(msg.ExibeMensagem("999003", Botoes::OkErro, {}, {}, "GRID"), Resposta::SemResposta);
    EXPECT_EQ(ui.exibidas().size(), 2u);
    EXPECT_FALSE(msg.exibindoMensagem());
}

// Each row scripts one answer, runs TrataErro, and checks the value returned, the code of the box
// and its button number. Error 70 picks 990070 for a lowercase a:/ folder but 991070 for C:/ and
// A:/. Errors 3163 and 482 are answered Ok yet return Nao.
TEST_F(MensagensTeste, TrataErroPorNumero) {
    struct Caso {
        int numero;
        const char* pasta;
        int resposta;      // scripted
        const char* codigo;  // "" = no box
        int botoes;
        int devolvida;
    };
    const Caso casos[] = {
        {71, "/", Resposta::Repetir, "990071", 37, Resposta::Repetir},
        {52, "/", Resposta::Cancelar, "990052", 37, Resposta::Cancelar},
        {61, "/", Resposta::Repetir, "990061", 21, Resposta::Repetir},
        {1000, "/", Resposta::Repetir, "991000", 21, Resposta::Repetir},
        {70, "a:/", Resposta::Repetir, "990070", 21, Resposta::Repetir},
        {70, "C:/", Resposta::Repetir, "991070", 21, Resposta::Repetir},
        {70, "A:/", Resposta::Repetir, "991070", 21, Resposta::Repetir},
        {3163, "/", Resposta::Ok, "993163", 16, Resposta::Nao},
        {482, "/", Resposta::Ok, "990482", 16, Resposta::Nao},
        {62, "/", Resposta::Ok, "999993", 16, Resposta::Ok},
        {419, "/", Resposta::Ok, "991070", 16, Resposta::Ok},
        {13, "/", Resposta::Ok, "", 0, RespostaErroSemTratamento},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        // Clearing and rescripting per row makes each check see only that row's box.
        ui.limpa();
        ui.roteiro({c.resposta});
        ContextoErro ctx{"(Teste)", "Operação", c.pasta};
        EXPECT_EQ(TrataErro(msg, ctx, c.numero, "descrição"), c.devolvida);
        // Error 13 shows nothing and returns RespostaErroSemTratamento, so its scripted answer is
        // never consumed and the script is emptied before the next row.
        if (*c.codigo == '\0') {
            EXPECT_TRUE(ui.exibidas().empty());
            ui.roteiro({});
            continue;
        }
        ASSERT_EQ(ui.exibidas().size(), 1u);
        EXPECT_EQ(ui.exibidas()[0].codigo, c.codigo);
        EXPECT_EQ(ui.exibidas()[0].botoes, c.botoes);
    }
}
