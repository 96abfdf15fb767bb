// Writing and listing backup copies: names, replacement, cancel, disk full and
// the check that keeps changed files out of the list.
#include "apoio_copia.hpp"

#include "backup/grava_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/verifica_copia.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// Its first eight digits, 11222333, name the company folder of the copies.
constexpr const char* kCnpj = "11222333000181";

std::vector<fs::path> arquivosEm(const fs::path& pasta) {
    std::vector<fs::path> r;
    std::error_code ec;
    // Errors end the walk instead of throwing, so a missing folder gives an empty list.
    for (fs::recursive_directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec))
        if (it->is_regular_file()) r.push_back(it->path());
    // Sorted, so the tests can index the files by name order.
    std::sort(r.begin(), r.end());
    return r;
}

struct GravacaoCopia : ::testing::Test {
    Instalacao i;
    fs::path destino = i.pasta.caminho() / "destino";
    DestinoCopia d{destino, "C:", {}};
    // Clears what the interaction recorded and scripts its answers, so codigos() and textos() hold
    // this run only.
    std::int64_t grava(std::vector<std::int64_t> chaves, std::initializer_list<int> respostas = {}) {
        i.ui.limpa();
        i.ui.roteiro(respostas);
        return GravaCopias(*i.p, i.ui, d, chaves).feitas;
    }
};

TEST_F(GravacaoCopia, NomeEPastaDaEmpresaParaCadaDeclaracaoDaMesmaEmpresa) {
    const auto original = declaracaoSimples(*i.p, kCnpj);
    const auto retificadora = declaracaoSimples(*i.p, kCnpj, "1");
    const auto extincao = declaracaoSimples(*i.p, kCnpj, "0", "1");
    EXPECT_EQ(grava({original, retificadora, extincao}), 3);
    EXPECT_EQ(i.ui.textos().back(),
              "Declarações gravadas com sucesso.\n\nPasta: " + (destino / "11222333").string());
    const auto arquivos = arquivosEm(destino);
    ASSERT_EQ(arquivos.size(), 3u);
    for (const auto& a : arquivos) EXPECT_EQ(a.parent_path(), destino / "11222333");
    // Name order puts "2007" before "2008" and ORIGI before RETIF; only the prefix of the event
    // declaration's name is checked.
    EXPECT_EQ(arquivos[0].filename(), std::string(kCnpj) + "-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DBK");
    EXPECT_EQ(arquivos[1].filename(), std::string(kCnpj) + "-TRELMORA-2008-2007-RETIF-SIMPLES-NORMAL.DBK");
    EXPECT_TRUE(arquivos[2].filename().string().starts_with(std::string(kCnpj) + "-TRELMORA-2008-2008-ORIGI-SIMPLES-"));
    // The header, the DECLARACAO line and the trailer are there without other rows.
    const auto l = linhasDe(leBytes(arquivos[0]));
    // declaracaoSimples writes only the DECLARACAO row, so there are exactly three lines.
    ASSERT_EQ(l.size(), 3u);
    // The first 29 characters are the fixed prefix and the version; the rest is the run's control
    // value.
    EXPECT_EQ(l[0].substr(0, 29), "00VELT2008COPSEG01VELT2008100");
    EXPECT_EQ(l[1].substr(0, 2), "01");
    EXPECT_EQ(l[2], "99VELT2008COPSEG01");
    EXPECT_EQ(leBytes(arquivos[0]).substr(leBytes(arquivos[0]).size() - 3), "\x1a\r\n");
}

TEST_F(GravacaoCopia, CopiaExistenteSubstituidaSobSeuNomeAnterior) {
    const auto chave = declaracaoSimples(*i.p, kCnpj);
    const auto outra = declaracaoSimples(*i.p, "99888777000166");
    ASSERT_EQ(grava({chave}), 1);
    const fs::path primeira = arquivosEm(destino).at(0);
    const fs::path anterior = primeira.parent_path() / "COPIA-ANTERIOR.DBK";
    // Under a name outside the pattern, the copy is still found as the same declaration's existing
    // copy.
    fs::rename(primeira, anterior);
    const std::string antes = leBytes(anterior);
    // A changed name makes a replacement visible in the file's bytes.
    i.p->banco->executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'NOME NOVO' WHERE In_Declaracao = ?", chave);

    struct Caso {
        int resposta;
        int feitas;
        bool substituida;
        size_t arquivosDaOutra;  // the next declaration of the run
    };
    // Nao skips only this declaration and the next one is still written; Cancelar stops the run
    // with nothing written; Sim replaces the copy and writes both.
    for (const Caso c : {Caso{Resposta::Nao, 1, false, 1}, Caso{Resposta::Cancelar, 0, false, 0},
                         Caso{Resposta::Sim, 2, true, 1}}) {
        SCOPED_TRACE(c.resposta);
        // The other company's folder is emptied so each case counts its own file.
        fs::remove_all(destino / "99888777");
        EXPECT_EQ(grava({chave, outra}, {c.resposta}), c.feitas);
        const auto codigos = i.ui.codigos();
        // Only the first declaration has an existing copy, so question 101220 comes once per run.
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), "101220"), 1);
        // A replacement keeps the renamed file's name and never adds the standard one.
        EXPECT_EQ(arquivosEm(destino / "11222333"), std::vector<fs::path>{anterior});
        EXPECT_EQ(leBytes(anterior) != antes, c.substituida);
        EXPECT_EQ(arquivosEm(destino / "99888777").size(), c.arquivosDaOutra);
    }
    // After the last case (Sim) the old name holds the new content.
    EXPECT_NE(leBytes(anterior).find("NOME NOVO"), std::string::npos);
}

TEST_F(GravacaoCopia, CanceladaEntreTabelasNadaGrava) {
    const auto chave = declaracaoSimples(*i.p, kCnpj);
    i.ui.cancelarApos(2);
    EXPECT_EQ(grava({chave}), 0);
    // The cancel message is the only text, and no file is left, not even a partial one.
    EXPECT_EQ(i.ui.textos(), std::vector<std::string>{"Gravação da cópia de segurança atual cancelada."});
    EXPECT_TRUE(arquivosEm(destino).empty());
}

TEST_F(GravacaoCopia, VerificacaoDeEspacoContaACopiaSubstituida) {
    const auto chave = declaracaoSimples(*i.p, kCnpj);
    const auto nova = declaracaoSimples(*i.p, "99888777000166");
    ASSERT_EQ(grava({chave}), 1);
    const fs::path copia = arquivosEm(destino).at(0);
    i.p->banco->executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'NOME NOVO'");
    // Replacing a copy frees its size: it fits without free space.
    d.espacoLivre = [](const fs::path&) -> std::uintmax_t { return 0; };
    EXPECT_EQ(grava({chave}, {Resposta::Sim}), 1);
    EXPECT_NE(leBytes(copia).find("NOME NOVO"), std::string::npos);
    // A new company folder needs the copy's length and 512 bytes more.
    d.espacoLivre = [&](const fs::path&) -> std::uintmax_t { return leBytes(copia).size() + 511; };
    EXPECT_EQ(grava({nova}, {Resposta::Nao}), 0);
    EXPECT_EQ(i.ui.codigos(), std::vector<std::string>{"101230"});
    EXPECT_NE(i.ui.textos()[0].find("unidade C:"), std::string::npos);
    EXPECT_EQ(arquivosEm(destino), std::vector<fs::path>{copia});
    // Exactly length + 512 is enough.
    d.espacoLivre = [&](const fs::path&) -> std::uintmax_t { return leBytes(copia).size() + 512; };
    EXPECT_EQ(grava({nova}), 1);
}

// A real disk full: the write runs in a child under a file-size limit.
TEST_F(GravacaoCopia, DiscoCheioNaGravacaoNaoDeixaArquivoParcial) {
    // The complete declaration makes the copy big enough that half its size cuts the write
    // partway.
    const auto chave = declaracaoCompleta(*i.p, i.ui);
    ASSERT_EQ(grava({chave}), 1);
    const fs::path copia = arquivosEm(destino).at(0);
    const std::string antes = leBytes(copia);
    i.p->banco->executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'NOME NOVO'");
    // The file-size limit and the ignored signal apply only in the child, and the child's result
    // comes back through its exit code.
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{static_cast<rlim_t>(antes.size() / 2), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &lim);
        i.ui.limpa();
        // The first Sim answers the replacement question (101220); the failed write must then
        // bring 101230 as the second code.
        i.ui.roteiro({Resposta::Sim, Resposta::Sim});
        const auto r = GravaCopias(*i.p, i.ui, d, {chave});
        const auto c = i.ui.codigos();
        // _exit leaves out the test framework's teardown and the destructors in the child.
        _exit(r.feitas == 0 && c.size() == 2 && c[1] == "101230" ? 0 : 1);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "message 101230 and no copy expected";
    // The parent sees only the old copy with its old bytes, so the failed replacement left neither
    // a temporary file nor a cut copy.
    EXPECT_EQ(arquivosEm(destino), std::vector<fs::path>{copia});  // no temporary file left
    EXPECT_EQ(leBytes(copia), antes);
}

TEST_F(GravacaoCopia, SoCopiasIntegrasSaoListadas) {
    // A name with an accented letter checks that the listed name comes back as it was written.
    const auto chave = declaracaoSimples(*i.p, kCnpj, "0", "0", "EMPRESA ÁGUA LTDA");
    ASSERT_EQ(grava({chave}), 1);
    const fs::path copia = arquivosEm(destino).at(0);
    const std::string bom = leBytes(copia);
    const auto linhas = linhasDe(bom);
    ASSERT_TRUE(CopiaIntegra(bom));
    // The unchanged lines resealed pass too, so reassina rebuilds a valid copy.
    ASSERT_TRUE(CopiaIntegra(reassina(linhas)));

    struct Caso {
        const char* nome;
        std::string bytes;
        fs::path arquivo;
        bool listada;
    };
    std::string umCaracter = bom;
    // One character changed without resealing.
    umCaracter[bom.find("EMPRESA") + 1] = 'N';
    std::string cabecalho41 = bom;
    // A space inserted at offset 40 makes the header 41 characters.
    cabecalho41.insert(40, " ");
    std::string semFim = bom.substr(0, bom.find("99VELT"));
    std::string controleInvalido = bom;
    // Offset 29 is where the 11-character control value starts.
    controleInvalido.replace(29, 11, "12a        ");
    const Caso casos[] = {
        {"intacta", bom, copia, true},
        {"um caractere mudado", umCaracter, copia, false},
        {"cabeçalho de 41", cabecalho41, copia, false},
        {"sem trailer", semFim, copia, false},
        {"controle não numérico", controleInvalido, copia, false},
        {"nome fora do padrão", bom, copia.parent_path() / "COPIA.DBK", false},
        {"pasta que não é de empresa", bom, destino / "1122233" / copia.filename(), false},
        {"extensão em minúsculas", bom, copia.parent_path() / (copia.stem().string() + ".dbk"), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty destination, so the list can hold only its own file.
        fs::remove_all(destino);
        fs::create_directories(c.arquivo.parent_path());
        gravaBytes(c.arquivo, c.bytes);
        const auto lista = ListaCopias(*i.p->banco, *i.p->mensagens, destino);
        ASSERT_EQ(lista.size(), c.listada ? 1u : 0u);
        if (c.listada) {
            EXPECT_EQ(lista[0].cnpj, kCnpj);
            EXPECT_EQ(lista[0].nome, "EMPRESA ÁGUA LTDA");
            EXPECT_EQ(lista[0].versao, "VELT2008100");
            EXPECT_EQ(lista[0].retificadora, "0");
        }
    }
}

}  // namespace
