/*
 * Holds one form-table row as values indexed by column position, and moves it between memory and
 * SQLite. A row starts from `nova` (the table's column list, every value null, nothing marked
 * changed) or from `carrega`, which fills it from the first matching row of a declaration.
 * `define` sets values and marks them changed, and `grava` writes only the marked columns, either
 * as an UPDATE by rowid or as an INSERT that then records the new rowid. Statements are built as
 * text and kept prepared, keyed by their SQL, in `comando`, so rows of the same shape reuse one
 * statement for the run.
 */
#include "import/linha_tabela.hpp"

#include "base/texto.hpp"

#include <strings.h>

namespace velt {

namespace {
// Returned by reference from `campo` for unknown columns or out-of-range positions, so callers
// always get a null value to read.
const Valor kNulo{};

// Joins the names with ", " and puts the suffix after each: {"A","B"} with " = ?" gives "A = ?, B
// = ?". The same helper builds both SET lists and column lists.
std::string lista(const std::vector<std::string>& nomes, const char* sufixo) {
    std::string s;
    for (const auto& n : nomes) s += (s.empty() ? "" : ", ") + n + sufixo;
    return s;
}
}  // namespace

// Case-insensitive linear search by column name that returns the column's stored position. It
// gives -1 when the row has no column list, as a default-constructed row does.
int LinhaTabela::posicao(const std::string& nome) const {
    if (!colunas) return -1;
    for (const auto& c : *colunas)
        if (strcasecmp(c.nome.c_str(), nome.c_str()) == 0) return c.posicao;
    return -1;
}

const Valor& LinhaTabela::campo(const std::string& nome) const {
    const int i = posicao(nome);
    // Also guards against a stored position beyond the values held.
    return i < 0 || i >= tamanho() ? kNulo : valores[static_cast<size_t>(i)];
}

std::string LinhaTabela::texto(const std::string& nome) const { return std::string(Apara(textoDe(campo(nome)))); }

void LinhaTabela::define(int pos, Valor v) {
    // An unknown name reaches here as -1, so setting a missing column by name changes nothing.
    if (pos < 0 || pos >= tamanho()) return;
    // Yes/no columns are normalised. Text counts as 1 unless it is empty or "0" after trimming, so
    // " 0 " gives 0 and "N" gives 1. Any other value goes by its integer. Null stays null.
    if ((*colunas)[static_cast<size_t>(pos)].tipo == TipoCampo::SimNao && !ehNulo(v)) {
        if (const auto* s = std::get_if<std::string>(&v)) {
            const auto t = Apara(*s);
            v = static_cast<int64_t>(!t.empty() && t != "0" ? 1 : 0);
        } else {
            v = static_cast<int64_t>(inteiroDe(v) != 0 ? 1 : 0);
        }
    }
    valores[static_cast<size_t>(pos)] = std::move(v);
    alterados[static_cast<size_t>(pos)] = true;
}

void LinhaTabela::define(const std::string& nome, Valor v) { define(posicao(nome), std::move(v)); }

// The map entry is created empty on first use and then filled with a statement lent by the
// database. Every call resets it and clears its bindings, so values bound by an earlier use never
// carry into the next.
SQLite::Statement& AcessoTabelas::comando(const std::string& sql) {
    auto& st = cache_[sql];
    if (!st) st = std::make_unique<Banco::Emprestado>(banco_, sql);
    (*st)->reset();
    (*st)->clearBindings();
    return **st;
}

LinhaTabela AcessoTabelas::nova(const std::string& tabela) {
    LinhaTabela l;
    l.tabela = banco_.identificador(tabela);
    l.colunas = &banco_.colunas(l.tabela);
    l.valores.assign(l.colunas->size(), Valor{});
    l.alterados.assign(l.colunas->size(), false);
    return l;
}

bool AcessoTabelas::carrega(LinhaTabela& l, const std::string& tabela, std::int64_t chave, std::optional<int> mes,
                            std::optional<int> coluna) {
    // The row is replaced first, so on false the caller holds a fresh row with rowid 0, ready to
    // be inserted by `grava`.
    l = nova(tabela);
    // Selecting rowid first shifts every table column by one in the result, hence the c + 1 below.
    std::string sql = "SELECT rowid, * FROM " + l.tabela + " WHERE In_Declaracao = ?";
    if (mes) sql += " AND In_Mes = ?";
    if (coluna) sql += " AND In_Coluna = ?";
    auto& st = comando(sql);
    int i = 1;
    st.bind(i++, chave);
    if (mes) st.bind(i++, *mes);
    if (coluna) st.bind(i++, *coluna);
    if (!st.executeStep()) return false;
    l.rowid = st.getColumn(0).getInt64();
    // Stops at the shorter of the column list and the result, so neither a longer nor a shorter
    // result reads out of range.
    for (int c = 0; c < l.tamanho() && c + 1 < st.getColumnCount(); ++c)
        l.valores[static_cast<size_t>(c)] = valorDaColuna(st.getColumn(c + 1), (*l.colunas)[static_cast<size_t>(c)].tipo);
    // Reset after the single step, so the cached statement does not stay mid-query until its next
    // use.
    st.reset();
    return true;
}

void AcessoTabelas::grava(LinhaTabela& l) {
    std::vector<std::string> nomes;
    std::vector<const Valor*> valores;
    for (int c = 0; c < l.tamanho(); ++c)
        if (l.alterados[static_cast<size_t>(c)]) {
            nomes.push_back((*l.colunas)[static_cast<size_t>(c)].nome);
            valores.push_back(&l.valores[static_cast<size_t>(c)]);
        }
    // An existing row with nothing changed needs no statement.
    if (l.rowid != 0 && nomes.empty()) return;
    std::string sql;
    if (l.rowid != 0) {
        sql = "UPDATE " + l.tabela + " SET " + lista(nomes, " = ?") + " WHERE rowid = ?";
    } else {
        std::string marcas;
        for (size_t i = 0; i < nomes.size(); ++i) marcas += i ? ", ?" : "?";
        // A new row with no changed columns is still inserted, with the table's defaults.
        sql = nomes.empty() ? "INSERT INTO " + l.tabela + " DEFAULT VALUES"
                            : "INSERT INTO " + l.tabela + " (" + lista(nomes, "") + ") VALUES (" + marcas + ")";
    }
    auto& st = comando(sql);
    int i = 1;
    for (const Valor* v : valores) Banco::liga(st, i++, *v);
    // The rowid binds after the SET values: for "A = ?, B = ?" it takes index 3.
    if (l.rowid != 0) st.bind(i, l.rowid);
    st.exec();
    // After an insert the row counts as existing, so a second `grava` updates it instead of
    // inserting it again.
    if (l.rowid == 0) l.rowid = banco_.db().getLastInsertRowid();
    // Clearing the marks means the next UPDATE writes only columns defined after this point.
    std::fill(l.alterados.begin(), l.alterados.end(), false);
}

}  // namespace velt
