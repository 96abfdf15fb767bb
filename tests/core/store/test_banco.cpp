/*
 * Tests Banco on a fresh copy of the database in a temporary folder. The recovery tests set the
 * (In_Operacao, In_Decla_Excluida) pair of each row, then check which rows
 * RecuperaOperacoesPendentes drops and which it resets to (0, 0). Other tests cover marking and
 * unmarking, listings and counts, code lookups with their rejection of anything that is not a
 * plain name, column metadata and event names. insere also writes a representante row and a
 * Chaves_TXT row, so conta can show whether deletions cascade.
 */
#include "apoio_testes.hpp"

#include "store/banco.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

using Estado = std::pair<int64_t, int64_t>;

struct BancoTeste : ::testing::Test {
    PastaTemporaria pasta;
    Banco banco{pasta.arquivo("VELT2008.mdb")};

    // Creates the declaration with the given state pair, then one child row in each of the two
    // tables, and returns the new key.
    int64_t insere(const std::string& nome, int operacao = 0, int64_t parceira = 0) {
        banco.executa("INSERT INTO DECLARACAO (Nu_CNPJ, No_Nome_Empresarial, In_Retificadora, In_SituacaoDeclaracao, "
                      "In_Operacao, In_Decla_Excluida) VALUES ('11222333000181', ?, '0', '0', ?, ?)",
                      nome, operacao, parceira);
        // The key comes from the last insert on the same connection, so nothing may be inserted
        // between these two lines.
        const int64_t chave = banco.db().getLastInsertRowid();
        banco.executa("INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao) VALUES (?)", chave);
        banco.executa("INSERT INTO Chaves_TXT (Co_Chave, In_Declaracao) VALUES (?, ?)", "chave" + nome, chave);
        return chave;
    }
    void defineEstado(int64_t chave, int operacao, int64_t parceira) {
        banco.executa("UPDATE DECLARACAO SET In_Operacao = ?, In_Decla_Excluida = ? WHERE In_Declaracao = ?",
                      operacao, parceira, chave);
    }
    bool existe(int64_t chave) { return !banco.consulta("SELECT 1 FROM DECLARACAO WHERE In_Declaracao = ?", chave).vazio(); }
    // Returns the pair (In_Operacao, In_Decla_Excluida). at(0) throws if the row is gone.
    std::pair<int64_t, int64_t> estado(int64_t chave) {
        auto r = banco.consulta("SELECT In_Operacao, In_Decla_Excluida FROM DECLARACAO WHERE In_Declaracao = ?", chave);
        return {inteiroDe(r.linhas.at(0)[0]), inteiroDe(r.linhas.at(0)[1])};
    }
    int64_t conta(const std::string& tabela, int64_t chave) {
        // The table name is concatenated into the SQL, so only the fixed names used in these tests
        // are passed.
        return inteiroDe(banco.consulta("SELECT COUNT(*) FROM " + tabela + " WHERE In_Declaracao = ?", chave).linhas[0][0]);
    }
};

}  // namespace

TEST_F(BancoTeste, RecuperacaoDesfazConstrucaoInterrompida) {
    // change of profile interrupted: new row 7, old row 999 pointing to it
    const int64_t antiga = insere("ANTIGA");
    // State 7 pointing at the old row, with the old row marked (999 and the new key): a rebuild
    // interrupted midway.
    const int64_t nova = insere("NOVA", 7, antiga);
    banco.MarcaDeclaracaoExistente(antiga, nova);
    // Both rows are in a pending state, so neither is counted.
    EXPECT_EQ(banco.ContaDeclaracoes(), 0);

    // Recovery drops the unfinished new row with its child rows and puts the old row back to (0,
    // 0).
    banco.RecuperaOperacoesPendentes();
    EXPECT_FALSE(existe(nova));
    EXPECT_EQ(conta("REPRESENTANTE_RESPONSAVEL", nova), 0);  // cascaded
    EXPECT_EQ(conta("Chaves_TXT", nova), 0);
    EXPECT_EQ(estado(antiga), Estado(0, 0));
    EXPECT_EQ(banco.ContaDeclaracoes(), 1);
}

TEST_F(BancoTeste, RecuperacaoCompletaConstrucaoTerminada) {
    const int64_t antiga = insere("ANTIGA");
    // State 2 means the rebuild finished, so recovery drops the old row and clears the new one
    // instead.
    const int64_t nova = insere("NOVA", 2, antiga);
    banco.MarcaDeclaracaoExistente(antiga, nova);

    banco.RecuperaOperacoesPendentes();
    EXPECT_FALSE(existe(antiga));
    EXPECT_EQ(conta("REPRESENTANTE_RESPONSAVEL", antiga), 0);
    EXPECT_EQ(estado(nova), Estado(0, 0));
    EXPECT_EQ(banco.ContaDeclaracoes(), 1);
}

TEST_F(BancoTeste, RecuperacaoRemoveSubstituidaSemParceira) {
    // The cases that recovery removes: a marked row whose partner is missing, state 3 pointing at
    // itself, and state 1 with an absent partner. A plain row stays.
    const int64_t orfa = insere("ORFA", 999, 123456);
    const int64_t temporaria = insere("TEMPORARIA");
    defineEstado(temporaria, 3, temporaria);
    const int64_t importando = insere("IMPORTANDO", 1, 987654);  // replaces nothing
    const int64_t liquidada = insere("LIQUIDADA");

    banco.RecuperaOperacoesPendentes();
    EXPECT_FALSE(existe(orfa));
    EXPECT_FALSE(existe(temporaria));
    EXPECT_FALSE(existe(importando));
    EXPECT_EQ(conta("Chaves_TXT", orfa), 0);
    EXPECT_TRUE(existe(liquidada));
    EXPECT_EQ(banco.ContaDeclaracoes(), 1);
    banco.RecuperaOperacoesPendentes();  // running again changes nothing
    EXPECT_EQ(banco.ContaDeclaracoes(), 1);
}

TEST_F(BancoTeste, ListasEContagemSoDeLiquidadas) {
    insere("B EMPRESA");
    insere("A EMPRESA");
    const int64_t x = insere("C MARCADA");
    defineEstado(x, 0, 77);
    const int64_t y = insere("D EM OPERACAO");
    defineEstado(y, 9, 0);
    // Rows with a nonzero value on either side, such as (0, 77) or (9, 0), are left out of the
    // count.
    EXPECT_EQ(banco.ContaDeclaracoes(), 2);
    auto r = banco.consulta(banco.FonteDeclaracoesLiquidadas());
    ASSERT_EQ(r.tamanho(), 2u);
    // The listing is sorted by company name, so "A EMPRESA" comes first although it was inserted
    // second.
    EXPECT_EQ(r.texto(0, "No_Nome_Empresarial"), "A EMPRESA");
    EXPECT_EQ(banco.consulta(banco.FonteTodasDeclaracoes()).tamanho(), 4u);
}

TEST_F(BancoTeste, MarcaEDesmarca) {
    const int64_t a = insere("A");
    // Marking sets the row to (999, partner). Unmarking finds rows by that partner and resets them
    // to (0, 0). An absent key, or nothing left to unmark, changes nothing and does not throw.
    banco.MarcaDeclaracaoExistente(a, 55);
    EXPECT_EQ(estado(a), Estado(999, 55));
    banco.MarcaDeclaracaoExistente(424242, 55);  // absent: nothing happens
    banco.DesmarcaDeclaracaoExistente(55);
    EXPECT_EQ(estado(a), Estado(0, 0));
    banco.DesmarcaDeclaracaoExistente(55);  // nothing left to unmark
}

TEST_F(BancoTeste, ExcluirDeclaracaoLevaSuasTabelas) {
    const int64_t a = insere("A");
    banco.ExcluiDeclaracao(a);
    EXPECT_FALSE(existe(a));
    EXPECT_EQ(conta("REPRESENTANTE_RESPONSAVEL", a), 0);
}

TEST_F(BancoTeste, CodigosEConsultas) {
    auto paises = banco.consulta(banco.FonteCodigos("cb_pais"));
    ASSERT_GT(paises.tamanho(), 100u);
    // Code 105 is left out of the country list, yet NomePais still finds its name.
    for (size_t i = 0; i < paises.tamanho(); ++i) ASSERT_NE(paises.texto(i, "Co_Pais"), "105");
    EXPECT_EQ(banco.NomePais("105"), "BRASIL");

    // The second argument filters municipalities by state, and results are ordered by name.
    auto mg = banco.consulta(banco.FonteCodigos("CB_MUNICIPIO", "MG"));
    ASSERT_GT(mg.tamanho(), 800u);
    EXPECT_LE(mg.texto(0, "No_Municipio"), mg.texto(1, "No_Municipio"));

    auto meses = banco.consulta(banco.FonteMesesPeriodo(3, 6));
    std::vector<std::string> cods;
    for (size_t i = 0; i < meses.tamanho(); ++i) cods.push_back(meses.texto(i, "In_Mes"));
    std::sort(cods.begin(), cods.end());
    // The period from 3 to 6 lists its months plus "00".
    EXPECT_EQ(cods, (std::vector<std::string>{"00", "03", "04", "05", "06"}));

    EXPECT_EQ(banco.NomeTipoLogradouro("99"), "");
    // Table, condition and field arguments must be plain names. Anything else throws
    // std::invalid_argument before SQL is run.
    EXPECT_THROW(banco.FonteCodigos("DECLARACAO; DROP TABLE HEADER"), std::invalid_argument);
    EXPECT_THROW(banco.BuscaCampo("CB_UF", "Co_Uf = Co_Uf OR 1", "Co_Uf", std::string("SP")), std::invalid_argument);
}

TEST_F(BancoTeste, MetadadosDasColunas) {
    const auto& cols = banco.colunas("DECLARACAO");
    ASSERT_GT(cols.size(), 35u);
    // Columns come back in table order, with the declared type mapped to a TipoCampo and a text
    // size where declared.
    EXPECT_EQ(cols[0].nome, "In_Declaracao");
    EXPECT_EQ(cols[0].tipo, TipoCampo::Longo);
    EXPECT_EQ(cols[1].tipo, TipoCampo::Texto);
    EXPECT_EQ(cols[1].tamanho, 14);
    EXPECT_EQ(cols[34].nome, "Va_LimiteConvenio");
    EXPECT_EQ(cols[34].tipo, TipoCampo::Moeda);
    EXPECT_TRUE(banco.colunas("NAO_EXISTE").empty());
}

TEST(NomeEvento, CodigosDeZeroASeis) {
    // Codes 0 to 6 have names; any other code, the empty one included, gives "".
    EXPECT_EQ(NomeEvento("0"), "Normal");
    EXPECT_EQ(NomeEvento("4"), "Incorporação-Incorporadora");
    EXPECT_EQ(NomeEvento("6"), "Cisão Parcial");
    EXPECT_EQ(NomeEvento("7"), "");
    EXPECT_EQ(NomeEvento(""), "");
}
