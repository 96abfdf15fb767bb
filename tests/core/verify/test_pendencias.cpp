// The pending-item store: locating texts, placeholders, classes, lines and the
// form's attributes of a recorded item.
#include "declaracao_teste.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "verify/pendencias.hpp"

#include <gtest/gtest.h>

namespace velt::teste {

TEST(MontaSequencia, LinhasComDoisDigitosForaDaFicha10) {
    struct {
        std::string seq;
        int linhaMsg, linhaDada;
        std::string ficha, esperado;
    } casos[] = {
        {"", 0, 0, "02", ""},
        {"Março", 0, 0, "04A", "Março"},
        {"", 0, 5, "02", "Linha 05"},
        {"", 5, 0, "10", ""},
        {"", 0, 5, "10", "Linha 5"},
        {"Março", 0, 8, "04A", "Março - Linha 08"},
        {"Março", 20, 8, "04A", "Março - Linha 20"},  // the message's line comes first
        {"", 0, 123, "06", "Linha 123"},
        {"", 0, 999, "06", "Linha 999"},
        {"", 0, 1000, "06", "Linha 1000"},
        {"", 0, 12345, "06", "Linha 12345"},
        {"", 0, -3, "06", "Linha -0003"},
        {"", -1, 7, "06", "Linha 07"},               // -1 is no message line
        {"Fevereiro", 0, 12, "10", "Fevereiro - Linha 12"},
        {"Fevereiro", 4, 12, "10", "Fevereiro"},      // on form 10 only the sequence part
    };
    // Each failure prints the row's inputs, so the failing case can be found.
    for (const auto& c : casos)
        EXPECT_EQ(MontaSequencia(c.seq, c.linhaMsg, c.linhaDada, c.ficha), c.esperado)
            << c.seq << " " << c.linhaMsg << " " << c.linhaDada << " " << c.ficha;
}

TEST(PreencheArgumentos, SubstituiSoAPrimeiraOcorrencia) {
    // The first "#1" takes the first argument and the first "#2" the second; later marks stay as
    // they are.
    EXPECT_EQ(PreencheArgumentos("#1 e #1 e #2 e #2", "A", "B"), "A e #1 e B e #2");
    EXPECT_EQ(PreencheArgumentos("sem marcas", "A", "B"), "sem marcas");
    // the first argument cannot create a "#2" that the second then replaces before the real one
    EXPECT_EQ(PreencheArgumentos("x #2 y", "", "Z"), "x Z y");
}

// Adds three messages of its own, 777001 to 777003, to the clean declaration, and starts from an
// empty pending store.
class IncluiPendenciaTeste : public ::testing::Test {
protected:
    DeclaracaoTeste d;
    std::unique_ptr<RegistroPendencias> reg;
    void SetUp() override {
        d.banco().executa("INSERT INTO CB_MENSAGENS VALUES ('777001', 'Classe três #1 #1 #2', '3', 14)");
        d.banco().executa("INSERT INTO CB_MENSAGENS VALUES ('777002', 'Classe cinco', '5', 0)");
        d.banco().executa("INSERT INTO CB_MENSAGENS VALUES ('777003', 'Classe estranha', '1', 0)");
        // Clears the store, so each test counts only the items it records itself.
        LimpaPendencias(d.banco());
        reg = std::make_unique<RegistroPendencias>(d.banco(), *d.programa().dicionario);
    }
    // Expects exactly one item. With none it returns an empty ItemTeste, so later checks fail
    // instead of indexing an empty vector.
    ItemTeste unico() {
        auto v = d.itens();
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? ItemTeste{} : v[0];
    }
};

TEST_F(IncluiPendenciaTeste, ClassesViramErroOuAviso) {
    // With "um" and "dois", "#1 #1 #2" becomes "um #1 dois". Class 3 is stored as "2", while 5 and
    // the unexpected 1 both become "4".
    reg->IncluiPendencia("777001", "04A", LocalPendencia().comArgumentos("um", "dois"));
    auto i = unico();
    EXPECT_EQ(i.classe, "2");
    EXPECT_EQ(i.texto, "Classe três um #1 dois");
    EXPECT_EQ(i.linha, 14);  // no line given: the message's line
    EXPECT_EQ(i.sequencia, "Linha 14");
    EXPECT_FALSE(i.coluna.has_value());

    LimpaPendencias(d.banco());
    reg->IncluiPendencia("777002", "06");
    EXPECT_EQ(unico().classe, "4");

    LimpaPendencias(d.banco());
    reg->IncluiPendencia("777003", "06");
    EXPECT_EQ(unico().classe, "4");  // listed as a warning rather than lost
}

TEST_F(IncluiPendenciaTeste, CodigoAusenteViraAviso) {
    reg->IncluiPendencia(" 123456 ", "08", LocalPendencia().naLinha(3).naColuna(2));
    auto i = unico();
    EXPECT_EQ(i.codigo, "123456");
    EXPECT_EQ(i.classe, "4");
    EXPECT_EQ(i.texto, "*** Falta descrição da mensagem.*** 123456");
    EXPECT_EQ(i.linha, 3);
    EXPECT_EQ(i.coluna, 2);
    EXPECT_EQ(i.sequencia, "");
}

TEST_F(IncluiPendenciaTeste, LinhaDadaEAtributosDaFicha) {
    // Form 08's description and folder are filled in for the item; the establishment code is
    // stored as given.
    reg->IncluiPendencia("001310", "08", LocalPendencia().naLinha(7).doEstabelecimento("0001"));
    auto i = unico();
    EXPECT_EQ(i.ficha, "08");
    EXPECT_EQ(i.linha, 7);
    EXPECT_EQ(i.sequencia, "Linha 07");
    auto r = d.banco().consulta("SELECT No_Descricao, No_Pasta, CO_ESTABELECIMENTO FROM ERRO_PENDENCIA");
    EXPECT_EQ(r.texto(0, "No_Descricao"), "Ficha 08 - Compensações");
    EXPECT_EQ(r.texto(0, "No_Pasta"), "Informações");
    EXPECT_EQ(r.texto(0, "CO_ESTABELECIMENTO"), "0001");

    // a given line with a message line: the message line locates the item, the given line stays
    LimpaPendencias(d.banco());
    reg->IncluiPendencia("777001", "04B", LocalPendencia().comSequencia("Abril").naLinha(9).naColuna(4));
    i = unico();
    EXPECT_EQ(i.linha, 9);
    EXPECT_EQ(i.sequencia, "Abril - Linha 14");
    EXPECT_EQ(i.coluna, 4);

    // "Total" is kept as it is
    LimpaPendencias(d.banco());
    reg->IncluiPendencia("777001", "04A", LocalPendencia().comSequencia("Total"));
    i = unico();
    EXPECT_EQ(i.sequencia, "Total");
    EXPECT_EQ(i.linha, 0);
}

}  // namespace velt::teste
