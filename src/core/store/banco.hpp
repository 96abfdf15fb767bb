#pragma once
// The one shared database object: VELT2008.mdb of the program folder, opened
// through the secured workspace. Every statement binds its values.
#include "base/moeda.hpp"
#include "base/tipo_campo.hpp"
#include "store/valor.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velt {

class Interacao;
struct Credenciais;

struct Coluna {
    std::string nome;
    TipoCampo tipo = TipoCampo::Desconhecido;
    int tamanho = 0;   // characters, for text columns
    int posicao = 0;   // 0-based, in table order
    bool real = false; // an amount column holding REAL values (TRANSPORTE's cells)
};

// Record source for a data-bound list: the statement and its bound values.
struct FonteRegistros {
    std::string sql;
    std::vector<Valor> parametros;
};

class Banco {
public:
    // Opens an existing database file (no workspace check; see AbreBanco).
    explicit Banco(const std::string& caminho);
    ~Banco();

    SQLite::Database& db() { return db_; }
    const std::string& caminho() const { return caminho_; }

    // A prepared statement with its values bound in order.
    template <class... A>
    SQLite::Statement prepara(const std::string& sql, const A&... valores) {
        SQLite::Statement st(db_, sql);
        int i = 1;
        (liga(st, i++, valores), ...);
        return st;
    }
    // A statement kept compiled by its text, lent while this lives (a new one
    // when all of that text are lent) and given back reset, its values cleared.
    class Emprestado {
    public:
        Emprestado(Banco& b, std::string sql);
        ~Emprestado();
        Emprestado(const Emprestado&) = delete;
        Emprestado& operator=(const Emprestado&) = delete;
        SQLite::Statement& operator*() { return *st_; }
        SQLite::Statement* operator->() { return st_.get(); }

    private:
        Banco& b_;
        std::string sql_;
        std::unique_ptr<SQLite::Statement> st_;
    };

    // executa and consulta keep their statements compiled for the next call
    // with the same text.
    template <class... A>
    int executa(const std::string& sql, const A&... valores) {
        Emprestado st(*this, sql);
        int i = 1;
        (liga(*st, i++, valores), ...);
        return st->exec();
    }
    template <class... A>
    Registros consulta(const std::string& sql, const A&... valores) {
        Emprestado st(*this, sql);
        int i = 1;
        (liga(*st, i++, valores), ...);
        return Registros::de(*st);
    }
    Registros consulta(const FonteRegistros& fonte);

    static void liga(SQLite::Statement& st, int i, const Valor& v);
    static void liga(SQLite::Statement& st, int i, const std::string& v) { st.bind(i, v); }
    static void liga(SQLite::Statement& st, int i, const char* v) { st.bind(i, std::string(v)); }
    static void liga(SQLite::Statement& st, int i, int v) { st.bind(i, v); }
    static void liga(SQLite::Statement& st, int i, int64_t v) { st.bind(i, v); }
    static void liga(SQLite::Statement& st, int i, double v) { st.bind(i, v); }
    // an amount as its count of ten-thousandths (see MoedaDaColuna)
    static void liga(SQLite::Statement& st, int i, const Moeda& v) { st.bind(i, static_cast<int64_t>(v.bruto())); }

    // Columns of a table in table order, with their declared kind and size (cached).
    const std::vector<Coluna>& colunas(const std::string& tabela);
    bool existeTabela(const std::string& tabela);
    // A table or column name checked against the schema, for statements that must name it.
    std::string identificador(const std::string& tabela);

    // Declarations (only settled ones are listed and counted).
    int ContaDeclaracoes();
    FonteRegistros FonteDeclaracoesLiquidadas() const;
    FonteRegistros FonteTodasDeclaracoes() const;
    FonteRegistros FonteLinhasDeclaracao(const std::string& tabela, int64_t declaracao);
    void MarcaDeclaracaoExistente(int64_t declaracao, int64_t parceira);
    void DesmarcaDeclaracaoExistente(int64_t parceira);
    void RecuperaOperacoesPendentes();

    // Deletes by declaration (the schema cascades DECLARACAO to its tables).
    void ExcluiDeclaracao(int64_t declaracao);
    void ExcluiDirigentesSocios(int64_t declaracao);
    void ExcluiInformacoesRefis(int64_t declaracao);
    void ExcluiExigibilidadeSuspensa(int64_t declaracao);
    void ExcluiCompensacoes(int64_t declaracao);
    void ExcluiBensExterior(int64_t declaracao);
    void ExcluiApuracoes(int64_t declaracao);

    // Code-table look-ups: trimmed text, empty when no row matches.
    std::string NomeTipoBem(const std::string& codigo);
    std::string NomePais(const std::string& codigo);
    std::string NomeTipoLogradouro(const std::string& codigo);
    std::string NomeMes(const std::string& mm);
    std::string NomeSituacao(const std::string& codigo, int escolha);  // 1 name, 2 file-name form
    // Any column of the first row of `tabela` where `colunaChave` = `valor`.
    std::string BuscaCampo(const std::string& tabela, const std::string& coluna, const std::string& colunaChave,
                           const Valor& valor);

    // Record sources of the code-table lists. `estado` is the state for CB_MUNICIPIO;
    // for CB_PAMES a period (first and last month) restricts the months.
    FonteRegistros FonteCodigos(const std::string& tabela, const std::string& estado = {}) const;
    FonteRegistros FonteMesesPeriodo(int primeiroMes, int ultimoMes) const;

private:
    void excluiDe(const char* tabela, int64_t declaracao);

    std::string caminho_;
    SQLite::Database db_;
    std::map<std::string, std::vector<Coluna>> colunas_;
    // after db_: finalized before the connection closes
    std::unordered_map<std::string, std::vector<std::unique_ptr<SQLite::Statement>>> guardados_;
    size_t quantosGuardados_ = 0;
    // A kept query is dropped when the schema changed since it was compiled:
    // the engine compiles it again, but its result columns were read once.
    std::unique_ptr<SQLite::Statement> versaoEsquema_;
    int esquemaGuardados_ = -1;
};

// Name of an event code 0..6; empty for any other.
std::string NomeEvento(const std::string& codigo);

// Trailing and leading blanks removed.
std::string apara(const std::string& s);

}  // namespace velt
