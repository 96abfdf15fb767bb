/*
 * Implements the calculation context: access to the database and profile, error boxes through the
 * program's messages, a cache of prepared statements owned by the context, and the savepoint that
 * groups reads.
 */
#include "calc/contexto.hpp"

#include "store/programa.hpp"
#include "base/texto.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

namespace velt {

ContextoCalculo::ContextoCalculo(Programa& p, const PerfilDeclaracao& perfil)
    : programa(p), tabelas(*p.banco), perfil_(&perfil) {}
ContextoCalculo::~ContextoCalculo() = default;

Banco& ContextoCalculo::banco() { return *programa.banco; }
const PerfilDeclaracao& ContextoCalculo::perfil() const { return *perfil_; }

void ContextoCalculo::mostraErro(const std::string& texto) {
    // With no message object nothing is shown, though `mostraFalha` has already counted the
    // failure.
    if (programa.mensagens) programa.mensagens->interacao().mostra(texto, Botoes::OkErro, TituloAplicacao);
}

void ContextoCalculo::mostraFalha(const std::exception& falha) {
    ++programa.falhasMostradas;
    mostraErro(falha.what());
}

// A statement is prepared on the first request for its text and reused after that; reset and
// clearBindings give each caller a fresh run with no parameters left from the previous one.
SQLite::Statement& ContextoCalculo::consultaPreparada(const std::string& sql) {
    auto& st = preparadas_[sql];
    if (!st) st = std::make_unique<SQLite::Statement>(programa.banco->db(), sql);
    st->reset();
    st->clearBindings();
    return *st;
}

LeituraAgrupada::LeituraAgrupada(ContextoCalculo& c) : c_(c) {
    try {
        c_.banco().db().exec("SAVEPOINT leitura_calculo");
        // Raised only on success, so the destructor releases only a savepoint this object opened.
        aberta_ = true;
    } catch (const std::exception&) {
        // without the savepoint the look-ups still work, one lock each
    }
}

LeituraAgrupada::~LeituraAgrupada() {
    if (!aberta_) return;
    try {
        c_.banco().db().exec("RELEASE leitura_calculo");
    } catch (const std::exception&) {
        // a destructor does not throw; the savepoint only grouped reads, so nothing is lost
    }
}

}  // namespace velt
