/*
 * Computes an order-independent fingerprint of a declaration's data inside SQLite. registraFuncao
 * installs the aggregate painel_impressao. Its passo hashes each row's values with type tags and
 * adds the mixed hash to a sum per group, and fim returns that sum. For each table of kTabelas
 * that exists, consulta builds a query over the descriptive columns. Each table's sum is mixed
 * with the table's index, and the results are summed per declaration: one grouped query per table
 * in ImpressoesDigitais, one filtered query per table in ImpressaoDigital.
 */
#include "painel/impressao_digital.hpp"

#include "store/banco.hpp"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <string>

namespace velt {

namespace {

// The tables of a declaration's data; derived and working tables are not part of it.
constexpr std::array<const char*, 10> kTabelas{
    "DECLARACAO",          "REPRESENTANTE_RESPONSAVEL", "APURACAO_SIMPLES_04A", "APURACAO_SIMPLES_04B",
    "PJ_BENS_EXTERIOR",    "DIRIGENTES_SOCIOS_TITULAR", "DADOS_SIMPLES",        "COMPENSACOES",
    "EXIGIBILIDADE_SUSPENSA", "PJ_INFORMACOES_REFIS"};

// Columns that do not describe the declaration: row numbers and operation states.
bool colunaIgnorada(const std::string& nome) {
    // Leaving these out keeps a renumbering or a change of operation state from changing the
    // fingerprint.
    return nome == "In_seq_Reg" || nome == "In_Operacao" || nome == "In_Decla_Excluida";
}

constexpr std::uint64_t kFnvBase = 1469598103934665603ULL;
constexpr std::uint64_t kFnvPrimo = 1099511628211ULL;

// A step over bytes: xor each byte in, then multiply by the prime. h carries over between calls,
// so several values chain into one hash.
std::uint64_t fnv(std::uint64_t h, const void* dados, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(dados);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * kFnvPrimo;
    return h;
}

// Scrambles a value's bits before it is added to a sum, so the sum depends on every bit of each
// part.
std::uint64_t mistura(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// painel_impressao(table number, columns...): the sum of the rows' hashes.
void passo(sqlite3_context* ctx, int n, sqlite3_value** v) {
    // The 8-byte sum lives in SQLite's aggregate context for the group, which starts zeroed. A
    // null pointer means the allocation failed, and the row adds nothing.
    auto* soma = static_cast<std::uint64_t*>(sqlite3_aggregate_context(ctx, sizeof(std::uint64_t)));
    if (!soma) return;
    std::uint64_t h = kFnvBase;
    for (int i = 0; i < n; ++i) {
        const int tipo = sqlite3_value_type(v[i]);
        // The type tag is hashed first, so the integer 1, the float 1.0, the text '1' and NULL all
        // hash differently.
        const unsigned char marca = static_cast<unsigned char>(tipo);
        h = fnv(h, &marca, 1);
        switch (tipo) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 x = sqlite3_value_int64(v[i]);
                h = fnv(h, &x, sizeof x);
                break;
            }
            case SQLITE_FLOAT: {
                const double x = sqlite3_value_double(v[i]);
                h = fnv(h, &x, sizeof x);
                break;
            }
            // NULL adds only its tag.
            case SQLITE_NULL: break;
            default: {
                const void* b = sqlite3_value_blob(v[i]);
                // Text and blobs hash their length before their bytes, so the columns ('ab','c')
                // and ('a','bc') give different hashes.
                const int tamanho = sqlite3_value_bytes(v[i]);
                h = fnv(h, &tamanho, sizeof tamanho);
                if (b) h = fnv(h, b, static_cast<std::size_t>(tamanho));
            }
        }
    }
    *soma += mistura(h);
}

void fim(sqlite3_context* ctx) {
    auto* soma = static_cast<std::uint64_t*>(sqlite3_aggregate_context(ctx, 0));
    // When no row reached passo the context was never allocated, and the result is 0.
    sqlite3_result_int64(ctx, soma ? static_cast<sqlite3_int64>(*soma) : 0);
}

void registraFuncao(Banco& banco) {
    // Registered again on every call. -1 accepts any number of arguments, which varies with the
    // table's columns.
    sqlite3_create_function_v2(banco.db().getHandle(), "painel_impressao", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, nullptr, passo, fim, nullptr);
}

// "SELECT In_Declaracao, painel_impressao(k, c1, c2, ...) FROM T": the table checked
// against the schema, the columns as the schema lists them.
std::string consulta(Banco& banco, std::size_t k, const char* tabela) {
    // The first argument is the table's index k, so identical rows in two tables hash differently.
    std::string sql = "SELECT In_Declaracao, painel_impressao(" + std::to_string(k);
    for (const auto& c : banco.colunas(tabela))
        if (c.nome != "In_Declaracao" && !colunaIgnorada(c.nome)) sql += ", \"" + c.nome + "\"";
    return sql + ") FROM " + banco.identificador(tabela);
}

}  // namespace

std::map<std::int64_t, std::int64_t> ImpressoesDigitais(Banco& banco) {
    registraFuncao(banco);
    std::map<std::int64_t, std::uint64_t> somas;
    for (std::size_t k = 0; k < kTabelas.size(); ++k) {
        // A table missing from this database is skipped and adds nothing.
        if (!banco.existeTabela(kTabelas[k])) continue;
        auto st = banco.prepara(consulta(banco, k, kTabelas[k]) + " GROUP BY In_Declaracao");
        while (st.executeStep())
            somas[st.getColumn(0).getInt64()] += mistura(static_cast<std::uint64_t>(st.getColumn(1).getInt64()) + k);
    }
    std::map<std::int64_t, std::int64_t> r;
    // The unsigned sums are cast back to signed for callers that store them as integers.
    for (const auto& [d, s] : somas) r.emplace(d, static_cast<std::int64_t>(s));
    return r;
}

std::int64_t ImpressaoDigital(Banco& banco, std::int64_t declaracao) {
    registraFuncao(banco);
    std::uint64_t soma = 0;
    for (std::size_t k = 0; k < kTabelas.size(); ++k) {
        if (!banco.existeTabela(kTabelas[k])) continue;
        // Filtering to one declaration leaves an aggregate with no GROUP BY, which always yields
        // one row.
        auto st = banco.prepara(consulta(banco, k, kTabelas[k]) + " WHERE In_Declaracao = ?", declaracao);
        // an aggregate over no rows still gives one row; a table without rows adds nothing
        if (st.executeStep() && !st.getColumn(0).isNull())
            soma += mistura(static_cast<std::uint64_t>(st.getColumn(1).getInt64()) + k);
    }
    return static_cast<std::int64_t>(soma);
}

}  // namespace velt
