#pragma once
// The two ways the program groups its writes.
// - Transacao: a transaction of its own (BEGIN IMMEDIATE, SQLiteCpp's
//   Transaction) when none is running; inside a running one it does nothing and
//   the caller's transaction decides.
// - PontoSalvamento: a savepoint, undone unless confirmed; its own transaction
//   outside one, a part of the caller's inside. One taken once per record of a
//   long run uses ComandosPonto, its statements compiled once.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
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

// The statements of one savepoint name, prepared once for a savepoint taken many times.
class ComandosPonto {
public:
    // `nome` is a fixed identifier of the program, never outside text.
    ComandosPonto(SQLite::Database& db, const char* nome);

private:
    friend class PontoSalvamento;
    SQLite::Statement abre_, confirma_, volta_;
};

class PontoSalvamento {
public:
    // `nome` is a fixed identifier of the program, never outside text.
    PontoSalvamento(SQLite::Database& db, const char* nome);
    explicit PontoSalvamento(ComandosPonto& comandos);
    ~PontoSalvamento();
    PontoSalvamento(const PontoSalvamento&) = delete;
    PontoSalvamento& operator=(const PontoSalvamento&) = delete;
    void confirma();  // RELEASE
    void desfaz();    // ROLLBACK TO and RELEASE: the writes since the start undone

private:
    enum class Passo { Abre, Confirma, Volta };
    void executa(Passo passo);

    SQLite::Database* db_ = nullptr;  // with nome_, or comandos_
    std::string nome_;
    ComandosPonto* comandos_ = nullptr;
    bool aberto_ = true;
};

}  // namespace velt
