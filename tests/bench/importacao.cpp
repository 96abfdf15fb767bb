// Import of the maximal declaration (999 records in each list form, twelve
// months) against the floor: the same rows inserted with plain prepared
// statements in one transaction.
#include "apoio_testes.hpp"

#include "import/leitura.hpp"
#include "store/banco.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace velt;
using namespace velt::teste;

namespace {

// Reads the import tests' fixture and splits it into lines at each CRLF. "a\r\nb" gives {"a",
// "b"}, and "a\r\n" gives only {"a"}, because the loop stops once i reaches the end. The process
// exits with status 1 if the file cannot be opened.
std::vector<std::string> linhasBase() {
    // The fixture of the import tests, in the source tree whatever the working folder.
    const auto caminho = std::filesystem::path(VELT_FONTE_DIR) / "tests/core/import/arquivos/completa.txt";
    std::ifstream f(caminho, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "fixture ausente: %s\n", caminho.c_str());
        std::exit(1);
    }
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string s = ss.str();
    std::vector<std::string> v;
    for (size_t i = 0; i < s.size();) {
        const size_t j = s.find("\r\n", i);
        // When no CRLF remains, j is npos and substr takes the rest of the text.
        v.push_back(s.substr(i, j - i));
        if (j == std::string::npos) break;
        i = j + 2;
    }
    return v;
}

// pos is 1-based, and t overwrites exactly t.size() characters of l: troca(r, 4, "07") writes
// columns 4 and 5.
void troca(std::string& l, size_t pos, const std::string& t) { l.replace(pos - 1, t.size(), t); }
std::string num(int n, int largura) {
    char b[32];
    // The width is a minimum: the number is zero-padded on the left but never cut.
    std::snprintf(b, sizeof b, "%0*d", largura, n);
    return b;
}

// Makes an 11-digit CPF from 100000000 + n and two mod-11 check digits. Each pass weights the
// digits from d.size() + 1 down to 2; a remainder below 2 gives 0, and any other gives 11 minus
// it. For n = 1 the base is 100000001: 1·10 + 1·2 = 12, 12 % 11 = 1, so 0. Then 1·11 + 1·3 = 14,
// 14 % 11 = 3, so 8, giving 10000000108.
std::string cpf(int n) {
    std::string d = num(100000000 + n, 9);
    for (int k = 0; k < 2; ++k) {
        int soma = 0;
        for (size_t i = 0; i < d.size(); ++i) soma += (d[i] - '0') * static_cast<int>(d.size() + 1 - i);
        const int r = soma % 11;
        d += static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
    }
    return d;
}

// Fixture indices: 0 header, 1 R01, 2 R02, 3 R03, 4 R04, 10 R05, 12 R06, 14 R07,
// 15 R08, 16 R09, 17 R10, 23 R80, 24 R88, 25 T9.
std::string arquivoMaximo() {
    const auto b = linhasBase();
    // The header and the first three records are copied once, and R01 is then changed in place.
    std::vector<std::string> l{b[0], b[1], b[2], b[3]};
    troca(l[1], 46, "3112");   // the whole year...
    troca(l[1], 53, "10106");  // ...excluded from Simples on 01/06
    for (int m = 1; m <= 12; ++m) {
        std::string r = b[4];
        // Writes the month number into columns 4 and 5 of each R04 copy.
        troca(r, 4, num(m, 2));
        l.push_back(r);
    }
    for (int i = 1; i <= 999; ++i) {
        std::string r = b[10];
        // Writes a 3-digit order number, 001 to 999, into columns 6 to 8.
        troca(r, 6, num(i, 3));
        l.push_back(r);
    }
    for (int i = 1; i <= 999; ++i) {
        std::string r = b[12];
        troca(r, 6, num(i, 3));
        // Each R06 gets its own CPF at column 25, so no two of the 999 rows share one.
        troca(r, 25, cpf(i));
        l.push_back(r);
    }
    l.push_back(b[14]);
    for (int idx : {15, 16})
        for (int i = 1; i <= 999; ++i) {
            std::string r = b[static_cast<size_t>(idx)];
            // The month field advances every 84 rows: i = 1 to 84 gives 01, i = 85 gives 02, and i
            // = 999 gives 1 + 998/84 = 12. The twelfth month gets 999 − 11·84 = 75 rows.
            troca(r, 4, num(1 + (i - 1) / 84, 2));
            troca(r, 6, num(i, 3));
            l.push_back(r);
        }
    for (int m = 1; m <= 12; ++m) {
        std::string r = b[17];
        troca(r, 4, num(m, 2));
        l.push_back(r);
    }
    l.push_back(b[24]);
    l.push_back(b[25]);
    std::string s;
    // Each line ends in CRLF, the same separator linhasBase splits on.
    for (const auto& x : l) s += x + "\r\n";
    return s;
}

// The tables counted after each import and copied for the floor.
const char* kTabelas[] = {"DECLARACAO", "REPRESENTANTE_RESPONSAVEL", "APURACAO_SIMPLES_04A", "PJ_BENS_EXTERIOR",
                          "DIRIGENTES_SOCIOS_TITULAR", "DADOS_SIMPLES", "COMPENSACOES", "EXIGIBILIDADE_SUSPENSA",
                          "PJ_INFORMACOES_REFIS", "TRANSPORTE", "Chaves_TXT"};

// The members are initialized in declaration order, so the folder and UI exist before the program
// starts in them. The constructor then writes the generated file into that folder.
struct Preparado {
    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p = iniciaEm(pasta, ui);
    std::string arquivo = pasta.arquivo("TRELMORA2008.TXT");
    Preparado() {
        // The temporary stream is flushed and closed at the end of the statement, before any
        // benchmark reads the file.
        std::ofstream(arquivo, std::ios::binary) << arquivoMaximo();
    }
};

void BM_ImportaMaxima(benchmark::State& st) {
    Preparado x;
    int64_t linhas = 0;
    for (auto _ : st) {
        const auto r = LerDisquete(*x.p, x.ui, x.arquivo);
        // Checking the result, counting rows and deleting the declaration are not timed.
        st.PauseTiming();
        if (!r.importada || r.erros != 0) {
            st.SkipWithError("a declaração máxima não foi importada sem erros");
            break;
        }
        linhas = 0;
        for (const char* t : kTabelas)
            linhas += inteiroDe(x.p->banco->consulta(std::string("SELECT COUNT(*) FROM ") + t).linhas[0][0]);
        // Removing the declaration leaves the database ready for the next iteration's import.
        x.p->banco->ExcluiDeclaracao(r.chave);
        st.ResumeTiming();
    }
    st.counters["linhas"] = static_cast<double>(linhas);
}
// Runs for at least three seconds.
BENCHMARK(BM_ImportaMaxima)->Unit(benchmark::kMillisecond)->MinTime(3);

// The floor: the rows the import leaves, inserted again with one prepared
// statement per table in one transaction.
void BM_PisoInsercaoDireta(benchmark::State& st) {
    Preparado x;
    // The import runs once, untimed, only to produce the rows the floor inserts.
    const auto r = LerDisquete(*x.p, x.ui, x.arquivo);
    if (!r.importada) {
        st.SkipWithError("importação falhou");
        return;
    }
    Banco& b = *x.p->banco;
    std::vector<std::pair<std::string, Registros>> dados;
    // SELECT * keeps every column, keys included, in table order. This matches the INSERT below,
    // which has no column list.
    for (const char* t : kTabelas) dados.emplace_back(t, b.consulta(std::string("SELECT * FROM ") + t));
    // The imported rows are deleted so that reinserting them with the same keys does not collide.
    b.ExcluiDeclaracao(r.chave);
    b.executa("DELETE FROM Chaves_TXT");
    int64_t linhas = 0;
    for (auto _ : st) {
        linhas = 0;
        b.db().exec("BEGIN");
        for (const auto& [t, reg] : dados) {
            std::string sql = "INSERT INTO " + t + " VALUES (";
            for (size_t c = 0; c < reg.colunas.size(); ++c) sql += c ? ", ?" : "?";
            // The statement is prepared inside the timed loop, once per table per iteration.
            SQLite::Statement ins(b.db(), sql + ")");
            for (const auto& linha : reg.linhas) {
                ins.reset();
                for (size_t c = 0; c < linha.size(); ++c) Banco::liga(ins, static_cast<int>(c + 1), linha[c]);
                ins.exec();
                ++linhas;
            }
        }
        b.db().exec("COMMIT");
        st.PauseTiming();
        // The cleanup runs with the clock paused, so each iteration inserts into the same emptied
        // tables.
        b.ExcluiDeclaracao(r.chave);
        b.executa("DELETE FROM Chaves_TXT");
        st.ResumeTiming();
    }
    st.counters["linhas"] = static_cast<double>(linhas);
}
BENCHMARK(BM_PisoInsercaoDireta)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
