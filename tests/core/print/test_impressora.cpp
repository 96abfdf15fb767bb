// The pen of the page description: wrapping, right alignment, rules, pages.
#include "print/impressora.hpp"
#include "print/relatorios.hpp"

#include <gtest/gtest.h>

namespace velt {
namespace {

TEST(Impressora, TextoADireitaTerminaUmaColunaAntesDaMargemDireita) {
    // The page is 93 columns wide here, and right-aligned texts are placed against that width.
    Impressora imp(nullptr, 93, 67);
    imp.IniciaDocumento("t");
    imp.Tamanho(9);
    imp.ImprimeADireita("VELT 2008 Pag.2");
    imp.Tamanho(10);
    imp.ImprimeADireita("Página 12");
    imp.Regua(7);
    imp.FimDocumento();
    const auto& p = imp.documentos().at(0).paginas.at(0);
    ASSERT_EQ(p.textos.size(), 2u);
    // 15 characters of 0.9 column at size 9, 9 characters of 1 column at size 10
    EXPECT_DOUBLE_EQ(p.textos[0].coluna, 93 - 13.5 - 1);
    // 9 × 1 = 9, so this one starts at 93 − 9 − 1 = 83.
    EXPECT_DOUBLE_EQ(p.textos[1].coluna, 93 - 9 - 1);
    EXPECT_TRUE(p.textos[0].aDireita);
    // The second right-aligned text lands on a lower line than the first.
    EXPECT_GT(p.textos[1].altura, p.textos[0].altura);
    // Regua(7) draws a rule from column 7 to 92, one column short of the width.
    EXPECT_EQ(p.reguas.at(0).de, 7);
    EXPECT_EQ(p.reguas.at(0).ate, 92);
}

TEST(Impressora, TextoADireitaQueCobririaOTextoDaLinhaVaiParaALinhaSeguinte) {
    Impressora imp(nullptr, 93, 67);
    imp.IniciaDocumento("t");
    imp.Texto(std::string(95, 'V'));  // ends at column 88.5, "UF: SP" would start at 86.6
    imp.ImprimeADireita("UF: SP");
    imp.Texto("curto");
    imp.ImprimeADireita("UF: RJ");
    const auto& t = imp.documentos().at(0).paginas.at(0).textos;
    ASSERT_EQ(t.size(), 4u);
    // The long text would be covered, so "UF: SP" moves to the next line; after the short "curto"
    // the right-aligned text fits and shares its line.
    EXPECT_GT(t[1].altura, t[0].altura);
    EXPECT_DOUBLE_EQ(t[3].altura, t[2].altura);
}

TEST(Impressora, DocumentoSemConteudoNaoFica) {
    Impressora imp;
    imp.IniciaDocumento("vazio");
    // A document that holds only a line break is dropped by FimDocumento, so nothing is kept.
    imp.Linha();
    imp.FimDocumento();
    EXPECT_TRUE(imp.documentos().empty());
}

// Outer blanks are trimmed, lines break at blanks, width counts characters rather than bytes
// ("AÇÃO É" is six), a word wider than the line becomes kPalavraExcede and the rest is dropped,
// and empty text gives one empty line.
TEST(QuebraTexto, Casos) {
    const std::string longa(80, 'X');
    struct Caso {
        std::string texto;
        int largura;
        std::vector<std::string> linhas;
    } casos[] = {
        {"  CURTO  ", 10, {"CURTO"}},
        {"UM DOIS TRES QUATRO", 10, {"UM DOIS", "TRES", "QUATRO"}},
        // a blank right after the width breaks there: the line fills the width
        {"ABCDE FGHIJ", 5, {"ABCDE", "FGHIJ"}},
        {"AÇÃO É BOA", 6, {"AÇÃO É", "BOA"}},
        {"INICIO " + longa + " FIM", 70, {"INICIO", kPalavraExcede}},
        {"", 10, {""}},
    };
    for (const auto& c : casos) EXPECT_EQ(QuebraTexto(c.texto, c.largura), c.linhas) << c.texto;
}

TEST(Impressora, TextoQuebradoNaColunaEAvisoEmNegrito) {
    Impressora imp;
    imp.IniciaDocumento("t");
    imp.Texto("Nome Empresarial:  ");
    // The second argument is the line width and the third the start column. A word longer than the
    // width gives one bold kPalavraExcede line; "RUA DAS FLORES AZUIS" at width 10 gives three
    // lines: "RUA DAS", "FLORES", "AZUIS".
    EXPECT_EQ(imp.ImprimeTextoQuebrado(10, "PALAVRAMUITOCOMPRIDA", 20), 1);
    imp.Texto("Logradouro: ");
    EXPECT_EQ(imp.ImprimeTextoQuebrado(10, "RUA DAS FLORES AZUIS", 14), 3);
    const auto& t = imp.documentos().at(0).paginas.at(0).textos;
    // Two labels, the warning, and the three pieces of the address.
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[1].texto, kPalavraExcede);
    EXPECT_TRUE(t[1].fonte.negrito);
    EXPECT_EQ(t[1].coluna, 20);
    EXPECT_EQ(t[3].texto, "RUA DAS");
    EXPECT_EQ(t[4].coluna, 14);
    EXPECT_FALSE(t[4].fonte.negrito);
}

// A message is cut into lines of at most 70 characters at blanks, and an empty line always closes
// the list. A word with no blank is cut hard at 70, as the 75-A case shows.
TEST(MensagemImportacao, LinhasAPartirDaTabulacao17) {
    std::string m150;
    while (m150.size() < 150) m150 += "PALAVRA ";
    m150.resize(150);
    const auto linhas150 = LinhasMensagemImportacao(m150);
    ASSERT_EQ(linhas150.size(), 4u);  // three lines of text and the empty rest
    EXPECT_LE(linhas150[0].size(), 70u);
    EXPECT_LE(linhas150[1].size(), 70u);
    EXPECT_EQ(linhas150[3], "");
    std::string junto;
    for (const auto& l : linhas150) junto += l.empty() ? "" : l + " ";
    // Joining the lines with one blank each gives back the message, so breaks fall on blanks and
    // no text is lost.
    EXPECT_EQ(junto.substr(0, 149), m150.substr(0, 149));

    struct Caso {
        std::string texto;
        std::vector<std::string> linhas;
    } casos[] = {
        {"Campo obrigatório não informado", {"Campo obrigatório não informado", ""}},
        {"  ", {"", ""}},
        {std::string(75, 'A'), {std::string(70, 'A'), "AAAAA", ""}},
    };
    for (const auto& c : casos) EXPECT_EQ(LinhasMensagemImportacao(c.texto), c.linhas) << c.texto;
}

}  // namespace
}  // namespace velt
