/*
 * Drives ConfirmaGravacao through whole confirmations on fresh declarations. A supplied
 * Verificador replaces the program's check. comItem runs VerificacaoDisponivel and then records
 * one item of a chosen class, so each test controls whether writing is blocked, allowed with a
 * notice, or free. prepara must run before the state is read, and grava both writes the current
 * declaration and moves on to the next. The last test then lists the written folders.
 */
#include <gtest/gtest.h>

#include "apoio_declaracao.hpp"
#include "decfile/confirma_gravacao.hpp"
#include "decfile/declaracoes_gravadas.hpp"
#include "store/banco.hpp"

#include <fstream>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// A verification that records one item of the given class for the declaration `alvo`.
Verificador comItem(std::int64_t alvo, std::string classe) {
    // ContaPendencias runs after the insert, so the added row is included in the count the
    // confirmation receives.
    return [alvo, classe](Programa& p, Interacao& ui, std::int64_t d) {
        VerificacaoDisponivel(p, ui, d);
        // Only the target declaration gets the row; the first case passes 0 instead of the
        // declaration key.
        if (d == alvo)
            p.banco->executa("INSERT INTO ERRO_PENDENCIA (Nu_Mensagem, In_Mensagem, No_Ficha) VALUES ('000010', ?, '01')",
                             classe);
        return ContaPendencias(p);
    };
}

}  // namespace

TEST(ConfirmaGravacao, RegraDeBloqueio) {
    struct Caso {
        std::string classe;
        bool gravar, pendencias, unidade;
        std::string inicioMensagem;
    };
    // An empty class records nothing, and the confirmation asks for a drive letter. Class "2"
    // blocks writing and skips the drive choice, while class "4" allows writing with a
    // pending-items notice.
    for (const Caso& c : std::vector<Caso>{
             {"", true, false, true, "Selecione a letra"},
             {"2", false, true, false, "A declaração examinada apresenta erros"},
             {"4", true, true, true, "A declaração examinada apresenta pendências que não impedem"}}) {
        // Each case gets its own folder and database.
        AmbienteGravacao a;
        auto d = a.insereDeclaracao();
        ConfirmaGravacao cg(a.p(), a.ui, {d}, comItem(c.classe.empty() ? 0 : d, c.classe));
        cg.prepara();
        EXPECT_EQ(cg.estado().gravar, c.gravar) << c.classe;
        EXPECT_EQ(cg.estado().pendencias, c.pendencias) << c.classe;
        EXPECT_EQ(cg.estado().unidade, c.unidade) << c.classe;
        EXPECT_EQ(cg.estado().mensagem.rfind(c.inicioMensagem, 0), 0u) << cg.estado().mensagem;
        EXPECT_EQ(cg.identidade().cnpj, "11.222.333/0001-81");
        EXPECT_EQ(cg.identidade().tipo, "Original");
        EXPECT_EQ(cg.rotulos().arquivo, "11222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DEC");
        const auto r = cg.grava(UnidadePrograma(a.p().CaminhoPrograma));
        EXPECT_EQ(r.fim == FimGravacao::Gravada, c.gravar) << c.classe;
    }
}

TEST(ConfirmaGravacao, ErrosDaVerificacaoImpedemAGravacao) {
    AmbienteGravacao a;
    DadosDeclaracao dd;
    dd.cnpj = "11222333000180";  // wrong check digits
    auto d = a.insereDeclaracao(dd);
    ConfirmaGravacao cg(a.p(), a.ui, {d});
    cg.prepara();
    EXPECT_GT(cg.verificacao().erros, 0);
    EXPECT_FALSE(cg.estado().gravar);
    EXPECT_TRUE(cg.estado().pendencias);
    // With errors found, grava ends NaoGravada and no declaration folder is created.
    EXPECT_EQ(cg.grava(UnidadePrograma(a.p().CaminhoPrograma)).fim, FimGravacao::NaoGravada);
    EXPECT_FALSE(fs::exists(a.p().CaminhoPrograma / "Declaracoes Gravadas" /
                            "11222333000180-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL"));
}

TEST(ConfirmaGravacao, TresDeclaracoesPuladasEmOrdemELista) {
    AmbienteGravacao a;
    std::vector<std::int64_t> ds;
    for (const char* cnpj : {"11222333000181", "11444777000161", "19131243000197"}) {
        DadosDeclaracao dd;
        dd.cnpj = cnpj;
        ds.push_back(a.insereDeclaracao(dd));
    }
    ConfirmaGravacao cg(a.p(), a.ui, ds, VerificacaoDisponivel);
    EXPECT_TRUE(cg.varias());
    cg.prepara();
    EXPECT_EQ(cg.atual(), ds[0]);
    // pula leaves the first declaration unwritten and moves on. Each grava writes the current
    // declaration and advances, so after two writes all three are done.
    cg.pula();
    EXPECT_EQ(cg.atual(), ds[1]);
    EXPECT_EQ(cg.identidade().cnpj, "11.444.777/0001-61");
    const Unidade u = UnidadePrograma(a.p().CaminhoPrograma);
    EXPECT_EQ(cg.grava(u).fim, FimGravacao::Gravada);
    EXPECT_EQ(cg.atual(), ds[2]);
    EXPECT_EQ(cg.grava(u).fim, FimGravacao::Gravada);
    EXPECT_TRUE(cg.concluida());

    // the list of written declarations: two rows; an empty declaration folder is removed
    const fs::path gravadas = a.p().CaminhoPrograma / "Declaracoes Gravadas";
    const fs::path vazia = gravadas / "11222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL";
    // The skipped declaration's folder is created empty by hand; listing removes it and returns
    // only the two written declarations.
    fs::create_directories(vazia);
    auto lista = ListaDeclaracoesGravadas(gravadas, a.p().AnoExercicio);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_FALSE(fs::exists(vazia));
    EXPECT_EQ(lista[0].cnpj, "11444777000161");
    EXPECT_EQ(lista[0].nome, "EMPRESA EXEMPLO LTDA");
    EXPECT_EQ(lista[0].situacao, "0");
    EXPECT_FALSE(lista[0].temRecibo);
    // a receipt beside the first file puts it after the other ("Não" before "Sim")
    fs::path rec = lista[0].caminho;
    // Any file with the .REC extension beside the declaration counts as its receipt.
    std::ofstream(rec.replace_extension(".REC")) << "x";
    lista = ListaDeclaracoesGravadas(gravadas, a.p().AnoExercicio);
    EXPECT_EQ(lista[1].cnpj, "11444777000161");
    EXPECT_TRUE(lista[1].temRecibo);
    // The identification is a header line and a data line joined by a newline. The CNPJ is shown
    // with dots, slash and hyphen.
    EXPECT_EQ(IdentificacaoTransmissao(lista[1]),
              "CNPJ" + std::string(27, ' ') + "Nome Empresarial\n11.444.777/0001-61   EMPRESA EXEMPLO LTDA");
}
