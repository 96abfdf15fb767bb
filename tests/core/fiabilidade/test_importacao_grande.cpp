// Very large and hostile import files end in bounded time and memory; one that
// is cancelled leaves the database file byte for byte as it was, one that is
// refused leaves every table as it was once its error rows are cleared.
// The time and the peak memory are printed, not asserted
// (scripts/importacao_grande.sh measures the command line).
#include "apoio_fiabilidade.hpp"

#include "../import/apoio_importacao.hpp"
#include "apoio_copia.hpp"
#include "import/relatorio_erros.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <sys/resource.h>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// The fixture's header and single records, then its multi-row and monthly
// records and the skipped R80 and R88 (lengthened to 500 characters) over and
// over up to `registros` records, and its trailer, whose record count (26) lies.
// 20 000 records make about 5 MB.
std::vector<std::string> linhasGrandes(int registros) {
    const auto c = linhasCompletas();
    std::vector<std::string> l(c.begin(), c.begin() + 10);
    const std::vector<std::string> ciclo = {c[10], c[11], c[12], c[13], c[15], c[16], c[17],
                                            c[23] + std::string(500 - c[23].size(), 'X'),
                                            c[24] + std::string(500 - c[24].size(), 'X')};
    for (size_t i = 0; static_cast<int>(l.size()) < registros - 1; ++i) l.push_back(ciclo[i % ciclo.size()]);
    l.push_back(c[25]);
    return l;
}

long picoMemoriaKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Caso {
    const char* nome;
    std::function<std::string()> arquivo;
    bool cancela;
    bool mudaBanco;  // false: the database file must stay byte for byte the same
};

TEST(ImportacaoGrande, TerminaELimitadaEAsRecusadasNaoMudamOBanco) {
    const auto grande = [](std::function<void(std::vector<std::string>&)> muda) {
        return [muda] {
            auto l = linhasGrandes(20000);
            if (muda) muda(l);
            return juntaLinhas(l);
        };
    };
    const Caso casos[] = {
        {"20 000 registros", grande({}), false, true},
        {"20 000 registros, R01 recusado",
         grande([](auto& l) { troca(l[1], 9, "00000000000000"); }), false, false},
        {"20 000 registros, cancelada", grande({}), true, false},
        {"linha de 3 MB", grande([](auto& l) { l[12] += std::string(3 << 20, 'X'); }), false, true},
        {"linha de 3 MB sem fim de linha",
         [] { return juntaLinhas({linhasCompletas()[0]}) + "R01" + std::string(3 << 20, '9'); }, false, false},
        {"só fins de linha CR",
         grande([](auto& l) { for (auto& x : l) x += '\r'; }), false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Instalacao i;
        const fs::path arquivo = i.pasta.caminho() / "TRELMORA2008.TXT";
        std::string bytes = c.arquivo();
        if (std::string(c.nome) == "só fins de linha CR") {
            std::string cr;
            for (char ch : bytes)
                if (ch != '\n') cr += ch;
            bytes = cr;
        }
        gravaBytes(arquivo, bytes);
        const std::string antes = leBytes(i.pasta.caminho() / "VELT2008.mdb");
        const std::string retrato = retratoBanco(*i.p);
        if (c.cancela) i.ui.cancelarApos(2000);
        i.ui.respostaPadrao(Resposta::Sim);
        const auto inicio = std::chrono::steady_clock::now();
        const auto r = LerDisquete(*i.p, i.ui, arquivo);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
        EXPECT_EQ(r.cancelada, c.cancela);
        if (!c.mudaBanco) {
            EXPECT_FALSE(r.importada);
            LimpaErrosImportacao(*i.p->banco);  // as the error window does when it closes
            // cancelled: not a byte written; refused: the error rows came and went, every table as it was
            if (c.cancela)
                EXPECT_TRUE(leBytes(i.pasta.caminho() / "VELT2008.mdb") == antes) << "o banco mudou";
            else
                EXPECT_TRUE(retratoBanco(*i.p) == retrato) << "o banco mudou";
        }
        auto integridade = i.p->banco->prepara("PRAGMA integrity_check");
        integridade.executeStep();
        EXPECT_EQ(integridade.getColumn(0).getString(), "ok");
        std::cout << "IMPORTACAO " << c.nome << ": " << bytes.size() << " bytes, "
                  << (r.importada ? "importada" : r.cancelada ? "cancelada" : "recusada") << ", " << r.erros
                  << " erros, " << ms.count() << " ms, pico de memória do processo " << picoMemoriaKb() / 1024
                  << " MB\n";
    }
}

}  // namespace
