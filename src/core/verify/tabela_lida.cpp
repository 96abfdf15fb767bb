/*
 * Reads a whole query result into memory once. The constructor steps the statement and stores each
 * field as a Celula in a row-major deque, appends every text or blob to one shared string, and
 * notes per column whether its declared type is an amount. indice turns a name into a position,
 * celula maps a row and column to one cell, and valor, nulo and texto decode that cell on demand.
 */
#include "verify/tabela_lida.hpp"

#include "store/banco.hpp"
#include "base/moeda.hpp"
#include "base/tipo_campo.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <memory>
#include <strings.h>

namespace velt {

TabelaLida::TabelaLida(SQLite::Database& db, const std::string& sql, std::int64_t declaracao) {
    sqlite3_stmt* bruto = nullptr;
    if (const int rc = sqlite3_prepare_v2(db.getHandle(), sql.c_str(), -1, &bruto, nullptr); rc != SQLITE_OK)
        throw SQLite::Exception(db.getHandle(), rc);
    // The unique_ptr finalizes the statement on every exit, including the exceptions thrown while
    // stepping.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> consulta(bruto, sqlite3_finalize);
    sqlite3_stmt* st = consulta.get();
    sqlite3_bind_int64(st, 1, declaracao);
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        colunas_.emplace_back(sqlite3_column_name(st, i));
        // amounts are stored as counts of ten-thousandths (as Registros reads them)
        const char* declarado = sqlite3_column_decltype(st, i);
        // A column without a declared type, such as an expression, is never an amount.
        montantes_.push_back(declarado && ehMontante(interpretaTipoDeclarado(declarado).tipo));
    }
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw SQLite::Exception(db.getHandle(), rc);
        ++linhas_;
        for (int i = 0; i < n; ++i) {
            // One call per field takes the connection's lock; the value is read
            // on this thread before the next step.
            sqlite3_value* v = sqlite3_column_value(st, i);
            Celula c;
            c.tipo = sqlite3_value_type(v);
            switch (c.tipo) {
                case SQLITE_INTEGER: c.inteiro = sqlite3_value_int64(v); break;
                case SQLITE_FLOAT: c.real = sqlite3_value_double(v); break;
                case SQLITE_NULL: break;
                default: {
                    // Blobs are kept as text. A zero-length value may give a null pointer, and
                    // then nothing is appended while the start and a length of 0 still describe an
                    // empty text.
                    c.tipo = SQLITE_TEXT;
                    const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
                    c.tamanho = static_cast<std::uint32_t>(sqlite3_value_bytes(v));
                    c.inicio = textos_.size();
                    if (p) textos_.append(p, c.tamanho);
                }
            }
            celulas_.push_back(c);
        }
    }
}

int TabelaLida::indice(std::string_view coluna) const {
    for (std::size_t i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].size() == coluna.size() && strncasecmp(colunas_[i].data(), coluna.data(), coluna.size()) == 0)
            return static_cast<int>(i);
    return -1;
}

const TabelaLida::Celula* TabelaLida::celula(std::size_t linha, int coluna) const {
    // A position of -1 from indice, or a row past the end, gives no cell, and the readers treat
    // that as null.
    if (coluna < 0 || linha >= linhas_) return nullptr;
    // Cells are stored row after row; with 5 columns, row 2 column 3 is cell 2*5+3 = 13.
    return &celulas_[linha * colunas_.size() + static_cast<std::size_t>(coluna)];
}

Valor TabelaLida::valor(std::size_t linha, int coluna) const {
    const Celula* c = celula(linha, coluna);
    if (!c) return std::monostate{};
    switch (c->tipo) {
        case SQLITE_INTEGER:
            // The same stored integer is returned as Moeda::deBruto in an amount column and as a
            // plain int64 elsewhere.
            if (montantes_[static_cast<std::size_t>(coluna)]) return Moeda::deBruto(c->inteiro);
            return c->inteiro;
        case SQLITE_FLOAT: return c->real;
        case SQLITE_TEXT: return std::string(textos_, c->inicio, c->tamanho);
        default: return std::monostate{};
    }
}

bool TabelaLida::nulo(std::size_t linha, int coluna) const {
    const Celula* c = celula(linha, coluna);
    return !c || c->tipo == SQLITE_NULL;
}

std::string TabelaLida::texto(std::size_t linha, int coluna) const {
    std::string apoio;
    return std::string(texto(linha, coluna, apoio));
}

std::string_view TabelaLida::texto(std::size_t linha, int coluna, std::string& apoio) const {
    const Celula* c = celula(linha, coluna);
    if (!c || c->tipo != SQLITE_TEXT) {
        // A number, a null or a missing position is formatted by textoDe into `apoio` and trimmed.
        // The returned view then points into `apoio` and is valid only while `apoio` stays
        // unchanged.
        apoio = apara(textoDe(valor(linha, coluna)));
        return apoio;
    }
    // the blanks apara removes
    const std::string_view t(textos_.data() + c->inicio, c->tamanho);
    const auto ini = t.find_first_not_of(" \t\r\n");
    // An all-blank text gives an empty view; "  ab \n" gives "ab", still pointing into textos_.
    if (ini == std::string_view::npos) return {};
    return t.substr(ini, t.find_last_not_of(" \t\r\n") - ini + 1);
}

}  // namespace velt
