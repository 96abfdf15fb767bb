// Round trip: a complete declaration copied, restored into an empty program
// folder and copied again.
#include "apoio_copia.hpp"

#include "backup/grava_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/recupera_copia.hpp"
#include "decfile/contexto_gravacao.hpp"
#include "decfile/geracao_arquivo.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// Builds the declaration file of `chave` the way delivery does and returns its lines without the
// header; a failed build is reported and yields an empty list.
std::vector<std::string> linhasDec(Programa& p, Interacao& ui, std::int64_t chave) {
    ContextoGravacao ctx(*p.banco, *p.dicionario, ui);
    ctx.declaracao = chave;
    ctx.AnoCalendario = p.AnoCalendario;
    ctx.AnoExercicio = p.AnoExercicio;
    EXPECT_TRUE(CarregaContextoGravacao(ctx));
    ctx.fichas = ListaFichasGravacao(ctx.perfil, *p.dicionario);
    const auto arq = GeraArquivoDeclaracao(ctx, "11222333");
    EXPECT_TRUE(arq.has_value());
    auto l = linhasDe(arq ? arq->bytes : std::string());
    if (!l.empty()) l.erase(l.begin());  // the header holds the run's control values
    return l;
}

TEST(IdaEVoltaCopia, CopiaRecuperadaECopiadaDeNovoEIgual) {
    Instalacao a;
    const std::int64_t chave = declaracaoCompleta(*a.p, a.ui);
    const auto decOriginal = linhasDec(*a.p, a.ui, chave);
    const auto r1 = GravaCopias(*a.p, a.ui, {a.pasta.caminho() / "copias", "C:", {}}, {chave});
    ASSERT_EQ(r1.feitas, 1);
    const std::string copia1 = leBytes(r1.arquivos[0]);
    EXPECT_EQ(r1.arquivos[0].parent_path().filename(), "11222333");

    // Every table has rows in the copy.
    std::set<std::string> tabelas;
    // Each line starts with its two-character table code.
    for (const auto& l : linhasDe(copia1)) tabelas.insert(l.substr(0, 2));
    // Every table code from 00 to 11 and 99 appears, because declaracaoCompleta filled each table
    // the fixture leaves empty.
    for (const char* n : {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "99"})
        EXPECT_TRUE(tabelas.count(n)) << "tabela " << n;

    // A second installation in its own folder, with no declarations, restores from the first one's
    // copies.
    Instalacao b;
    const auto copias = ListaCopias(*b.p->banco, *b.p->mensagens, a.pasta.caminho() / "copias");
    ASSERT_EQ(copias.size(), 1u);
    b.ui.limpa();
    const auto r2 = RecuperaCopias(*b.p, b.ui, copias);
    ASSERT_EQ(r2.feitas, 1);
    // One message with an empty code: the success message.
    EXPECT_EQ(b.ui.codigos(), std::vector<std::string>({""}));  // only the success message
    EXPECT_EQ(b.ui.textos().back(), "Declaração recuperada com sucesso.");
    const auto nova = b.p->banco->consulta("SELECT In_Declaracao, In_Operacao, In_Decla_Excluida FROM DECLARACAO");
    ASSERT_EQ(nova.tamanho(), 1u);
    EXPECT_EQ(nova.texto(0, "In_Operacao"), "0");
    EXPECT_EQ(nova.texto(0, "In_Decla_Excluida"), "0");
    // The restored key can differ from the original, which is why the comparison uses
    // retratoDeclaracao.
    const std::int64_t chaveNova = inteiroDe(nova.campo(0, "In_Declaracao"));

    EXPECT_EQ(retratoDeclaracao(*a.p, chave), retratoDeclaracao(*b.p, chaveNova));
    const auto r3 = GravaCopias(*b.p, b.ui, {b.pasta.caminho() / "copias", "C:", {}}, {chaveNova});
    ASSERT_EQ(r3.feitas, 1);
    // Copying the restored declaration gives the same bytes under the same name, so nothing was
    // lost or changed on the way back.
    EXPECT_EQ(leBytes(r3.arquivos[0]), copia1);
    EXPECT_EQ(r3.arquivos[0].filename(), r1.arquivos[0].filename());
    EXPECT_EQ(linhasDec(*b.p, b.ui, chaveNova), decOriginal);
}

}  // namespace
