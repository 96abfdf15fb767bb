/*
 * Tests GravarDeclaracaoKVB, which writes the declaration file to a Unidade and returns how it
 * ended (fim) and where it wrote (arquivo). In the program's folder the file goes to "Declaracoes
 * Gravadas/<name>/<name>.DEC"; on another unit it goes to that unit's root. Each question or
 * notice is logged on a.ui by message code, and a.ui.roteiro scripts the answers in order. The
 * tests cover the file name, questions when the target already holds files, an unreadable or
 * occupied unit, and replacements that fail or are killed part way. DefineGanchoTransicao hooks
 * the named steps of the write.
 */
#include <gtest/gtest.h>

#include "apoio_declaracao.hpp"
#include "decfile/arquivo_declaracao.hpp"
#include "decfile/gravar_kvb.hpp"
#include "base/transicoes.hpp"
#include "store/banco.hpp"

#include <fstream>
#include <system_error>

#include <unistd.h>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// Reads a whole file in binary mode, so contents can be compared byte for byte.
std::string le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(GravarKVB, NomesDoArquivo) {
    AmbienteGravacao a;
    PerfilDeclaracao p;
    p.Nu_CNPJ = "11222333000181";
    p.In_SituacaoDeclaracao = "0";
    p.In_Retificadora = "0";
    p.In_Evento = "0";
    // The name is CNPJ, "TRELMORA", two years, ORIGI or RETIF, SIMPLES and the event's text.
    EXPECT_EQ(NomeArquivoDeclaracao(*a.p().banco, p, "2007", "2008"),
              "11222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL");
    p.In_SituacaoDeclaracao = "1";
    p.In_Retificadora = "1";
    p.In_Evento = "6";
    // Setting the three flags together changes the second year, the ORIGI/RETIF part and the event
    // part (6 gives CISAO-PARCIAL).
    EXPECT_EQ(NomeArquivoDeclaracao(*a.p().banco, p, "2007", "2008"),
              "11222333000181-TRELMORA-2008-2008-RETIF-SIMPLES-CISAO-PARCIAL");
}

TEST(GravarKVB, NaPastaDoProgramaEDeNovo) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    a.insereRepresentante(d);
    const Unidade u = UnidadePrograma(a.p().CaminhoPrograma);
    RotulosDestino rotulos;
    // The callback receives the labels of the target: subfolder and file name.
    auto r = GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u, [&](const RotulosDestino& x) { rotulos = x; });
    const std::string nome = "11222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL";
    const fs::path esperado = a.p().CaminhoPrograma / "Declaracoes Gravadas" / nome / (nome + ".DEC");
    ASSERT_EQ(r.fim, FimGravacao::Gravada);
    EXPECT_EQ(r.arquivo, esperado);
    EXPECT_EQ(rotulos.subpasta, nome + "/");
    EXPECT_EQ(rotulos.arquivo, nome + ".DEC");
    // A first write into an empty target asks nothing and ends with notice 101190.
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{"101190"});
    EXPECT_TRUE(ValidaArquivoDeclaracao(esperado, a.p().AnoExercicio));
    EXPECT_EQ(a.ui.etapas().front(), "Gravando Declaração para Entrega à KVB");
    const std::string primeiro = le(esperado);

    // again: the question 101130; No keeps the file, Yes rewrites it byte for byte
    a.ui.limpa();
    a.ui.roteiro({Resposta::Nao});
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::Desistencia);
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{"101130"});
    a.ui.limpa();
    a.ui.roteiro({Resposta::Sim});
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::Gravada);
    EXPECT_EQ(le(esperado), primeiro);

    // with its receipt beside it: 101170 with the folder, until the files are moved away
    std::ofstream(esperado.parent_path() / (nome + ".REC")) << "recibo";
    a.ui.limpa();
    a.ui.roteiro({Resposta::Cancelar});
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::Desistencia);
    ASSERT_EQ(a.ui.codigos(), std::vector<std::string>{"101170"});
    // The message names the declaration's folder followed by a period.
    EXPECT_NE(a.ui.textos()[0].find(esperado.parent_path().string() + "."), std::string::npos);
    EXPECT_EQ(a.ui.exibidas()[0].botoes, 49);
    fs::remove(esperado.parent_path() / (nome + ".REC"));
    fs::remove(esperado);
    a.ui.limpa();
    // With both files gone the folder is empty, so the write proceeds without a scripted answer.
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::Gravada);

    // the .DEC and something that is not its receipt: 101165 and no write
    std::ofstream(esperado.parent_path() / "OUTRO.TXT") << "x";
    a.ui.limpa();
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::NaoGravada);
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{"101165"});
}

TEST(GravarKVB, OutraUnidade) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    const fs::path raiz = a.pasta.caminho() / "volume";
    // The unit's root does not exist yet, which makes it unreadable for the first probes.
    const Unidade u{"A: volume", raiz, false};

    // drive not readable: 101110, Retry probes again, Cancel stays on the declaration
    a.ui.roteiro({Resposta::Repetir, Resposta::Cancelar});
    // Each probe that fails shows 101110: Repetir leads to a second probe, and Cancelar ends with
    // CanceladaUnidade.
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::CanceladaUnidade);
    EXPECT_EQ(a.ui.codigos(), (std::vector<std::string>{"101110", "101110"}));

    // a volume with other content: 101120; OK probes again (now empty) and writes at the root
    fs::create_directories(raiz);
    std::ofstream(raiz / "foto.jpg") << "x";
    a.ui.limpa();
    bool removido = false;
    a.ui.roteiro({Resposta::Cancelar});
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::Desistencia);
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{"101120"});
    fs::remove(raiz / "foto.jpg");
    removido = true;
    a.ui.limpa();
    // With the root now empty the file is written at the root with no question.
    auto r = GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u);
    ASSERT_EQ(r.fim, FimGravacao::Gravada);
    EXPECT_TRUE(removido);
    EXPECT_EQ(r.arquivo, raiz / "11222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DEC");
    EXPECT_EQ(fs::directory_iterator(raiz)->path(), r.arquivo);  // nothing else left behind
}

TEST(GravarKVB, FalhaNaoDeixaArquivoNemApagaOAnterior) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    const Unidade u = UnidadePrograma(a.p().CaminhoPrograma);
    auto r = GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u);
    ASSERT_EQ(r.fim, FimGravacao::Gravada);
    const std::string antes = le(r.arquivo);
    // The brackets in the street name make generation fail after the overwrite question has been
    // answered.
    a.p().banco->executa("UPDATE DECLARACAO SET No_Logradouro = 'RUA [A]' WHERE In_Declaracao = ?", d);
    a.ui.limpa();
    a.ui.roteiro({Resposta::Sim});
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::NaoGravada);
    // The second message carries no code.
    EXPECT_EQ(a.ui.codigos(), (std::vector<std::string>{"101130", ""}));
    EXPECT_EQ(le(r.arquivo), antes);
    // The folder still holds exactly one entry, the previous file, so the failed run leaves
    // nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(r.arquivo.parent_path()), fs::directory_iterator()), 1);
}

// Writing over an existing file: killed before the new file takes its place, or
// failing on a full disk, the previous file stays whole and the next write goes on.
TEST(GravarKVB, SubstituicaoInterrompidaPreservaOAnterior) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    a.insereRepresentante(d);
    const Unidade u = UnidadePrograma(a.p().CaminhoPrograma);
    auto r = GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u);
    ASSERT_EQ(r.fim, FimGravacao::Gravada);
    const std::string antes = le(r.arquivo);
    a.p().banco->executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'OUTRO NOME' WHERE In_Declaracao = ?", d);

    // killed with the new file complete, before the rename
    EXPECT_EQ(emProcessoFilho([&] {
                  DefineGanchoTransicao([](const std::string& e) {
                      if (e == "arquivo completo") _exit(9);
                  });
                  a.ui.roteiro({Resposta::Sim});
                  GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u);
              }),
              9);
    // Killed before the rename, the run leaves the previous declaration unchanged.
    EXPECT_EQ(le(r.arquivo), antes);

    // disk full while writing: 990061, Cancel; the previous file is intact, no temporary left
    DefineGanchoTransicao([](const std::string& e) {
        // Throwing ENOSPC inside the write step yields 990061; the scripted Cancelar ends the run
        // as NaoGravada.
        if (e == "arquivo gravando") throw std::system_error(ENOSPC, std::generic_category());
    });
    a.ui.limpa();
    a.ui.roteiro({Resposta::Sim, Resposta::Cancelar});
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::NaoGravada);
    // Clears the hook so later writes run normally.
    DefineGanchoTransicao({});
    EXPECT_EQ(a.ui.codigos(), (std::vector<std::string>{"101130", "990061"}));
    EXPECT_EQ(le(r.arquivo), antes);

    // the killed run's temporary file does not block the next write
    std::ofstream(fs::path(r.arquivo.string() + ".tmp")) << "sobra";
    a.ui.limpa();
    a.ui.roteiro({Resposta::Sim});
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::Gravada);
    EXPECT_EQ(a.ui.codigos(), (std::vector<std::string>{"101130", "101190"}));
    EXPECT_NE(le(r.arquivo), antes);
    EXPECT_TRUE(ValidaArquivoDeclaracao(r.arquivo, a.p().AnoExercicio));
    // After the write only the .DEC remains, so the stale temporary is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(r.arquivo.parent_path()), fs::directory_iterator()), 1);

    // with only the temporary file left, the folder counts as empty: no 101170
    fs::rename(r.arquivo, fs::path(r.arquivo.string() + ".tmp"));
    a.ui.limpa();
    // A folder holding only the temporary file asks nothing and ends with 101190.
    EXPECT_EQ(GravarDeclaracaoKVB(a.p(), a.ui, d, a.fichas(d), u).fim, FimGravacao::Gravada);
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{"101190"});
}
