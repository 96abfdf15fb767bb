// The choices of the declaration print dialog: folders offered, chosen, and the buttons.
#include "print/selecao_impressao.hpp"

#include "apoio_declaracao.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

namespace velt::teste {
namespace {

TEST(SelecaoImpressao, PastasNaOrdemSemLinhasRepetidasEEscolhaNaOrdemDasPastas) {
    AmbienteGravacao a;
    const auto decl = static_cast<std::int32_t>(a.insereDeclaracao());  // no assets abroad, no Refis
    Banco& b = *a.p().banco;
    // Folder names in grid order.
    auto nomes = [](const std::vector<PastaImpressao>& v) {
        std::vector<std::string> r;
        for (const auto& p : v) r.push_back(p.pasta);
        return r;
    };
    const std::vector<std::string> tres = {"Cadastro", "Simples", "Informações"};
    // The grid is built from the key alone, without loading the declaration into the profile.
    EXPECT_EQ(nomes(MontaGridPastas(a.p(), decl)), tres);
    EXPECT_EQ(a.p().DeclaracaoAberta.In_Declaracao, 0);  // the open declaration is left alone
    // chosen backwards, printed in folder order
    EXPECT_EQ(Verifica_Selecao(b, decl, {"Informações", "Cadastro"}),
              (std::vector<std::string>{"Cadastro", "Informações"}));
    // Unmarking keeps the rows and clears In_Selec. Rebuilding the grid adds no duplicate rows, so
    // the table still has three.
    DesmarcaPastas(b, decl);
    EXPECT_EQ(nomes(MontaGridPastas(a.p(), decl)), tres);
    EXPECT_EQ(b.consulta("SELECT * FROM TabImpress").tamanho(), 3u);
    EXPECT_TRUE(b.consulta("SELECT * FROM TabImpress WHERE In_Selec <> 0").vazio());
    // LimpaTabImpress removes every row.
    LimpaTabImpress(b);
    EXPECT_TRUE(b.consulta("SELECT * FROM TabImpress").vazio());
}

// With one declaration both OK and complete printing are available. Two declarations keep complete
// printing checked but disabled, and none disables OK. In folder mode an unchecked "completa"
// enables the folders, and OK needs at least one folder chosen. okPadrao follows okHabilitado in
// every case.
TEST(SelecaoImpressao, EstadoDosBotoes) {
    struct Caso {
        const char* nome;
        EstadoSelecaoImpressao e;
        bool ok, completaHabilitada, completa, pastas;
    } casos[] = {
        {"uma declaração", EstadoPorDeclaracoes(1), true, true, true, false},
        {"duas declarações", EstadoPorDeclaracoes(2), true, false, true, false},
        {"nenhuma", EstadoPorDeclaracoes(0), false, false, true, false},
        {"desmarcada sem pasta", EstadoPorPastas(1, 0, false), false, true, false, true},
        {"desmarcada com pasta", EstadoPorPastas(1, 2, false), true, true, false, true},
        {"completa", EstadoPorPastas(1, 0, true), true, true, true, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.e.okHabilitado, c.ok) << c.nome;
        EXPECT_EQ(c.e.okPadrao, c.ok) << c.nome;
        EXPECT_EQ(c.e.completaHabilitada, c.completaHabilitada) << c.nome;
        EXPECT_EQ(c.e.completaMarcada, c.completa) << c.nome;
        EXPECT_EQ(c.e.pastasHabilitadas, c.pastas) << c.nome;
    }
}

}  // namespace
}  // namespace velt::teste
