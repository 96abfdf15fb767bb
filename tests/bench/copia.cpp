// Backup copy and restore of the maximal declaration (999 rows in each list
// form, twelve months in both monthly forms, every quarter, transports),
// against the floors: reading the same rows, and inserting the same rows with
// plain prepared statements in one transaction (and deleting the old ones).
#include "apoio_testes.hpp"
#include "piso_leitura.hpp"

#include "backup/grava_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/monta_copia.hpp"
#include "backup/recupera_copia.hpp"
#include "backup/tabelas_copia.hpp"
#include "store/banco.hpp"

#include <benchmark/benchmark.h>

#include <map>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// Rows of each table in the maximal declaration.
const std::map<std::string, int> kLinhas{
    {"DECLARACAO", 1},          {"REPRESENTANTE_RESPONSAVEL", 1}, {"APURACAO_SIMPLES_04A", 36},
    {"APURACAO_SIMPLES_04B", 36}, {"PJ_BENS_EXTERIOR", 999},        {"DIRIGENTES_SOCIOS_TITULAR", 999},
    {"DADOS_SIMPLES", 12},      {"COMPENSACOES", 999},            {"EXIGIBILIDADE_SUSPENSA", 999},
    {"PJ_INFORMACOES_REFIS", 36}, {"TRANSPORTE", 600}};

// Builds the value bound to column c for row number linha of a table, with chave as the
// declaration key. Columns matched by name get fixed or position-derived values; every other
// column gets a value by its field type. For linha 5: In_Mes is 5/3 = 1, then 1 % 12 + 1 = 2;
// In_Trimestre is 5/3 + 1 = 2; In_Coluna is 5 % 3 + 1 = 3. So each run of three rows shares a
// quarter and a month and takes columns 1 to 3.
Valor valor(const Coluna& c, int linha, std::int64_t chave) {
    if (c.nome == "In_Declaracao") return chave;
    if (c.nome == "In_Mes") return std::int64_t{linha / 3 % 12 + 1};
    // rfind at position 0 is a prefix test, so every column whose name starts with
    // Da_MesInicioConvenio gets "00".
    if (c.nome.rfind("Da_MesInicioConvenio", 0) == 0) return std::string("00");
    if (c.nome == "In_Trimestre") return std::int64_t{linha / 3 + 1};
    if (c.nome == "In_Coluna") return std::int64_t{linha % 3 + 1};
    if (c.nome == "In_Operacao" || c.nome == "In_Decla_Excluida") return std::int64_t{0};
    if (c.nome == "Nu_CNPJ") return std::string("11222333000181");
    if (c.nome == "In_SituacaoDeclaracao" || c.nome == "In_Retificadora" || c.nome == "In_Evento" ||
        c.nome == "Da_AnoCalendario")
        return std::string("0");
    switch (c.tipo) {
        // The text fills the column's full tamanho with one letter that cycles with the row: row 0
        // gives 'A', row 27 gives 'B'.
        case TipoCampo::Texto: return std::string(static_cast<size_t>(c.tamanho), static_cast<char>('A' + linha % 26));
        case TipoCampo::SimNao: return std::int64_t{1};
        case TipoCampo::Byte: return std::int64_t{7};
        case TipoCampo::Inteiro: return std::int64_t{linha % 1000};
        case TipoCampo::Longo: return std::int64_t{linha};
        // Any other type gets a double that differs per row.
        default: return 1234567.89 + linha;
    }
}

// Inserts the maximal declaration's rows under a new key in one transaction.
std::int64_t insereMaxima(Banco& b) {
    // Every table's rows go into one transaction, committed at the end; if an exception escapes
    // first, the SQLiteCpp Transaction rolls everything back.
    SQLite::Transaction t(b.db());
    // chave stays 0 until the first row of the first table in ListaTabelasBackup is inserted; so
    // that first row is bound with key 0, and every later row gets the rowid it produced.
    std::int64_t chave = 0;
    for (const char* tabela : ListaTabelasBackup) {
        const auto& cols = b.colunas(tabela);
        // The auto-numbered column is left out of both the column list and the placeholders, so
        // SQLite assigns it.
        const std::string autoNum = ColunaAutoNumerada(b, tabela);
        std::string lista, marcas;
        for (const Coluna& c : cols)
            if (c.nome != autoNum) {
                lista += (lista.empty() ? "" : ", ") + c.nome;
                marcas += marcas.empty() ? "?" : ", ?";
            }
        // One statement is prepared per table and reused for each of its rows.
        SQLite::Statement st(b.db(), std::string("INSERT INTO ") + tabela + " (" + lista + ") VALUES (" + marcas + ")");
        // kLinhas.at throws if a table in ListaTabelasBackup has no entry in the map.
        for (int l = 0; l < kLinhas.at(tabela); ++l) {
            st.reset();
            int i = 1;
            for (const Coluna& c : cols)
                if (c.nome != autoNum) Banco::liga(st, i++, valor(c, l, chave));
            st.exec();
            if (chave == 0) chave = b.db().getLastInsertRowid();
        }
    }
    t.commit();
    return chave;
}

// One program in a temporary folder, with the maximal declaration inserted and its key kept. The
// scripted UI answers Sim to every question.
struct Ambiente {
    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;
    std::int64_t chave = 0;
    Ambiente() {
        ui.respostaPadrao(Resposta::Sim);
        p = iniciaEm(pasta, ui);
        chave = insereMaxima(*p->banco);
    }
};

// Built on the first call and kept for the whole process, so all four benchmarks share the same
// folder, database and key.
Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void BM_Copia(benchmark::State& s) {
    auto& a = ambiente();
    // Copies are written to the copias subfolder of the temporary folder.
    const DestinoCopia d{a.pasta.caminho() / "copias", "C:", {}};
    for (auto _ : s) {
        // Clears the texts recorded in the previous iteration, so the UI's messages are only this
        // iteration's.
        a.ui.limpa();
        const auto r = GravaCopias(*a.p, a.ui, d, {a.chave});
        // Only one key is requested, so anything but one copy made is a failure.
        if (r.feitas != 1) s.SkipWithError("copia não gravada");
    }
}

// Floor of the copy: the same rows read column by column.
void BM_PisoLeitura(benchmark::State& s) {
    auto& a = ambiente();
    // The reader is built outside the loop, so only le() is timed.
    PisoLeitura piso(*a.p->banco, a.chave);
    for (auto _ : s) benchmark::DoNotOptimize(piso.le());
}

void BM_Recuperacao(benchmark::State& s) {
    auto& a = ambiente();
    const DestinoCopia d{a.pasta.caminho() / "copias", "C:", {}};
    // One copy is written before timing so that ListaCopias finds it; copias.at(0) throws if the
    // list is empty.
    GravaCopias(*a.p, a.ui, d, {a.chave});
    const auto copias = ListaCopias(*a.p->banco, *a.p->mensagens, d.pasta);
    for (auto _ : s) {
        a.ui.limpa();
        std::int64_t nova = 0;
        if (RecuperaCopiaSeguranca(*a.p, a.ui, copias.at(0), true, &nova) != ResultadoCopia::Feita) {
            // The last text the UI recorded, if any, becomes the reason reported with the error.
            const std::string motivo = "cópia não recuperada: " + (a.ui.textos().empty() ? "" : a.ui.textos().back());
            s.SkipWithError(motivo.c_str());
            break;
        }
    }
}

// Floor of the restore: the same rows inserted in one transaction, and the previous ones deleted.
void BM_PisoInsercao(benchmark::State& s) {
    auto& a = ambiente();
    Banco& b = *a.p->banco;
    for (auto _ : s) {
        const std::int64_t nova = insereMaxima(b);
        // Deletes every DECLARACAO row except the one just inserted, so the table does not grow
        // from one iteration to the next. This includes a.chave's row; the registration order runs
        // this benchmark after the ones that use that key.
        b.executa("DELETE FROM DECLARACAO WHERE In_Declaracao <> ?", nova);
    }
}

}  // namespace

BENCHMARK(BM_Copia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoLeitura)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recuperacao)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoInsercao)->Unit(benchmark::kMillisecond);
