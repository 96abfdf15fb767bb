/*
 * Keeps the view's state for each declaration in its own SQLite file, in table ESTADO_PAINEL. The
 * constructor opens the file through abre, which compares user_version with kVersaoCache. On a
 * mismatch, a writable opening drops and recreates the table. A read-only opening of a missing,
 * stale or damaged file leaves db_ null, so le returns an empty map. Each recording method upserts
 * one row through atualizaLinha and does nothing unless the cache was opened for writing.
 */
#include "painel/cache_painel.hpp"

#include "painel/estado_painel.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <ctime>
#include <system_error>

namespace velt {

namespace fs = std::filesystem;

namespace {

constexpr int kVersaoCache = 1;

constexpr const char* kEsquema =
    "CREATE TABLE IF NOT EXISTS ESTADO_PAINEL ("
    " In_Declaracao INTEGER PRIMARY KEY,"
    " Nu_ImpressaoVerificacao INTEGER, Nu_Erros INTEGER DEFAULT 0, Nu_Avisos INTEGER DEFAULT 0,"
    " Da_Verificacao TEXT DEFAULT '',"
    " Da_Gravacao TEXT DEFAULT '', No_Arquivo TEXT DEFAULT '', Nu_ImpressaoGravacao INTEGER,"
    " Nu_Recibo TEXT DEFAULT '', Da_Entrega TEXT DEFAULT '',"
    " Da_Copia TEXT DEFAULT '', No_Copia TEXT DEFAULT '')";

// A NULL text column reads as an empty string, the same as the '' defaults of the schema.
std::string texto(SQLite::Statement& st, int i) {
    return st.getColumn(i).isNull() ? std::string() : st.getColumn(i).getString();
}
// A NULL integer stays empty, so a missing fingerprint is told apart from a stored 0.
std::optional<std::int64_t> inteiro(SQLite::Statement& st, int i) {
    if (st.getColumn(i).isNull()) return std::nullopt;
    return st.getColumn(i).getInt64();
}

// Sets columns of a declaration's row (made when missing) in one transaction;
// `atribuicoes` is fixed text of this file, the values are bound.
template <class... A>
void atualizaLinha(SQLite::Database& db, std::int64_t declaracao, const std::string& atribuicoes,
                   const A&... valores) {
    // The insert and the update share one transaction, so a row is never left created without its
    // values.
    SQLite::Transaction t(db);
    // INSERT OR IGNORE makes the row when it is missing and leaves an existing one as it is. The
    // UPDATE then sets only the named columns and keeps the others.
    SQLite::Statement insere(db, "INSERT OR IGNORE INTO ESTADO_PAINEL (In_Declaracao) VALUES (?)");
    insere.bind(1, declaracao);
    insere.exec();
    SQLite::Statement st(db, "UPDATE ESTADO_PAINEL SET " + atribuicoes + " WHERE In_Declaracao = ?");
    // Values bind to positions 1..n in argument order, matching the ? marks of atribuicoes, and
    // the key takes the last position. For example, recibo binds numero to 1, dataEntrega to 2 and
    // declaracao to 3.
    int i = 1;
    (st.bind(i++, valores), ...);
    st.bind(i, declaracao);
    st.exec();
    t.commit();
}

}  // namespace

std::string Agora(const char* formato) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[64];
    // strftime returns the number of characters written, and that number sizes the string.
    return std::string(b, std::strftime(b, sizeof b, formato, &tm));
}

CachePainel::CachePainel(const fs::path& caminhoPrograma, bool escrita) {
    const fs::path arquivo = caminhoPrograma / kArquivoEstadoPainel;
    try {
        abre(arquivo, escrita);
    } catch (const SQLite::Exception&) {
        // A handle opened halfway is dropped, so a failed read-only opening leaves the cache
        // empty.
        db_.reset();
        if (!escrita) return;
        // damaged or of another kind: rebuilt from nothing
        std::error_code ec;
        // Errors from the removal are ignored. If the file still cannot be opened, the second abre
        // throws out of the constructor.
        fs::remove(arquivo, ec);
        abre(arquivo, true);
    }
}

CachePainel::~CachePainel() = default;

void CachePainel::abre(const fs::path& arquivo, bool escrita) {
    std::error_code ec;
    // A read-only opening never creates the file. db_ stays null and le gives an empty map.
    if (!escrita && !fs::exists(arquivo, ec)) return;
    db_ = std::make_unique<SQLite::Database>(arquivo.string(), escrita ? SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE
                                                                        : SQLite::OPEN_READONLY);
    // Waits up to 2 s for a lock held elsewhere instead of failing at once.
    db_->exec("PRAGMA busy_timeout = 2000");
    const int versao = db_->execAndGet("PRAGMA user_version").getInt();
    if (versao != kVersaoCache) {
        if (!escrita) {
            db_.reset();
            return;
        }
        // Reported through novo(): all stored state was emptied in this opening.
        novo_ = true;
        SQLite::Transaction t(*db_);
        db_->exec("DROP TABLE IF EXISTS ESTADO_PAINEL");
        db_->exec(kEsquema);
        db_->exec("PRAGMA user_version = " + std::to_string(kVersaoCache));
        t.commit();
    }
    // a read of the table proves the file is a database
    db_->execAndGet("SELECT COUNT(*) FROM ESTADO_PAINEL");
    // Set only after every check has passed. An opening that throws before this point leaves it
    // false, and the recording methods do nothing.
    gravavel_ = escrita;
}

std::map<std::int64_t, EstadoGuardado> CachePainel::le() {
    std::map<std::int64_t, EstadoGuardado> r;
    // With no database (read-only opening of an absent or unusable file), the result is an empty
    // map.
    if (!db_) return r;
    SQLite::Statement st(*db_,
                         "SELECT In_Declaracao, Nu_ImpressaoVerificacao, Nu_Erros, Nu_Avisos, Da_Verificacao, "
                         "Da_Gravacao, No_Arquivo, Nu_ImpressaoGravacao, Nu_Recibo, Da_Entrega, Da_Copia, No_Copia "
                         "FROM ESTADO_PAINEL");
    while (st.executeStep()) {
        EstadoGuardado e;
        e.impressaoVerificacao = inteiro(st, 1);
        // The counts default to 0 in the schema.
        e.erros = st.getColumn(2).getInt();
        e.avisos = st.getColumn(3).getInt();
        e.dataVerificacao = texto(st, 4);
        e.dataGravacao = texto(st, 5);
        e.arquivo = texto(st, 6);
        e.impressaoGravacao = inteiro(st, 7);
        e.recibo = texto(st, 8);
        e.dataEntrega = texto(st, 9);
        e.dataCopia = texto(st, 10);
        e.arquivoCopia = texto(st, 11);
        r.emplace(st.getColumn(0).getInt64(), std::move(e));
    }
    return r;
}

// Records a verification: the fingerprint it saw, its counts and the current local time.
void CachePainel::verificada(std::int64_t declaracao, std::int64_t impressao, int erros, int avisos) {
    if (gravavel_)
        atualizaLinha(*db_, declaracao, "Nu_ImpressaoVerificacao = ?, Nu_Erros = ?, Nu_Avisos = ?, Da_Verificacao = ?",
                      impressao, erros, avisos, AgoraIso());
}

// Stores the write time, the file and the fingerprint of the data that was written.
void CachePainel::gravada(std::int64_t declaracao, std::int64_t impressao, const std::string& arquivo) {
    // a new file replaces the old one and its receipt
    if (gravavel_)
        atualizaLinha(*db_, declaracao,
                      "Da_Gravacao = ?, No_Arquivo = ?, Nu_ImpressaoGravacao = ?, Nu_Recibo = '', Da_Entrega = ''",
                      AgoraIso(), arquivo, impressao);
}

// The fingerprint is set to NULL, so a found file is never taken as matching the stored data.
void CachePainel::encontrada(std::int64_t declaracao, const std::string& data, const std::string& arquivo) {
    if (gravavel_)
        atualizaLinha(*db_, declaracao, "Da_Gravacao = ?, No_Arquivo = ?, Nu_ImpressaoGravacao = NULL", data, arquivo);
}

// Only the receipt columns change; the file and its dates stay as they are.
void CachePainel::recibo(std::int64_t declaracao, const std::string& numero, const std::string& dataEntrega) {
    if (gravavel_) atualizaLinha(*db_, declaracao, "Nu_Recibo = ?, Da_Entrega = ?", numero, dataEntrega);
}

// Records a backup copy with the current local time.
void CachePainel::copiada(std::int64_t declaracao, const std::string& arquivo) {
    if (gravavel_) atualizaLinha(*db_, declaracao, "Da_Copia = ?, No_Copia = ?", AgoraIso(), arquivo);
}

}  // namespace velt
