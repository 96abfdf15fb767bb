/*
 * Inserts backup row lines into the database. The first use of a table number builds a cached
 * Tabela: its columns, their declared defaults, a parameter index for each column that skips the
 * auto-numbered one, and a prepared INSERT. InsereLinhaCopia splits a line by column widths, turns
 * each field into a value and runs the insert. The DECLARACAO row must come first: it sets
 * chaveNova_, which every later row's In_Declaracao takes in place of the copy's key.
 */
#include "backup/insere_linha_copia.hpp"

#include "backup/campo_copia.hpp"
#include "backup/erros_copia.hpp"
#include "backup/tabelas_copia.hpp"
#include "base/cp1252.hpp"
#include "base/interacao.hpp"

#include <charconv>

namespace velt {

namespace {

// The column's default of the schema as a value ('0' → "0", 0 → 0), null when none.
Valor padraoDeclarado(const std::string& dflt) {
    // Text in quotes loses them ('0' gives "0"); a whole integer literal gives a number; anything
    // else, such as an expression or 0.5, gives null.
    if (dflt.empty() || dflt == "NULL") return {};
    if (dflt.size() >= 2 && dflt.front() == '\'' && dflt.back() == '\'') return dflt.substr(1, dflt.size() - 2);
    std::int64_t n = 0;
    const auto [fim, erro] = std::from_chars(dflt.data(), dflt.data() + dflt.size(), n);
    if (erro == std::errc() && fim == dflt.data() + dflt.size()) return n;
    return {};
}

}  // namespace

struct InsercaoCopia::Tabela {
    std::vector<Coluna> colunas;           // every column, in table order
    std::vector<int> parametro;            // bound parameter of each column, 0 when not inserted
    std::vector<Valor> padrao;             // default of each column
    std::vector<Valor> valores;
    std::unique_ptr<SQLite::Statement> insert;
};

InsercaoCopia::InsercaoCopia(Banco& banco, Interacao& ui, std::int64_t substituida)
    : banco_(banco), ui_(ui), substituida_(substituida) {}

InsercaoCopia::~InsercaoCopia() = default;

InsercaoCopia::Tabela& InsercaoCopia::tabela(int numero) {
    auto it = tabelas_.find(numero);
    if (it != tabelas_.end()) return *it->second;
    auto t = std::make_unique<Tabela>();
    const std::string nome = TabelaCopia(numero);
    t->colunas = banco_.colunas(nome);
    const std::string auto_ = ColunaAutoNumerada(banco_, nome);
    std::map<std::string, std::string> padroes;
    {
        auto st = banco_.prepara("SELECT name, dflt_value FROM pragma_table_info(?)", nome);
        while (st.executeStep())
            padroes[st.getColumn(0).getString()] = st.getColumn(1).isNull() ? "" : st.getColumn(1).getString();
    }
    std::string lista, marcas;
    int n = 0;
    for (const Coluna& c : t->colunas) {
        t->padrao.push_back(padraoDeclarado(padroes[c.nome]));
        if (c.nome == auto_) {
            t->parametro.push_back(0);
            continue;
        }
        // Parameters count from 1 in column order, skipping the auto-numbered column: with columns
        // A, id (auto), B, A is 1, id 0 and B 2.
        t->parametro.push_back(++n);
        lista += (n > 1 ? ", " : "") + c.nome;
        marcas += n > 1 ? ", ?" : "?";
    }
    t->valores.resize(t->colunas.size());
    t->insert = std::make_unique<SQLite::Statement>(
        banco_.db(), "INSERT INTO " + banco_.identificador(nome) + " (" + lista + ") VALUES (" + marcas + ")");
    return *tabelas_.emplace(numero, std::move(t)).first->second;
}

void InsercaoCopia::InsereLinhaCopia(int numero, std::string_view linha) {
    Tabela& t = tabela(numero);
    // Throws when a DECLARACAO row comes after the key is set, or any other table's row comes
    // before it.
    if ((numero != 1) == (chaveNova_ == 0)) throw ErroCampoCopia("declaração ausente ou repetida na cópia");
    std::size_t pos = 2;
    for (size_t i = 0; i < t.colunas.size(); ++i) {
        const Coluna& c = t.colunas[i];
        int largura = LarguraCampoCopia(c);
        if (largura == 0) {
            ui_.ocupado(false);
            // The message is shown for every line; the position advances by the column's stored
            // size and the column takes its default.
            ui_.mostra(TextoCampoSemTratamento(c), Botoes::OkErro, " VELT 2008");
            pos += static_cast<std::size_t>(c.tamanho);
            t.valores[i] = t.padrao[i];
            continue;
        }
        // A short line aborts the row before anything is bound.
        if (pos + static_cast<std::size_t>(largura) > linha.size()) throw ErroCampoCopia("linha incompleta");
        const std::string_view campo = linha.substr(pos, static_cast<std::size_t>(largura));
        pos += static_cast<std::size_t>(largura);
        if (c.tipo == TipoCampo::Texto) {
            const std::string v = apara(cp1252ParaUtf8(campo));
            // A blank text field takes the column default rather than an empty string.
            t.valores[i] = v.empty() ? t.padrao[i] : Valor(v);
        } else if (c.nome == "In_Declaracao") {
            t.valores[i] = chaveNova_;
        } else {
            t.valores[i] = ValorNumericoCopia(c, campo);
        }
    }
    if (numero == 1) {
        // The operation state is the restore's own, whatever the copy holds.
        for (size_t i = 0; i < t.colunas.size(); ++i) {
            // In_Operacao is forced to 1 and In_Decla_Excluida to the replaced key, -1 when none.
            if (t.colunas[i].nome == "In_Operacao") t.valores[i] = std::int64_t{1};
            else if (t.colunas[i].nome == "In_Decla_Excluida") t.valores[i] = substituida_;
        }
    }
    SQLite::Statement& st = *t.insert;
    // The statement is reused for every row of the table, so earlier results and bindings are
    // cleared first.
    st.reset();
    st.clearBindings();
    for (size_t i = 0; i < t.colunas.size(); ++i)
        if (t.parametro[i]) Banco::liga(st, t.parametro[i], t.valores[i]);
    st.exec();
    if (numero == 1) {
        // The rowid of the inserted DECLARACAO row becomes the key for the rows that follow.
        chaveNova_ = banco_.db().getLastInsertRowid();
        banco_.MarcaDeclaracaoExistente(substituida_, chaveNova_);
    }
}

}  // namespace velt
