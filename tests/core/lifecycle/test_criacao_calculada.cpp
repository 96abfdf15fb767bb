// A new declaration is complete when it is created: computed lines and
// transports saved, and the assets abroad of the previous year carried forward.
#include "apoio_ciclo.hpp"
#include "construtor_declaracao.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using namespace velt;
using namespace velt::teste;

namespace {
// Returns the single COUNT(*) of sql with the key bound to its parameter.
int conta(Banco& b, const std::string& sql, std::int64_t k) { return static_cast<int>(inteiroDe(b.consulta(sql, k).linhas[0][0])); }

// A created declaration is already computed: it has at least one 04A transport row, a filled
// DADOS_SIMPLES line, and no 04A row missing Linha_01 or Linha_02.
void esperaCalculada(Banco& b, std::int64_t k) {
    EXPECT_GT(conta(b, "SELECT COUNT(*) FROM TRANSPORTE WHERE In_Declaracao = ? AND In_Ficha = '04A'", k), 0);
    EXPECT_EQ(conta(b, "SELECT COUNT(*) FROM DADOS_SIMPLES WHERE In_Declaracao = ? AND Linha_01 IS NOT NULL", k), 1);
    EXPECT_EQ(conta(b, "SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? AND "
                       "(Linha_01 IS NULL OR Linha_02 IS NULL)", k),
              0);
}
}  // namespace

TEST(CriacaoCalculada, NovaDeClasse0E1JaCalculada) {
    ProgramaCiclo c;
    const auto a = criaDeclaracao(*c.p, kCnpjA);  // class 0: nothing stored for the company
    esperaCalculada(c.banco(), a);
    // class 1: another original of the same company already settled (rectifying)
    c.ui.roteiro({Resposta::Sim});
    const auto b = criaDeclaracao(*c.p, kCnpjA, [](FormularioNova& f) {
        f.MarcaCaixa(Caixa::Retificadora, true);
        f.DigitaRecibo(reciboValido("1234567890"));
    });
    ASSERT_NE(b, 0);
    // A second declaration must have been created; the first one was not reopened.
    ASSERT_NE(b, a);
    esperaCalculada(c.banco(), b);
}

// A previous-year folder is made by copying the pristine 2008 files under 2007 names. One
// declaration of kCnpjA with one asset abroad is written into it. VELT2007_PASTA points to that
// folder only during the creation.
TEST(CriacaoCalculada, BensDoAnoAnteriorPassamParaOAnoAnterior) {
    ProgramaCiclo c;
    const fs::path anterior = c.pasta.caminho() / "anterior";
    fs::create_directories(anterior);
    fs::copy_file(pastaPristina() / "VELT2008.mdb", anterior / "VELT2007.mdb");
    fs::copy_file(pastaPristina() / "VELT2008.mdw", anterior / "VELT2007.mdw");
    {
        Banco db((anterior / "VELT2007.mdb").string());
        const std::string k = std::to_string(InsereDeclaracao(
            db, {{"Nu_CNPJ", kCnpjA}, {"In_Operacao", "0"}, {"In_Decla_Excluida", "0"}}));
        InsereLinha(db, "REPRESENTANTE_RESPONSAVEL", {{"In_Declaracao", k}});
        InsereLinha(db, "PJ_BENS_EXTERIOR",
                    {{"In_Declaracao", k}, {"Nu_Ordem", "1"}, {"Co_Tipo_Bem", "0011"}, {"Co_PAIS", "249"},
                     {"No_Descricao", "IMOVEL"}, {"Va_AnoAnterior", "1000"}, {"Va_AnoCalendario", "20000"}});
    }
    ::setenv("VELT2007_PASTA", anterior.c_str(), 1);
    // Every question is answered Sim.
    c.ui.respostaPadrao(Resposta::Sim);  // take the registration data and the assets
    const auto k = criaDeclaracao(*c.p, kCnpjA, [](FormularioNova& f) { f.MarcaCaixa(Caixa::AtivosExterior, true); });
    ::unsetenv("VELT2007_PASTA");
    auto bens = c.banco().consulta("SELECT Va_AnoAnterior, Va_AnoCalendario FROM PJ_BENS_EXTERIOR WHERE In_Declaracao = ?", k);
    ASSERT_EQ(bens.tamanho(), 1u);
    // Carried forward, the 20000 of the previous year's Va_AnoCalendario becomes Va_AnoAnterior,
    // and the current year's value is left null.
    EXPECT_DOUBLE_EQ(realDe(bens.campo(0, "Va_AnoAnterior")), 20000.0);
    EXPECT_TRUE(ehNulo(bens.campo(0, "Va_AnoCalendario")));
}
