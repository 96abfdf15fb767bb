// Confirmation of a new declaration: comparison classes, creation with its
// rows, the summary choices, what a copy keeps and drops, and "A&lterar".
#include "apoio_ciclo.hpp"

#include "lifecycle/comparacao.hpp"
#include "lifecycle/copia_declaracao.hpp"
#include "lifecycle/criacao.hpp"
#include "store/perfil.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {
// Counts the monthly 04A rows of one declaration. With the period mask "111111000000" seen in the
// first test, a declaration has six such rows.
const char* const kMeses04A = "SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ?";

// Some data in every form table of a declaration.
void preencheDados(Banco& b, std::int64_t k) {
    // The value is read back in later tests as Linha_01 = 10000000, and 77 as 770000, so
    // Moeda::deInteiro stores the integer times 10000. The UPDATE sets every monthly row of the
    // key, so a copy that keeps the data shows six matching rows.
    b.executa("UPDATE APURACAO_SIMPLES_04A SET Linha_01 = ? WHERE In_Declaracao = ?", Moeda::deInteiro(1000), k);
    b.executa("UPDATE DADOS_SIMPLES SET Linha_01 = ? WHERE In_Declaracao = ?", Moeda::deInteiro(77), k);
    // Each insert writes one row numbered 1. A copy that keeps the table shows a count of exactly
    // one under the new key, and a copy that drops it shows zero.
    b.executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF) VALUES (?, 1, '11144477735', 'SOCIO')", k);
    b.executa("INSERT INTO COMPENSACOES (In_Declaracao, N, In_Mes, Va_Compensado_Debito) VALUES (?, 1, '02', ?)", k, Moeda::deInteiro(10));
    b.executa("INSERT INTO EXIGIBILIDADE_SUSPENSA (In_Declaracao, N, In_Mes, Va_Suspenso_Debito) VALUES (?, 1, '03', ?)", k, Moeda::deInteiro(5));
    // The asset row is kept only while the new profile still has AtivosExterior checked.
    // AlterarSubstituiComOsDados checks both outcomes.
    b.executa("INSERT INTO PJ_BENS_EXTERIOR (In_Declaracao, Nu_Ordem, Co_Tipo_Bem, Co_PAIS) VALUES (?, 1, '01', '023')", k);
    // The company name lives on the DECLARACAO row itself, so finding it under a new key shows
    // that the registration data were carried over.
    b.executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'EMPRESA A', Co_UF_Logradouro = 'df' WHERE In_Declaracao = ?", k);
    // UPDATE rather than INSERT, because creation already writes one REPRESENTANTE_RESPONSAVEL row
    // for the declaration (counted as 1 in the first test).
    b.executa("UPDATE REPRESENTANTE_RESPONSAVEL SET No_Representante = 'FULANO' WHERE In_Declaracao = ?", k);
}
}  // namespace

// With nothing stored for the CNPJ the comparison is class 0, and the declaration is created at
// once. The checks cover the period mask, an all-zero receipt of the rectified declaration,
// operation 0, and the rows made for each month.
TEST(Confirmacao, Classe0CriaComLinhasDoPeriodo) {
    ProgramaCiclo t;
    // The lambda runs after preenche, so these boxes are added to an already complete profile. The
    // state agreement starts in March ("03").
    const auto k = criaDeclaracao(*t.p, kCnpjA, [](FormularioNova& f) {
        f.MarcaCaixa(Caixa::IPI, true);
        f.MarcaCaixa(Caixa::ICMS, true);
        f.MarcaCaixa(Caixa::ConvenioEstado, true);
        f.DefineMesConvenio(true, "03");
    });
    ASSERT_NE(k, 0);
    EXPECT_EQ(t.p->DeclaracaoAberta.In_Declaracao, k);
    // One character per month, January first. The six '1's match the six monthly 04A rows counted
    // below.
    EXPECT_EQ(t.campo(k, "In_MesesPeriodo"), "111111000000");
    EXPECT_EQ(t.campo(k, "Nu_ReciboRetificadora"), "000000000000");
    EXPECT_EQ(t.campo(k, "In_Operacao"), "0");
    EXPECT_EQ(t.conta(kMeses04A, k), 6);
    // Creation writes a single DADOS_SIMPLES row, for quarter 4.
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM DADOS_SIMPLES WHERE In_Declaracao = ? AND In_Trimestre = 4", k), 1);
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM REPRESENTANTE_RESPONSAVEL WHERE In_Declaracao = ?", k), 1);
    auto r = t.banco().consulta(
        "SELECT In_Mes, In_IPI, In_ICMS, In_ISS, In_Ficha FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? ORDER BY In_Mes", k);
    ASSERT_EQ(r.tamanho(), 6u);
    // Rows are ordered by In_Mes, so index 0 is January, 1 February, 2 March and 5 June.
    EXPECT_EQ(r.texto(0, "In_IPI"), "1");
    // the flags a fresh row leaves empty are saved unchecked by the recalculation after the creation
    EXPECT_EQ(r.texto(1, "In_ICMS"), "0");  // February: before the agreement
    // March is the first month of the state agreement, so ICMS is checked from row 2 on.
    EXPECT_EQ(r.texto(2, "In_ICMS"), "1");
    // ISS was never checked, so June is saved as "0".
    EXPECT_EQ(r.texto(5, "In_ISS"), "0");
    // Each monthly row carries the name of its form.
    EXPECT_EQ(r.texto(0, "In_Ficha"), "04A");
}

// IndicadoresNovaLinha gives the ICMS and ISS flags of a fresh monthly row, with an empty optional
// for null; value_or("") turns null into "" for the comparison. By the table, a flag appears only
// from an agreement's first month on. When both taxes are checked, the earlier start (municipal 03
// against state 05) sets both flags in March, and neither in February.
TEST(Confirmacao, IndicadoresDasLinhasMensais) {
    struct Caso {
        const char *icms, *iss, *convE, *mesE, *convM, *mesM;
        int mes;
        const char *esperaIcms, *esperaIss;
    } casos[] = {
        {"1", "0", "0", "00", "0", "00", 5, "", ""},   // ICMS without agreement: null
        {"1", "0", "1", "04", "0", "00", 3, "", ""},
        {"1", "0", "1", "04", "0", "00", 4, "1", ""},
        {"0", "1", "0", "00", "1", "02", 2, "", "1"},
        {"1", "1", "1", "05", "1", "03", 3, "1", "1"},  // both: the earlier month rules
        {"1", "1", "1", "05", "1", "03", 2, "", ""},
        {"1", "1", "0", "00", "1", "03", 3, "1", "1"},
        {"1", "1", "0", "00", "0", "00", 6, "", ""},
    };
    for (const auto& c : casos) {
        PerfilDeclaracao p;
        p.In_ICMS = c.icms;
        p.In_ISS = c.iss;
        p.In_ConvenioEstado = c.convE;
        p.Da_MesInicioConvenioEstado = c.mesE;
        p.In_ConvenioMunicipio = c.convM;
        p.Da_MesInicioConvenioMunicipio = c.mesM;
        auto f = IndicadoresNovaLinha(p, c.mes);
        // The streamed inputs name the failing case in the message.
        EXPECT_EQ(f.icms.value_or(""), c.esperaIcms) << c.icms << c.iss << c.convE << c.mesE << c.convM << c.mesM << c.mes;
        EXPECT_EQ(f.iss.value_or(""), c.esperaIss);
        // No case sets an IPI input, and ipi stays empty in each of them.
        EXPECT_FALSE(f.ipi);
    }
}

// PesquisaDeclaracao compares a filled form with the stored declaration of kCnpjA and returns a
// class number. The lambda clears and rebuilds the form each time, so one case cannot leak into
// the next.
TEST(Confirmacao, ClassesDaComparacao) {
    ProgramaCiclo t;
    const auto k = criaDeclaracao(*t.p, kCnpjA);
    // Drops the profile that criaDeclaracao left open, so the first case sees no open declaration.
    LimpaPerfil(t.p->DeclaracaoAberta);
    auto classe = [&](const std::function<void(FormularioNova&)>& ajusta, bool abertaA = false) {
        LimpaPerfil(t.p->DeclaracaoAberta);
        // With abertaA the stored declaration is also the open one. Each expected class then drops
        // by two: 8→6, 9→7, 4→2, 5→3.
        if (abertaA) CarregaPerfil(t.p->DeclaracaoAberta, t.banco(), k);
        FormularioNova f(*t.p);
        preenche(f, kCnpjA);
        if (ajusta) ajusta(f);
        // The record's period is worked out before the search, which reads f.r.
        Atualiza_Periodo(f.r);
        return PesquisaDeclaracao(t.banco(), f.r, t.p->DeclaracaoAberta).classe;
    };
    // The form repeats the stored profile exactly, giving 8; changing Paes alone gives 9.
    EXPECT_EQ(classe({}), 8);
    EXPECT_EQ(classe({}, true), 6);
    EXPECT_EQ(classe([](FormularioNova& f) { f.MarcaCaixa(Caixa::Paes, true); }), 9);
    EXPECT_EQ(classe([](FormularioNova& f) { f.MarcaCaixa(Caixa::Paes, true); }, true), 7);
    // the revenue criterion is changed through Nova as any other part of the profile
    EXPECT_EQ(classe([](FormularioNova& f) { f.DefineCriterio("2"); }), 9);
    // Makes the form a rectifying declaration. reciboValido appends the first pair of check digits
    // that TestaRecibo accepts for the ten digits.
    auto retif = [](FormularioNova& f) {
        f.MarcaCaixa(Caixa::Retificadora, true);
        f.SaiRecibo(reciboValido("1234567890"));
    };
    EXPECT_EQ(classe(retif), 4);  // only the other type: retificadora alone does not change the profile
    EXPECT_EQ(classe(retif, true), 2);
    EXPECT_EQ(classe([&](FormularioNova& f) { retif(f); f.DefineEnquadramento("2"); }), 5);
    EXPECT_EQ(classe([&](FormularioNova& f) { retif(f); f.DefineEnquadramento("2"); }, true), 3);
    // the exclusion date alone is no profile change
    t.banco().executa("UPDATE DECLARACAO SET Da_ExclusaoSimples = '    ' WHERE In_Declaracao = ?", k);
    EXPECT_EQ(classe({}), 8);
    // only a declaration of the other situation
    t.banco().executa("UPDATE DECLARACAO SET In_SituacaoDeclaracao = '1' WHERE In_Declaracao = ?", k);
    // The stored declaration now has situation '1', and the same profile gives class 1.
    EXPECT_EQ(classe({}), 1);
    FormularioNova f(*t.p);
    preenche(f, kCnpjB);
    // A CNPJ with nothing stored gives class 0, the class criaDeclaracao relies on.
    EXPECT_EQ(PesquisaDeclaracao(t.banco(), f.r, t.p->DeclaracaoAberta).classe, 0);
}

// For an identical profile, ConfirmaNova shows message 020160 with the formatted CNPJ and
// "Original". Cancelar leaves the form open; Ok opens the stored declaration without creating
// another.
TEST(Confirmacao, PerfilIdenticoOfereceAbrir) {
    ProgramaCiclo t;
    const auto k = criaDeclaracao(*t.p, kCnpjA);
    LimpaPerfil(t.p->DeclaracaoAberta);
    FormularioNova f(*t.p);
    preenche(f, kCnpjA);
    // Clears earlier messages, so codigos() holds only this confirmation's message.
    t.ui.limpa();
    t.ui.roteiro({Resposta::Cancelar});
    // No summary callback: this path asks through the scripted dialog, not through the summary.
    auto r = ConfirmaNova(f, f.programa().DeclaracaoAberta, {});
    EXPECT_EQ(r.desfecho, DesfechoNova::Permanece);
    EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{"020160"});
    EXPECT_NE(t.ui.textos()[0].find("11.222.333/0001-81"), std::string::npos);
    EXPECT_NE(t.ui.textos()[0].find("Original"), std::string::npos);
    t.ui.roteiro({Resposta::Ok});
    r = ConfirmaNova(f, f.programa().DeclaracaoAberta, {});
    EXPECT_EQ(r.desfecho, DesfechoNova::Aberta);
    EXPECT_EQ(t.p->DeclaracaoAberta.In_Declaracao, k);
    // Opening adds nothing: still one declaration.
    EXPECT_EQ(t.banco().ContaDeclaracoes(), 1);
}

// Class 7 with "A&lterar" creates a new key, deletes the old declaration, and copies the data the
// profile change does not drop.
TEST(Confirmacao, AlterarSubstituiComOsDados) {
    ProgramaCiclo t;
    const auto k = criaDeclaracao(*t.p, kCnpjA, [](FormularioNova& f) { f.MarcaCaixa(Caixa::AtivosExterior, true); });
    // Data are written after creation, so the replacement has something to carry over.
    preencheDados(t.banco(), k);

    // only Paes changes: every form's data stay
    FormularioNova f(*t.p);
    preenche(f, kCnpjA);
    // AtivosExterior stays checked so the asset row survives; only Paes differs from the stored
    // profile.
    f.MarcaCaixa(Caixa::AtivosExterior, true);
    f.MarcaCaixa(Caixa::Paes, true);
    DadosResumo visto;
    // The callback keeps the DadosResumo to check the button text and both summaries.
    auto r = ConfirmaNova(f, f.programa().DeclaracaoAberta, [&](const DadosResumo& d) {
        visto = d;
        return EscolhaResumo::Acao;
    });
    EXPECT_EQ(r.classe, 7);
    EXPECT_EQ(visto.botaoAcao, "A&lterar");
    EXPECT_NE(visto.resumoNova.find("Optante pelo Paes: SIM"), std::string::npos);
    EXPECT_NE(visto.resumoExistente.find("Optante pelo Paes: NÃO"), std::string::npos);
    ASSERT_EQ(r.desfecho, DesfechoNova::Criada);
    const auto n = r.declaracao;
    EXPECT_NE(n, k);
    // campo returns "<sem linha>" because the old key no longer has a DECLARACAO row.
    EXPECT_EQ(t.campo(k, "In_Declaracao"), "<sem linha>");
    EXPECT_EQ(t.campo(n, "In_Operacao"), "0");
    EXPECT_EQ(t.campo(n, "In_Decla_Excluida"), "0");
    EXPECT_EQ(t.campo(n, "No_Nome_Empresarial"), "EMPRESA A");
    // The 1000 written earlier, stored as 10000000, is found in all six monthly rows of the new
    // key.
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? AND Linha_01 = 10000000", n), 6);
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM DADOS_SIMPLES WHERE In_Declaracao = ? AND Linha_01 = 770000", n), 1);
    for (const char* tab : {"DIRIGENTES_SOCIOS_TITULAR", "COMPENSACOES", "EXIGIBILIDADE_SUSPENSA", "PJ_BENS_EXTERIOR"})
        EXPECT_EQ(t.conta(std::string("SELECT COUNT(*) FROM ") + tab + " WHERE In_Declaracao = ?", n), 1) << tab;
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM REPRESENTANTE_RESPONSAVEL WHERE In_Declaracao = ? AND No_Representante = 'FULANO'", n), 1);
    // The declaration was replaced, not added to: still one.
    EXPECT_EQ(t.banco().ContaDeclaracoes(), 1);

    // ICMS and no assets abroad: monthly, compensation, suspended-debt and asset rows stay behind
    FormularioNova g(*t.p);
    // Second change, made from declaration n: Paes stays, ICMS is now checked, and AtivosExterior
    // is left unchecked.
    preenche(g, kCnpjA);
    g.MarcaCaixa(Caixa::Paes, true);
    g.MarcaCaixa(Caixa::ICMS, true);
    r = ConfirmaNova(g, g.programa().DeclaracaoAberta, [](const DadosResumo&) { return EscolhaResumo::Acao; });
    ASSERT_EQ(r.desfecho, DesfechoNova::Criada);
    const auto m = r.declaracao;
    // Six 04A rows exist under m, but none has the copied value, so they are new rows.
    EXPECT_EQ(t.conta(kMeses04A, m), 6);  // fresh rows
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? AND Linha_01 = 10000000", m), 0);
    for (const char* tab : {"COMPENSACOES", "EXIGIBILIDADE_SUSPENSA", "PJ_BENS_EXTERIOR"})
        EXPECT_EQ(t.conta(std::string("SELECT COUNT(*) FROM ") + tab + " WHERE In_Declaracao = ?", m), 0) << tab;
    // Partners and the DADOS_SIMPLES value are still carried by this change.
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM DIRIGENTES_SOCIOS_TITULAR WHERE In_Declaracao = ?", m), 1);
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM DADOS_SIMPLES WHERE In_Declaracao = ? AND Linha_01 = 770000", m), 1);
    EXPECT_EQ(t.banco().ContaDeclaracoes(), 1);
}

// Rectifying plus a profile change, with the original open, gives class 3. "&Incluir" adds a
// second declaration and leaves the original untouched.
TEST(Confirmacao, IncluirOutroTipoPreservaAExistente) {
    ProgramaCiclo t;
    const auto k = criaDeclaracao(*t.p, kCnpjA);
    preencheDados(t.banco(), k);
    FormularioNova f(*t.p);
    preenche(f, kCnpjA);
    f.MarcaCaixa(Caixa::Retificadora, true);
    f.SaiRecibo(reciboValido("1234567890"));
    f.MarcaCaixa(Caixa::IPI, true);  // a profile change that leaves the monthly data behind
    auto r = ConfirmaNova(f, f.programa().DeclaracaoAberta, [](const DadosResumo& d) {
        EXPECT_EQ(d.botaoAcao, "&Incluir");
        return EscolhaResumo::Acao;
    });
    EXPECT_EQ(r.classe, 3);
    ASSERT_EQ(r.desfecho, DesfechoNova::Criada);
    // The original stays and a new one is added: two declarations.
    EXPECT_EQ(t.banco().ContaDeclaracoes(), 2);
    EXPECT_EQ(t.campo(r.declaracao, "In_Retificadora"), "1");
    EXPECT_EQ(t.campo(r.declaracao, "No_Nome_Empresarial"), "EMPRESA A");
    // The IPI change leaves the monthly values behind in the new declaration.
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? AND Linha_01 = 10000000", r.declaracao), 0);
    // the original keeps all of its data
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? AND Linha_01 = 10000000", k), 6);
    EXPECT_EQ(t.conta("SELECT COUNT(*) FROM COMPENSACOES WHERE In_Declaracao = ?", k), 1);

    // "&Abrir" of class 5 opens the existing one; "&Cancelar" stays
    FormularioNova g(*t.p);
    preenche(g, kCnpjA);
    g.MarcaCaixa(Caixa::Retificadora, true);
    g.SaiRecibo(reciboValido("1234567890"));
    LimpaPerfil(t.p->DeclaracaoAberta);
    // Cancelar in the summary leaves the form open and creates nothing.
    EXPECT_EQ(ConfirmaNova(g, g.programa().DeclaracaoAberta, [](const DadosResumo&) { return EscolhaResumo::Cancelar; }).desfecho,
              DesfechoNova::Permanece);
}

// Perfil40 packs a RegistroNova into 40 characters. DescartesEntrePerfis compares two such texts
// and reports which groups a copy drops: monthly data, assets or Refis data. Each case changes a
// single field of the base profile.
TEST(Confirmacao, PerfisDeCopia) {
    // positions of the 40-character texts that leave data behind
    RegistroNova a;
    a.Da_PeriodoInicial = "0101";
    // The base profile has only its start date set.
    const std::string base = Perfil40(a);
    ASSERT_EQ(base.size(), 40u);
    struct Caso {
        std::function<void(RegistroNova&)> muda;
        bool mensais, bens, refis;
    } casos[] = {
        {[](RegistroNova& r) { r.In_Paes = "1"; }, false, false, false},
        {[](RegistroNova& r) { r.Da_PeriodoFinal = "3103"; }, false, false, false},
        {[](RegistroNova& r) { r.In_Retificadora = "1"; }, false, false, false},
        {[](RegistroNova& r) { r.Da_PeriodoInicial = "0102"; }, true, false, false},
        {[](RegistroNova& r) { r.Da_ExclusaoSimples = "0104"; }, true, false, false},
        {[](RegistroNova& r) { r.In_LimiteConvenioMunicipio = "1"; }, true, false, false},
        {[](RegistroNova& r) { r.In_Enquadramento = "2"; }, true, false, false},
        {[](RegistroNova& r) { r.In_AtivosExterior = "1"; }, false, true, false},
        {[](RegistroNova& r) { r.In_Refis = "1"; }, false, false, true},
    };
    // Paes, end date and rectifying drop nothing. Start date, exclusion date, municipal limit and
    // enquadramento drop the monthly data. Assets abroad drop the assets, and Refis drops the
    // Refis data.
    for (size_t i = 0; i < std::size(casos); ++i) {
        // A copy of a, so each case starts again from the base profile.
        RegistroNova b = a;
        casos[i].muda(b);
        Descartes d = DescartesEntrePerfis(base, Perfil40(b));
        EXPECT_EQ(d.mensais, casos[i].mensais) << i;
        EXPECT_EQ(d.bens, casos[i].bens) << i;
        EXPECT_EQ(d.refis, casos[i].refis) << i;
    }
}
