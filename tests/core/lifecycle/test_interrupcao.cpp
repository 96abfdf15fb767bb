// A change of profile killed between any two of its steps: after the next
// start-up exactly one settled declaration remains, with all of its data.
#include "apoio_ciclo.hpp"

#include "base/transicoes.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velt;
using namespace velt::teste;

namespace {
// Run in a child process. It creates a declaration and gives it a monthly value, a partner and a
// name, so their survival can be checked after the crash.
void preparaDeclaracao(const PastaTemporaria& pasta) {
    InteracaoRoteirizada ui;
    auto p = iniciaEm(pasta, ui);
    const auto k = criaDeclaracao(*p, kCnpjA);
    Banco& b = *p->banco;
    b.executa("UPDATE APURACAO_SIMPLES_04A SET Linha_01 = ? WHERE In_Declaracao = ?", Moeda::deInteiro(1000), k);
    b.executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF) VALUES (?, 1, '11144477735', 'S')", k);
    b.executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'EMPRESA A' WHERE In_Declaracao = ?", k);
}

// "A&lterar" with Paes checked, the process dying at `etapa`.
void alteraMorrendoEm(const PastaTemporaria& pasta, const std::string& etapa, bool& passou) {
    InteracaoRoteirizada ui;
    auto p = iniciaEm(pasta, ui);
    // The hook receives the name of each step. _exit(9) at the chosen step ends the process at
    // once, without destructors, like a killed program.
    DefineGanchoTransicao([etapa](const std::string& e) {
        if (e == etapa) _exit(9);
    });
    FormularioNova f(*p);
    preenche(f, kCnpjA);
    f.MarcaCaixa(Caixa::Paes, true);
    ConfirmaNova(f, f.programa().DeclaracaoAberta, [](const DadosResumo&) { return EscolhaResumo::Acao; });
    // Reached only if no step ended the process.
    passou = true;
}
}  // namespace

// For each named step: a fresh folder, preparation in one child, a change that dies at the step in
// another, then a start-up here and the checks.
TEST(Interrupcao, MudancaDePerfilMortaEmCadaTransicao) {
    const char* etapas[] = {"declaracao criada", "linhas criadas", "representantes copiados", "operacao 2",
                            "dados descartados", "operacao 999", "dados copiados", "antiga excluida",
                            "nova liquidada", "copia confirmada", "ficha recalculada 04A",
                            "ficha recalculada 07", "confirmada"};
    for (const char* etapa : etapas) {
        SCOPED_TRACE(etapa);
        PastaTemporaria pasta;
        // Status 0: preparation finished normally.
        ASSERT_EQ(emProcessoFilho([&] { preparaDeclaracao(pasta); }), 0);
        bool passou = false;
        // Status 9 shows the child died at the hook, neither earlier nor after finishing.
        EXPECT_EQ(emProcessoFilho([&] { alteraMorrendoEm(pasta, etapa, passou); }), 9);

        InteracaoRoteirizada ui;
        auto p = iniciaEm(pasta, ui);  // the start-up settles what was left
        Banco& b = *p->banco;
        auto todas = b.consulta("SELECT In_Declaracao, In_Operacao, In_Decla_Excluida, In_Paes, No_Nome_Empresarial "
                                "FROM DECLARACAO");
        // Exactly one DECLARACAO row at every step: the start-up keeps either the old declaration
        // or the new one, never both.
        ASSERT_EQ(todas.tamanho(), 1u);
        EXPECT_EQ(todas.texto(0, "In_Operacao"), "0");
        EXPECT_EQ(todas.texto(0, "In_Decla_Excluida"), "0");
        EXPECT_EQ(todas.texto(0, "No_Nome_Empresarial"), "EMPRESA A");
        const auto k = inteiroDe(todas.campo(0, "In_Declaracao"));
        auto conta = [&](const std::string& sql) { return inteiroDe(b.consulta(sql, k).linhas[0][0]); };
        EXPECT_EQ(conta("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? AND Linha_01 = 10000000"), 6);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DIRIGENTES_SOCIOS_TITULAR WHERE In_Declaracao = ?"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM REPRESENTANTE_RESPONSAVEL WHERE In_Declaracao = ?"), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DADOS_SIMPLES WHERE In_Declaracao = ?"), 1);
        // Six 04A rows in the whole table, so no rows are left under a discarded key.
        EXPECT_EQ(b.consulta("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A").linhas[0][0], Valor(int64_t{6}));
        // the change took effect only when it was committed, with its computed rows
        const bool alterada = std::string(etapa) == "confirmada";
        // Paes is "1" only when the hook fired at "confirmada", the last step.
        EXPECT_EQ(todas.texto(0, "In_Paes"), alterada ? "1" : "0");
        // Computed rows are present whichever declaration survived.
        EXPECT_GT(conta("SELECT COUNT(*) FROM TRANSPORTE WHERE In_Declaracao = ? AND In_Ficha = '04A'"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? AND Linha_02 IS NULL"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DADOS_SIMPLES WHERE In_Declaracao = ? AND Linha_01 IS NULL"), 0);
    }
}
