/*
 * Tests which files count as importable for the year "2008". NomeArquivoImportavel is checked
 * against single names, and ArquivosImportaveis against a real temporary folder. That folder holds
 * a subfolder, a plain document and files with listed names, and the test expects its exact list
 * with other .txt names flagged foraDoPadrao.
 */
#include "import/arquivos_origem.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace velt;

TEST(ArquivosOrigem, RegrasDoNome) {
    const std::pair<const char*, bool> casos[] = {
        {"TRELMORA2008.TXT", true}, {"trelmora2008.txt", true}, {"TRELMORA2007.TXT", false},
        {"declaracao.kvf", true},   {"11222333000181", true},   {"11222333000183", false},
        {"1122233300018", false},   {"1122233300018A", false},  {"TRELMORA2008.TX", false},
    };
    for (const auto& [nome, listado] : casos) EXPECT_EQ(NomeArquivoImportavel(nome, "2008"), listado) << nome;
}

TEST(ArquivosOrigem, OutrosTxtMarcados) {
    const auto pasta = std::filesystem::temp_directory_path() / ("velt_origem_" + std::to_string(::getpid()));
    // The process id keeps concurrent runs apart, and the subfolder named sub.txt checks that
    // directories are not listed even with a .txt name.
    std::filesystem::create_directories(pasta / "sub.txt");
    for (const char* n : {"TRELMORA2008.TXT", "empresa.TxT", "notas.doc", "11222333000181"})
        std::ofstream(pasta / n) << "x";
    const auto lista = ArquivosImportaveis(pasta, "2008");
    // The folder is removed before any expectation runs, so a failure leaves nothing behind.
    std::filesystem::remove_all(pasta);
    std::vector<std::pair<std::string, bool>> achados;
    for (const auto& a : lista) achados.emplace_back(a.nome, a.foraDoPadrao);
    EXPECT_EQ(achados, (std::vector<std::pair<std::string, bool>>{
                           {"11222333000181", false}, {"TRELMORA2008.TXT", false}, {"empresa.TxT", true}}));
}
