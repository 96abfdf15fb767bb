#include "store/migracao_montantes.hpp"

#include "base/moeda.hpp"
#include "base/tipo_campo.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace velt {

namespace {

std::string maiusculo(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Double quotes inside the name are doubled: a"b becomes "a""b".
std::string aspas(const std::string& nome) {
    std::string r = "\"";
    for (char c : nome) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

// The new kind of an old amount type; empty when `tipo` is none.
std::string tipoNovo(const std::string& tipo) {
    // The new kind is the declared type upper-cased plus "_INT", so "double", when
    // interpretaTipoDeclarado marks it real, becomes "DOUBLE_INT".
    return interpretaTipoDeclarado(tipo).real ? maiusculo(tipo) + "_INT" : std::string();
}

// The transport memory's cells keep their REAL values (keys, a marker finer
// than a ten-thousandth).
bool mantida(const std::string& tabela, const std::string& coluna) {
    // Compared in upper case, since SQLite names ignore case.
    return maiusculo(tabela) == "TRANSPORTE" && maiusculo(coluna) == "VA_TRANSPORTE";
}

// velt_bruto(x): a REAL through Moeda::deDouble, a whole number as reais, a
// number written with "." read; null and other text kept. Out of range: an error.
void paraBruto(sqlite3_context* ctx, int, sqlite3_value** v) {
    // Exceptions must not leave this C callback: an overflow becomes an SQL error, which fails the
    // INSERT in reconstroi and rolls the whole migration back.
    try {
        switch (sqlite3_value_type(v[0])) {
            case SQLITE_FLOAT:
                sqlite3_result_int64(ctx, Moeda::deDouble(sqlite3_value_double(v[0])).bruto());
                return;
            case SQLITE_INTEGER:
                sqlite3_result_int64(ctx, Moeda::deInteiro(sqlite3_value_int64(v[0])).bruto());
                return;
            case SQLITE_TEXT: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
                // A text that deTextoPonto cannot read falls through to sqlite3_result_value and
                // is returned unchanged.
                if (const auto m = Moeda::deTextoPonto(p ? p : "")) {
                    sqlite3_result_int64(ctx, m->bruto());
                    return;
                }
                break;
            }
            default: break;
        }
        sqlite3_result_value(ctx, v[0]);
    } catch (const std::overflow_error&) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
        const std::string texto = std::string("valor fora do intervalo de um montante: ") + (p ? p : "");
        sqlite3_result_error(ctx, texto.c_str(), -1);
    }
}

// `sql` (CREATE TABLE name (...)) as table `nova`, the type of each column in
// `converter` (upper case) given its new kind. Literals, quoted names and
// comments are copied as they are.
std::string textoNovo(const std::string& sql, const std::string& nova, const std::set<std::string>& converter) {
    // Everything before the first '(' is dropped; the new name takes its place.
    const size_t abre = sql.find('(');
    if (abre == std::string::npos) throw std::runtime_error("definição de tabela inesperada: " + sql);
    std::string r = "CREATE TABLE " + aspas(nova) + " ";
    int profundidade = 0;
    bool esperaNome = false, esperaTipo = false;
    std::string coluna;
    const size_t n = sql.size();
    for (size_t i = abre; i < n;) {
        const char c = sql[i];
        const auto copiaAte = [&](size_t fim) {
            r.append(sql, i, fim - i);
            i = fim;
        };
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const size_t fim = sql.find('\n', i);
            copiaAte(fim == std::string::npos ? n : fim);
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const size_t fim = sql.find("*/", i + 2);
            copiaAte(fim == std::string::npos ? n : fim + 2);
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char fecha = c == '[' ? ']' : c;
            size_t fim = i + 1;
            // A doubled closing quote is an escape and is skipped in one step of two; ']' has no
            // such escape. An unterminated quote runs to the end of the text.
            while (fim < n && (sql[fim] != fecha || (fim + 1 < n && sql[fim + 1] == fecha && fecha != ']')))
                fim += sql[fim] == fecha ? 2 : 1;
            const std::string nome = sql.substr(i + 1, std::min(fim, n) - i - 1);
            copiaAte(std::min(fim + 1, n));
            if (c != '\'' && profundidade == 1 && esperaNome) {
                coluna = maiusculo(nome);
                esperaNome = false;
                esperaTipo = true;
            }
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t fim = i;
            while (fim < n && (std::isalnum(static_cast<unsigned char>(sql[fim])) || sql[fim] == '_')) ++fim;
            const std::string palavra = sql.substr(i, fim - i);
            i = fim;
            if (profundidade == 1 && esperaNome) {
                coluna = maiusculo(palavra);
                esperaNome = false;
                esperaTipo = true;
                r += palavra;
            } else if (profundidade == 1 && esperaTipo) {
                esperaTipo = false;
                const std::string novo = converter.count(coluna) ? tipoNovo(palavra) : std::string();
                r += novo.empty() ? palavra : novo;
            } else {
                r += palavra;
            }
        } else {
            // Depth 1 is the column list: its opening '(' and each comma at that depth make the
            // next word a column name and the word after it that column's type. The comma inside
            // DECIMAL(10,2) sits at depth 2 and starts nothing. In "PRIMARY KEY (a)", PRIMARY is
            // read as a name and KEY as its type, and KEY is kept because PRIMARY is not in
            // converter.
            if (c == '(' && ++profundidade == 1) esperaNome = true;
            if (c == ')') --profundidade;
            if (c == ',' && profundidade == 1) {
                esperaNome = true;
                esperaTipo = false;
            }
            r += c;
            ++i;
        }
    }
    return r;
}

// Rebuilds `tabela` when it has old amount columns: new table, copy, drop,
// rename, then its indexes, triggers and auto-number sequence again.
void reconstroi(SQLite::Database& db, const std::string& tabela) {
    std::set<std::string> converter;
    std::string nomes, valores;
    {
        // Names and select expressions are built in the same column order, so the INSERT ...
        // SELECT below lines them up.
        SQLite::Statement q(db, "SELECT name, type FROM pragma_table_info(?)");
        q.bind(1, tabela);
        while (q.executeStep()) {
            const std::string nome = q.getColumn(0).getString();
            const bool velha = !tipoNovo(q.getColumn(1).getString()).empty() && !mantida(tabela, nome);
            if (velha) converter.insert(maiusculo(nome));
            nomes += (nomes.empty() ? "" : ", ") + aspas(nome);
            valores += (valores.empty() ? "" : ", ") + (velha ? "velt_bruto(" + aspas(nome) + ")" : aspas(nome));
        }
    }
    if (converter.empty()) return;

    SQLite::Statement def(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
    def.bind(1, tabela);
    if (!def.executeStep()) throw std::runtime_error("tabela sem definição: " + tabela);
    const std::string sql = def.getColumn(0).getString();
    // Reset so no read of sqlite_master is still pending when the old table is dropped.
    def.reset();

    std::vector<std::string> anexos;
    // Indexes that SQLite makes for UNIQUE or PRIMARY KEY have no sql and come back with the new
    // CREATE TABLE itself. The other indexes and the triggers go with DROP TABLE and are replayed
    // after the rename.
    SQLite::Statement q(db,
                        "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') "
                        "AND sql IS NOT NULL ORDER BY type, name");
    q.bind(1, tabela);
    while (q.executeStep()) anexos.push_back(q.getColumn(0).getString());
    q.reset();

    // DROP TABLE removes the table's sqlite_sequence row, so the counter is saved here to keep
    // AUTOINCREMENT going past it.
    std::optional<int64_t> sequencia;
    if (db.tableExists("sqlite_sequence")) {
        SQLite::Statement s(db, "SELECT seq FROM sqlite_sequence WHERE name = ?");
        s.bind(1, tabela);
        if (s.executeStep()) sequencia = s.getColumn(0).getInt64();
    }

    const std::string nova = "velt_nova_" + tabela;
    db.exec(textoNovo(sql, nova, converter));
    db.exec("INSERT INTO " + aspas(nova) + " (" + nomes + ") SELECT " + valores + " FROM " + aspas(tabela));
    db.exec("DROP TABLE " + aspas(tabela));
    db.exec("ALTER TABLE " + aspas(nova) + " RENAME TO " + aspas(tabela));
    for (const auto& a : anexos) db.exec(a);
    if (sequencia) {
        // The copy into the new table can leave a row that the rename carries over to this name;
        // deleting first keeps a single row.
        SQLite::Statement apaga(db, "DELETE FROM sqlite_sequence WHERE name = ?");
        apaga.bind(1, tabela);
        apaga.exec();
        SQLite::Statement poe(db, "INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)");
        poe.bind(1, tabela);
        poe.bind(2, *sequencia);
        poe.exec();
    }
}

// Foreign keys off and the old renaming rule during the rebuild; restored after.
class AjustesReconstrucao {
public:
    // Records whether foreign keys were on, so the destructor turns them back on only in that
    // case.
    explicit AjustesReconstrucao(SQLite::Database& db)
        : db_(db), chaves_(db.execAndGet("PRAGMA foreign_keys").getInt() != 0) {
        // With foreign keys off, dropping the old table deletes no child rows through ON DELETE
        // actions.
        db_.exec("PRAGMA foreign_keys = OFF");
        db_.exec("PRAGMA legacy_alter_table = ON");
    }
    ~AjustesReconstrucao() {
        db_.tryExec("PRAGMA legacy_alter_table = OFF");
        if (chaves_) db_.tryExec("PRAGMA foreign_keys = ON");
    }
    AjustesReconstrucao(const AjustesReconstrucao&) = delete;
    AjustesReconstrucao& operator=(const AjustesReconstrucao&) = delete;

private:
    SQLite::Database& db_;
    bool chaves_;
};

}  // namespace

bool MigraMontantes(SQLite::Database& db) {
    if (db.execAndGet("PRAGMA user_version").getInt() >= kVersaoMontantes) return false;
    db.createFunction("velt_bruto", 1, true, nullptr, paraBruto);
    AjustesReconstrucao ajustes(db);
    SQLite::Transaction t(db);
    std::vector<std::string> tabelas;
    {
        // The '_' of LIKE is escaped, so only names beginning with the literal "sqlite_" are
        // skipped. All names are read before any rebuild changes sqlite_master.
        SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                "ESCAPE '\\' ORDER BY name");
        while (q.executeStep()) tabelas.push_back(q.getColumn(0).getString());
    }
    for (const auto& tabela : tabelas) reconstroi(db, tabela);
    {
        // Any row is a reference left without its parent; the throw rolls the transaction back.
        SQLite::Statement q(db, "PRAGMA foreign_key_check");
        if (q.executeStep())
            throw std::runtime_error("linha sem a declaração a que pertence na tabela " + q.getColumn(0).getString());
    }
    // Written inside the transaction, so it commits together with the rebuilt tables.
    db.exec("PRAGMA user_version = " + std::to_string(kVersaoMontantes));
    t.commit();
    return true;
}

}  // namespace velt
