/*
 * Groups database writes so that they either start a transaction or join the one already running.
 * Transacao reads the connection's autocommit flag and owns a SQLiteCpp transaction only when no
 * transaction is open. PontoSalvamento issues SAVEPOINT, RELEASE and ROLLBACK TO, either as text
 * on the connection or through statements prepared once in a ComandosPonto. Unless confirmed, it
 * rolls itself back in its destructor.
 */
#include "store/transacao.hpp"

#include <sqlite3.h>

namespace velt {

Transacao::Transacao(SQLite::Database& db) {
    // A nonzero autocommit flag means no transaction is open. Only then is one begun; inside a
    // caller's transaction transacao_ stays empty.
    if (sqlite3_get_autocommit(db.getHandle()) != 0) transacao_.emplace(db, SQLite::TransactionBehavior::IMMEDIATE);
}

void Transacao::confirma() {
    if (transacao_) transacao_->commit();
    // The optional is cleared after the commit, so propria() reports false and a later desfaz does
    // nothing.
    transacao_.reset();
}

void Transacao::desfaz() { transacao_.reset(); }

ComandosPonto::ComandosPonto(SQLite::Database& db, const char* nome)
    : abre_(db, std::string("SAVEPOINT ") + nome),
      confirma_(db, std::string("RELEASE ") + nome),
      volta_(db, std::string("ROLLBACK TO ") + nome) {}

PontoSalvamento::PontoSalvamento(SQLite::Database& db, const char* nome) : db_(&db), nome_(nome) {
    executa(Passo::Abre);
}

PontoSalvamento::PontoSalvamento(ComandosPonto& comandos) : comandos_(&comandos) { executa(Passo::Abre); }

PontoSalvamento::~PontoSalvamento() {
    if (!aberto_) return;
    // A destructor cannot report: the engine rolls the savepoint's writes back
    // with the enclosing transaction if this fails too.
    try {
        desfaz();
    } catch (const SQLite::Exception&) {
    }
}

void PontoSalvamento::executa(Passo passo) {
    if (comandos_) {
        SQLite::Statement& st = passo == Passo::Abre       ? comandos_->abre_
                                : passo == Passo::Confirma ? comandos_->confirma_
                                                           : comandos_->volta_;
        st.tryReset();  // a failed earlier step is not reported again
        st.exec();
        st.tryReset();
        return;
    }
    const char* verbo = passo == Passo::Abre ? "SAVEPOINT " : passo == Passo::Confirma ? "RELEASE " : "ROLLBACK TO ";
    db_->exec(verbo + nome_);
}

void PontoSalvamento::confirma() {
    executa(Passo::Confirma);
    // The flag is cleared only after RELEASE succeeds, so a failed release still leaves the
    // destructor to roll back.
    aberto_ = false;
}

void PontoSalvamento::desfaz() {
    // The flag is cleared first so that a throwing rollback is not tried again by the destructor.
    // ROLLBACK TO keeps the savepoint open; the RELEASE that follows removes it.
    aberto_ = false;
    executa(Passo::Volta);
    executa(Passo::Confirma);
}

}  // namespace velt
