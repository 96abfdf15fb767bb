// The drive window's rules: the drive chosen at first, the certificate box and
// the removable-drive road of the receipt.
#include <gtest/gtest.h>

#include "apoio_recibo.hpp"
#include "decfile/unidade_recibo.hpp"

#include <fstream>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

// UnidadeInicial returns an index into the list, or -1 for an empty one. A's folder does not exist
// yet, so with the program drive present it is passed over (1). Alone it is still chosen (0). With
// B readable, B is chosen (1), and once A's folder exists A is chosen (0).
TEST(UnidadeRecibo, UnidadeInicialECertificacao) {
    PastaTemporaria pasta(false);
    const fs::path a = pasta.caminho() / "a", b = pasta.caminho() / "b";
    fs::create_directories(b);
    // The third field marks the program's own drive; A and B are the removable ones.
    const Unidade ua{"A:", a, false}, ub{"B:", b, false}, programa{"/", pasta.caminho(), true};
    EXPECT_EQ(UnidadeInicial({ua, programa}), 1);
    EXPECT_EQ(UnidadeInicial({ua}), 0);
    EXPECT_EQ(UnidadeInicial({ua, ub, programa}), 1);  // two removable drives: the first that can be read
    fs::create_directories(a);
    EXPECT_EQ(UnidadeInicial({ua, ub, programa}), 0);
    EXPECT_EQ(UnidadeInicial({}), -1);
    // The certificate box is on only in the transmission mode on a drive that is not the
    // program's.
    EXPECT_TRUE(CertificacaoNaUnidade(ModoListaGravadas::Transmissao, ua));
    EXPECT_FALSE(CertificacaoNaUnidade(ModoListaGravadas::Transmissao, programa));
    EXPECT_FALSE(CertificacaoNaUnidade(ModoListaGravadas::Recibo, ua));
}

TEST(UnidadeRecibo, ProgramaListadoSoComAPastaDeDeclaracoesGravadas) {
    PastaTemporaria pasta(false);
    // Counts the listed drives that have the programa flag.
    auto programa = [&] {
        int n = 0;
        for (const auto& u : UnidadesDoRecibo(pasta.caminho())) n += u.programa;
        return n;
    };
    EXPECT_EQ(programa(), 0);
    fs::create_directories(pasta.caminho() / kPastaDeclaracoesGravadas);
    // The program's folder is offered only once the folder of written declarations exists under
    // it.
    EXPECT_EQ(programa(), 1);
}

TEST(UnidadeRecibo, ReciboNaRaizDaUnidade) {
    AmbienteGravacao a;
    const fs::path dec = GravaDeclaracaoExemplo(a);
    const fs::path volume = a.pasta.caminho() / "volume";
    fs::create_directories(volume);
    // An empty volume, then one whose only .dec is not a declaration, both give SemDeclaracao,
    // although that file is still found first. A real declaration without its receipt gives
    // SemRecibo; adding the receipt file gives Ler.
    EXPECT_EQ(ConfereUnidadeRecibo(volume, a.p().AnoExercicio), ReciboNaUnidade::SemDeclaracao);
    std::ofstream(volume / "ZZ.dec") << "não é declaração";
    EXPECT_EQ(PrimeiraDeclaracaoDaUnidade(volume), volume / "ZZ.dec");
    EXPECT_EQ(ConfereUnidadeRecibo(volume, a.p().AnoExercicio), ReciboNaUnidade::SemDeclaracao);
    fs::copy_file(dec, volume / dec.filename());
    EXPECT_EQ(PrimeiraDeclaracaoDaUnidade(volume), volume / dec.filename());
    EXPECT_EQ(ConfereUnidadeRecibo(volume, a.p().AnoExercicio), ReciboNaUnidade::SemRecibo);
    GravaArquivoRecibo(CaminhoRecibo(volume / dec.filename()), ReciboAutentico(dec));
    EXPECT_EQ(ConfereUnidadeRecibo(volume, a.p().AnoExercicio), ReciboNaUnidade::Ler);
}
