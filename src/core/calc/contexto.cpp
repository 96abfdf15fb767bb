#include "calc/contexto.hpp"

#include "shell/programa.hpp"
#include "store/texto.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

namespace velt {

ContextoCalculo::ContextoCalculo(Programa& p) : programa(p), tabelas(*p.banco) {}
ContextoCalculo::~ContextoCalculo() = default;

Banco& ContextoCalculo::banco() { return *programa.banco; }
const PerfilDeclaracao& ContextoCalculo::perfil() const { return programa.DeclaracaoAberta; }

void ContextoCalculo::mostraErro(const std::string& texto) {
    if (programa.mensagens) programa.mensagens->interacao().mostra(texto, Botoes::OkErro, TituloAplicacao);
}

SQLite::Statement& ContextoCalculo::consultaPreparada(const std::string& sql) {
    auto& st = preparadas_[sql];
    if (!st) st = std::make_unique<SQLite::Statement>(programa.banco->db(), sql);
    st->reset();
    st->clearBindings();
    return *st;
}

}  // namespace velt
