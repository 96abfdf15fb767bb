/*
 * Generates a declaration with every form filled to its widest values and checks each record line
 * against the record length in the dictionary. The parameter sets In_PercentuaisMajorados, which
 * picks form 04's variant: "0" gives A and "1" gives B. Only that variant's dictionary rows are
 * compared.
 */
#include <gtest/gtest.h>

#include "apoio_declaracao.hpp"
#include "decfile/arquivo_declaracao.hpp"
#include "store/banco.hpp"
#include "store/dicionario.hpp"

#include <map>

using namespace velt;
using namespace velt::teste;

// Every record of a declaration filled to the maximum has the length its dictionary row states.
class DeclaracaoMaxima : public ::testing::TestWithParam<const char*> {};

TEST_P(DeclaracaoMaxima, CadaRegistroTemOTamanhoDoDicionario) {
    AmbienteGravacao a;
    DadosDeclaracao dd;
    dd.majorados = GetParam();
    dd.ativosExterior = "1";
    dd.refis = "1";
    auto d = a.insereDeclaracao(dd);
    a.preencheMaxima(d);
    auto g = a.gera(d);
    // On failure, the first text given to the scripted interaction is printed; after success, no
    // message may have been shown.
    ASSERT_TRUE(g) << (a.ui.textos().empty() ? "" : a.ui.textos()[0]);
    EXPECT_TRUE(a.ui.exibidas().empty());

    std::map<std::string, int> tamanho;  // record type ("R05", "R80") -> length of the line without its end
    const char letra = std::string(GetParam()) == "0" ? 'A' : 'B';
    for (const Ficha& f : a.p().dicionario->aFichas())
        if (f.numeroFicha().size() < 3 || f.numeroFicha()[2] == letra)
            tamanho["R" + f.numeroFicha().substr(0, 2)] = static_cast<int>(f.numero(AF_Nu_Tamanho_Registro)) - 2;
    std::map<std::string, int> contagem;
    for (const auto& l : AmbienteGravacao::linhas(g->bytes)) {
        const std::string tipo = l.substr(0, 3);
        // Lines not starting with R, and the REC, R88 and R9x records, are neither counted nor
        // measured.
        if (l[0] != 'R' || tipo == "REC" || tipo == "R88" || l.rfind("R9", 0) == 0) continue;
        ++contagem[tipo];
        ASSERT_EQ(static_cast<int>(l.size()), tamanho.at(tipo)) << l.substr(0, 24);
    }
    // List forms hold 999 rows (the default linhasLista), monthly forms twelve, and every other
    // form one.
    const std::map<std::string, int> esperado{{"R01", 1},  {"R02", 1},   {"R03", 1},  {"R04", 12}, {"R05", 999},
                                              {"R06", 999}, {"R07", 1},  {"R08", 999}, {"R09", 999}, {"R10", 12},
                                              {"R80", 12}};
    EXPECT_EQ(contagem, esperado);
    // the first amount of every monthly record is the widest: fourteen nines
    for (const auto& l : AmbienteGravacao::linhas(g->bytes))
        if (l.rfind("R04", 0) == 0) {
            EXPECT_EQ(l.substr(27, 14), "99999999999999");
        }
}

INSTANTIATE_TEST_SUITE_P(Fichas04, DeclaracaoMaxima, ::testing::Values("0", "1"));
