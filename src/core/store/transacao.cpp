#include "store/transacao.hpp"

#include <sqlite3.h>

namespace velt {

Transacao::Transacao(SQLite::Database& db) {
    if (sqlite3_get_autocommit(db.getHandle()) != 0) transacao_.emplace(db, SQLite::TransactionBehavior::IMMEDIATE);
}

void Transacao::confirma() {
    if (transacao_) transacao_->commit();
    transacao_.reset();
}

void Transacao::desfaz() { transacao_.reset(); }

PontoSalvamento::PontoSalvamento(SQLite::Database& db, const char* nome) : db_(db), nome_(nome) {
    db_.exec("SAVEPOINT " + nome_);
}

PontoSalvamento::~PontoSalvamento() {
    if (!aberto_) return;
    // A destructor cannot report: the engine rolls the savepoint's writes back
    // with the enclosing transaction if this fails too.
    try {
        desfaz();
    } catch (const SQLite::Exception&) {
    }
}

void PontoSalvamento::confirma() {
    db_.exec("RELEASE " + nome_);
    aberto_ = false;
}

void PontoSalvamento::desfaz() {
    aberto_ = false;
    db_.exec("ROLLBACK TO " + nome_);
    db_.exec("RELEASE " + nome_);
}

}  // namespace velt
