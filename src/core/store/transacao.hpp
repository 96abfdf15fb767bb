#pragma once
// The two ways the program groups its writes.
// - Transacao: a transaction of its own (BEGIN IMMEDIATE, SQLiteCpp's
//   Transaction) when none is running; inside a running one it does nothing and
//   the caller's transaction decides.
// - PontoSalvamento: a savepoint, undone unless confirmed; its own transaction
//   outside one, a part of the caller's inside.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <optional>
#include <string>

namespace velt {

class Transacao {
public:
    explicit Transacao(SQLite::Database& db);
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    // Commits a transaction of its own; nothing inside a caller's.
    void confirma();
    // Rolls a transaction of its own back now (also done when dropped unconfirmed).
    void desfaz();
    bool propria() const { return transacao_.has_value(); }

private:
    std::optional<SQLite::Transaction> transacao_;
};

class PontoSalvamento {
public:
    // `nome` is a fixed identifier of the program, never outside text.
    PontoSalvamento(SQLite::Database& db, const char* nome);
    ~PontoSalvamento();
    PontoSalvamento(const PontoSalvamento&) = delete;
    PontoSalvamento& operator=(const PontoSalvamento&) = delete;
    void confirma();  // RELEASE
    void desfaz();    // ROLLBACK TO and RELEASE: the writes since the start undone

private:
    SQLite::Database& db_;
    std::string nome_;
    bool aberto_ = true;
};

}  // namespace velt
