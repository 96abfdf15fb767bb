#include "import/arquivos_origem.hpp"

#include <gtest/gtest.h>

using namespace velt;

TEST(ArquivosOrigem, RegrasDoNome) {
    const std::pair<const char*, bool> casos[] = {
        {"TRELMORA2008.TXT", true}, {"trelmora2008.txt", true}, {"TRELMORA2007.TXT", false},
        {"declaracao.kvf", true},   {"11222333000181", true},   {"11222333000183", false},
        {"1122233300018", false},   {"1122233300018A", false},  {"TRELMORA2008.TX", false},
    };
    for (const auto& [nome, listado] : casos) EXPECT_EQ(NomeArquivoImportavel(nome, "2008"), listado) << nome;
}
