// The driver: a clean declaration, counts, phases and progress, reruns and the
// blocking rule of the write dialog.
#include "declaracao_teste.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "store/estado_verificacao.hpp"
#include "verify/verificacao_gravacao.hpp"

#include <gtest/gtest.h>

namespace velt::teste {

// A declaration with no edits must give no items: verifica returns the number of items it wrote,
// so 0 here, and it must leave the in-progress flag off when it ends.
TEST(VerificaDeclaracao, DeclaracaoLimpaNaoTemPendencias) {
    DeclaracaoTeste d;
    ChamadorTeste janela;
    EXPECT_EQ(d.verifica(&janela), 0);
    // Each message shown and each item written becomes its own failure carrying its text, so a
    // broken run names what it found instead of giving a bare count.
    for (const auto& m : d.ui().textos()) ADD_FAILURE() << m;
    for (const auto& i : d.itens()) ADD_FAILURE() << i.codigo << " " << i.ficha << " " << i.texto;
    EXPECT_EQ(d.programa().verificacao.TotalErros, 0);
    EXPECT_EQ(d.programa().verificacao.TotalAvisos, 0);
    EXPECT_FALSE(d.programa().verificacao.VerificacaoEmCurso);
}



TEST(VerificaDeclaracao, FasesEProgresso) {
    DeclaracaoTeste d;
    // a flag seen from the window while the run goes on
    struct Janela : ChamadorTeste {
        Programa* p = nullptr;
        bool emCurso = true;
        // The flag is ANDed at every progress report, so a single report made while
        // VerificacaoEmCurso is off leaves it false for the rest of the run.
        void ProEscala(int v) override {
            emCurso = emCurso && p->verificacao.VerificacaoEmCurso;
            ChamadorTeste::ProEscala(v);
        }
    } janela;
    janela.p = &d.programa();
    d.verifica(&janela);
    EXPECT_TRUE(janela.emCurso);
    EXPECT_FALSE(d.programa().verificacao.VerificacaoEmCurso);
    // eight forms: 10 per entry, then 100; the rules from 0 to 90 and 100
    EXPECT_EQ(janela.escalas, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 100, 0, 90, 100}));
    EXPECT_EQ(janela.fases, (std::vector<std::string>{FaseVerificacao}));

    // With gerar set, the calculation phase runs before the verification phase, as the expected
    // phase list shows.
    ChamadorTeste gerar;
    gerar.gerar = true;
    // These two flags bring two more forms into the list (see
    // FichaForaDaDeclaracaoNaoEVerificada). Ten forms at 10 per entry reach 100 on the last entry,
    // and the closing 100 follows it: 0, 10, …, 100, 100.
    d.sql({"UPDATE DECLARACAO SET In_Refis='1', In_AtivosExterior='1'"});
    d.verifica(&gerar);
    EXPECT_EQ(gerar.fases, (std::vector<std::string>{FaseCalculos, FaseVerificacao}));
    EXPECT_EQ(gerar.escalas, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 0, 90, 100}));
}

TEST(VerificaDeclaracao, SemLinhaDaDeclaracao) {
    DeclaracaoTeste d;
    // This first run writes items, so the empty table after the failing run shows that the table
    // was cleared before the missing declaration row was found.
    d.sql({"UPDATE DECLARACAO SET Nu_CNPJ='1'"});
    d.verifica();
    ASSERT_FALSE(d.itens().empty());
    // Key 99 has no DECLARACAO row, so verifica returns -1 instead of a count.
    d.programa().DeclaracaoAberta.In_Declaracao = 99;
    EXPECT_EQ(d.verifica(), -1);
    EXPECT_TRUE(d.itens().empty());  // the table was emptied first
    EXPECT_FALSE(d.programa().verificacao.VerificacaoEmCurso);
}

TEST(VerificaDeclaracao, ContagensOrdemERepeticao) {
    DeclaracaoTeste d;
    d.sql({"UPDATE DECLARACAO SET No_Nome_Empresarial='AB', Da_PeriodoInicial='0102'",
           "UPDATE APURACAO_SIMPLES_04A SET Linha_05=300000 WHERE In_Mes=2",
           "INSERT INTO COMPENSACOES (In_Declaracao, N, In_Mes, Va_Compensado_Debito, In_Tipo_Processo, Nu_Processo) "
           "VALUES (1, 1, '02', 100000, '1', '')",  // 10,00
           "UPDATE REPRESENTANTE_RESPONSAVEL SET Nu_CPF_Responsavel=''"});
    const int total = d.verifica();
    const auto primeira = d.itens();
    // The return value is the count of items in the table.
    ASSERT_EQ(total, static_cast<int>(primeira.size()));
    int erros = 0, avisos = 0;
    // Class "2" counts as an error and every other class counts as a warning, matching how
    // TotalErros and TotalAvisos are split.
    for (const auto& i : primeira) (i.classe == "2" ? erros : avisos)++;
    EXPECT_EQ(d.programa().verificacao.TotalErros, erros);
    EXPECT_EQ(d.programa().verificacao.TotalAvisos, avisos);
    EXPECT_GT(erros, 0);
    EXPECT_GT(avisos, 0);
    // form, then column (none first), line and code
    std::vector<std::string> ordem;
    for (const auto& i : primeira) ordem.push_back(i.ficha + "/" + i.codigo);
    EXPECT_EQ(ordem, (std::vector<std::string>{"01/000060", "02/000170", "03/000480", "04A/000660", "04A/001010",
                                               "08/001350", "08/001420"}));

    // A second run over the same data gives the same total, codes and sequences, so a rerun
    // replaces the previous items and does not add to them.
    EXPECT_EQ(d.verifica(), total);
    const auto segunda = d.itens();
    ASSERT_EQ(segunda.size(), primeira.size());
    for (size_t k = 0; k < segunda.size(); ++k) {
        EXPECT_EQ(segunda[k].codigo, primeira[k].codigo);
        EXPECT_EQ(segunda[k].sequencia, primeira[k].sequencia);
    }
}

// A table read by several groups in one run (the partners: their rules and the
// fields' entry rules) is read again by the next run: an edit in between is seen.
TEST(VerificaDeclaracao, EdicaoEntreDuasVerificacoesEVista) {
    DeclaracaoTeste d;
    // A CPF and a name with '*' set off 000490 and 170125.
    d.sql({"UPDATE DIRIGENTES_SOCIOS_TITULAR SET Nu_CPF='11144477736', No_PF='ANA * SILVA'"});
    d.verifica();
    EXPECT_TRUE(d.tem("000490"));
    EXPECT_TRUE(d.tem("170125"));
    // Fixing both fields clears both codes.
    d.banco().executa("UPDATE DIRIGENTES_SOCIOS_TITULAR SET Nu_CPF='11144477735', No_PF='ANA SILVA'");
    d.verifica();
    EXPECT_FALSE(d.tem("000490"));
    EXPECT_FALSE(d.tem("170125"));
    // Bringing back only the '*' name brings back 170125 alone. So 000490 follows the CPF, 170125
    // follows the name, and each run reads the partners' table again.
    d.banco().executa("UPDATE DIRIGENTES_SOCIOS_TITULAR SET No_PF='ANA * SILVA'");
    d.verifica();
    EXPECT_FALSE(d.tem("000490"));
    EXPECT_TRUE(d.tem("170125"));
}

TEST(VerificaDeclaracao, FichaForaDaDeclaracaoNaoEVerificada) {
    DeclaracaoTeste d;
    d.sql({"INSERT INTO PJ_BENS_EXTERIOR (In_Declaracao, Nu_Ordem, Co_Tipo_Bem) VALUES (1, 1, '9999')",
           "INSERT INTO PJ_INFORMACOES_REFIS (In_Declaracao, In_Ficha, In_Mes, In_Coluna) VALUES (1, '10', 1, 1)"});
    // These rows sit in tables of forms the declaration does not list, so no rule reads them.
    EXPECT_EQ(d.verifica(), 0);
    // Turning the flags on adds the forms, and the same rows now give their codes.
    d.sql({"UPDATE DECLARACAO SET In_AtivosExterior='1', In_Refis='1'"});
    d.verifica();
    EXPECT_TRUE(d.tem("001175"));
    EXPECT_TRUE(d.tem("001470"));
    // the row asks for 04B while the form list holds 04A: no Simples group runs
    d.restaura();
    d.sql({"UPDATE APURACAO_SIMPLES_04A SET Linha_19=1, Linha_20=2 WHERE In_Mes=1"});
    d.banco().executa("UPDATE DECLARACAO SET In_PercentuaisMajorados='1'");
    d.verifica();
    EXPECT_FALSE(d.tem("000990"));
}

TEST(VerificaDeclaracao, ErroDoBancoVaiParaODialogoDeErro) {
    DeclaracaoTeste d;
    d.sql({"UPDATE DECLARACAO SET No_Nome_Empresarial='AB'"});
    d.verifica();
    // Renaming a column of the items table makes the next run's write fail.
    d.banco().executa("ALTER TABLE ERRO_PENDENCIA RENAME COLUMN CO_SEQUENCIA TO CO_SEQ");
    d.ui().limpa();
    EXPECT_EQ(d.verifica(), -1);
    // The database error reaches the user as exactly one dialog with the error buttons.
    ASSERT_EQ(d.ui().exibidas().size(), 1u);
    EXPECT_EQ(d.ui().exibidas()[0].botoes, Botoes::OkErro);
    EXPECT_FALSE(d.programa().verificacao.VerificacaoEmCurso);
    // the run was undone: the items of the previous run are still there
    EXPECT_EQ(d.banco().consulta("SELECT * FROM ERRO_PENDENCIA").tamanho(), 1u);
}

TEST(VerificaParaGravacao, ContagensParaORegraDeBloqueio) {
    DeclaracaoTeste d;
    d.sql({"UPDATE DECLARACAO SET No_Nome_Empresarial='AB', Da_PeriodoInicial='0102'"});
    d.ui().limpa();
    // Here 1 is the key of the test declaration; the call with 42 below uses a key with no
    // declaration and gets -1 items.
    const auto r = VerificaParaGravacao(d.programa(), d.ui(), 1);
    EXPECT_EQ(r.itens, 2);
    EXPECT_EQ(r.erros, 1);
    EXPECT_EQ(r.avisos, 1);
    // the calculation phase comes first on the write dialog
    ASSERT_FALSE(d.ui().etapas().empty());
    EXPECT_EQ(d.ui().etapas().front(), FaseCalculos);
    EXPECT_EQ(d.ui().etapas().back(), FaseVerificacao);
    // One error is enough to block writing.
    EXPECT_FALSE(RegraBloqueio(r).gravar);

    // With the name fixed, what remains still lets the file be written, while pendencias still
    // reports pending items.
    d.sql({"UPDATE DECLARACAO SET No_Nome_Empresarial='EMPRESA'"});
    const auto avisos = VerificaParaGravacao(d.programa(), d.ui(), 1);
    EXPECT_TRUE(RegraBloqueio(avisos).gravar);
    EXPECT_TRUE(RegraBloqueio(avisos).pendencias);
    EXPECT_EQ(VerificaParaGravacao(d.programa(), d.ui(), 42).itens, -1);
}

}  // namespace velt::teste
