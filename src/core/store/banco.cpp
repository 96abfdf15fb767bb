#include "store/banco.hpp"
#include "store/transacao.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace velt {

// Trims blanks, tabs, CR and LF at both ends; an empty or all-blank string gives an empty result.
std::string apara(const std::string& s) {
    auto ini = s.find_first_not_of(" \t\r\n");
    if (ini == std::string::npos) return {};
    auto fim = s.find_last_not_of(" \t\r\n");
    return s.substr(ini, fim - ini + 1);
}

namespace {
std::string maiusculas(std::string s) {
    // Each byte goes through unsigned char so bytes above 127 never reach toupper as negative
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}
}  // namespace

Banco::Banco(const std::string& caminho)
    : caminho_(caminho), db_(caminho, SQLite::OPEN_READWRITE) {
    // SQLite keeps foreign keys off per connection unless asked, so they are switched on for each
    // file opened. The busy timeout makes a locked database wait up to 5000 ms before a call
    // fails.
    db_.exec("PRAGMA foreign_keys=ON");
    db_.setBusyTimeout(5000);
}

Banco::~Banco() = default;

namespace {
// Statements kept at most; past it the kept ones are dropped (texts built
// with names may vary without end).
constexpr size_t kMaximoGuardados = 512;
}  // namespace

Banco::Emprestado::Emprestado(Banco& b, std::string sql) : b_(b), sql_(std::move(sql)) {
    auto it = b_.guardados_.find(sql_);
    if (it != b_.guardados_.end() && !it->second.empty() && it->second.back()->getColumnCount() > 0) {
        if (!b_.versaoEsquema_) b_.versaoEsquema_ = std::make_unique<SQLite::Statement>(b_.db_, "PRAGMA schema_version");
        b_.versaoEsquema_->reset();
        const int versao = b_.versaoEsquema_->executeStep() ? b_.versaoEsquema_->getColumn(0).getInt() : -1;
        b_.versaoEsquema_->reset();
        if (versao != b_.esquemaGuardados_) {
            b_.guardados_.clear();
            b_.quantosGuardados_ = 0;
            b_.esquemaGuardados_ = versao;
            // Pointing it at end makes the code below prepare a fresh statement.
            it = b_.guardados_.end();
        }
    }
    if (it != b_.guardados_.end() && !it->second.empty()) {
        st_ = std::move(it->second.back());
        it->second.pop_back();
        --b_.quantosGuardados_;
    } else {
        st_ = std::make_unique<SQLite::Statement>(b_.db_, sql_);
    }
}

// Resets and unbinds the statement and returns it to the pool under its SQL text. If clearBindings
// throws, the statement is destroyed instead of kept.
Banco::Emprestado::~Emprestado() {
    st_->tryReset();  // an error of the call was already reported
    try {
        st_->clearBindings();  // the engine never refuses it
    } catch (const SQLite::Exception&) {
        return;
    }
    // The limit clears the whole pool, not a single entry: with 512 kept, returning one more first
    // drops all 512 and then keeps only this one.
    if (b_.quantosGuardados_ >= kMaximoGuardados) {
        b_.guardados_.clear();
        b_.quantosGuardados_ = 0;
    }
    b_.guardados_[sql_].push_back(std::move(st_));
    ++b_.quantosGuardados_;
}

// std::monostate binds SQL NULL; every other alternative goes to the liga overload for its own
// type.
void Banco::liga(SQLite::Statement& st, int i, const Valor& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) st.bind(i);
            else liga(st, i, x);
        },
        v);
}

Registros Banco::consulta(const FonteRegistros& fonte) {
    Emprestado st(*this, fonte.sql);
    // Parameters are bound 1-based, in the order they appear in fonte.parametros.
    for (size_t i = 0; i < fonte.parametros.size(); ++i) liga(*st, static_cast<int>(i + 1), fonte.parametros[i]);
    return Registros::de(*st);
}

// An unknown table gives an empty list, which is cached too, so later lookups of that name never
// reach the database. Each column's position is its index in cid order, counted from 0.
const std::vector<Coluna>& Banco::colunas(const std::string& tabela) {
    const std::string chave = maiusculas(tabela);
    auto it = colunas_.find(chave);
    if (it != colunas_.end()) return it->second;
    std::vector<Coluna> cols;
    SQLite::Statement q(db_, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
    q.bind(1, tabela);
    while (q.executeStep()) {
        auto d = interpretaTipoDeclarado(q.getColumn(1).getString());
        cols.push_back({q.getColumn(0).getString(), d.tipo, d.tamanho, static_cast<int>(cols.size()), d.real});
    }
    return colunas_.emplace(chave, std::move(cols)).first->second;
}

// True for a table with at least one column, answered from the column cache.
bool Banco::existeTabela(const std::string& tabela) { return !colunas(tabela).empty(); }

std::string Banco::identificador(const std::string& tabela) {
    // The name comes back unchanged once the table is known to exist, so only names of existing
    // tables are concatenated into SQL.
    if (!existeTabela(tabela)) throw std::invalid_argument("tabela inexistente: " + tabela);
    return tabela;
}

// ---- declarations -------------------------------------------------------

int Banco::ContaDeclaracoes() {
    // Settled declarations only: In_Operacao 0 and no partner key in In_Decla_Excluida.
    auto st = prepara("SELECT COUNT(*) FROM DECLARACAO WHERE In_Operacao = 0 AND In_Decla_Excluida = 0");
    // COUNT(*) always yields one row, so the result of the step is not checked.
    st.executeStep();
    return st.getColumn(0).getInt();
}

FonteRegistros Banco::FonteDeclaracoesLiquidadas() const {
    return {"SELECT * FROM DECLARACAO WHERE In_Operacao = 0 AND In_Decla_Excluida = 0 "
            "ORDER BY No_Nome_Empresarial, In_Retificadora, In_SituacaoDeclaracao, Nu_CNPJ",
            {}};
}

FonteRegistros Banco::FonteTodasDeclaracoes() const {
    return {"SELECT * FROM DECLARACAO ORDER BY No_Nome_Empresarial, Nu_CNPJ, In_Evento, In_Retificadora", {}};
}

FonteRegistros Banco::FonteLinhasDeclaracao(const std::string& tabela, int64_t declaracao) {
    // The table name goes through identificador before it is concatenated; the declaration key is
    // bound, not spliced.
    return {"SELECT * FROM " + identificador(tabela) + " WHERE In_Declaracao = ?", {declaracao}};
}

// Marks declaracao as being replaced: In_Operacao 999 and its partner's key in In_Decla_Excluida,
// the state that step 1 of RecuperaOperacoesPendentes looks for.
void Banco::MarcaDeclaracaoExistente(int64_t declaracao, int64_t parceira) {
    try {
        executa("UPDATE DECLARACAO SET In_Decla_Excluida = ?, In_Operacao = 999 WHERE In_Declaracao = ?",
                parceira, declaracao);
    } catch (const std::exception&) {
        // ignored: the next start-up settles the operation
    }
}

void Banco::DesmarcaDeclaracaoExistente(int64_t parceira) {
    try {
        // Settles again the lowest-keyed declaration whose In_Decla_Excluida holds parceira. With
        // no such row the subquery is NULL and nothing changes.
        executa("UPDATE DECLARACAO SET In_Decla_Excluida = 0, In_Operacao = 0 WHERE In_Declaracao = "
                "(SELECT In_Declaracao FROM DECLARACAO WHERE In_Decla_Excluida = ? ORDER BY In_Declaracao LIMIT 1)",
                parceira);
    } catch (const std::exception&) {
        // ignored as above: the next start-up settles it
    }
}

// Three passes in order: orphaned replaced declarations, interrupted new ones and finished new
// ones. A list that cannot be read is treated as empty, and each write that fails is skipped so
// the rest still run.
void Banco::RecuperaOperacoesPendentes() {
    auto chaves = [&](const std::string& sql) {
        std::vector<std::pair<int64_t, int64_t>> r;
        try {
            auto st = prepara(sql);
            while (st.executeStep()) r.emplace_back(st.getColumn(0).getInt64(), st.getColumn(1).getInt64());
        } catch (const std::exception&) {
            // a database that cannot be read has nothing to settle now; the next start tries again
        }
        return r;
    };
    auto tenta = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
            // each step on its own: one that fails leaves the others to run, and the next start retries it
        }
    };
    auto removeDeclaracao = [&](int64_t chave) {
        tenta([&] { executa("DELETE FROM Chaves_TXT WHERE In_Declaracao = ?", chave); });
        tenta([&] { executa("DELETE FROM DECLARACAO WHERE In_Declaracao = ?", chave); });
    };

    // 1. replaced declarations whose new declaration no longer exists
    for (auto [chave, parceira] :
         chaves("SELECT In_Declaracao, In_Decla_Excluida FROM DECLARACAO WHERE In_Operacao = 999")) {
        // A replaced declaration is removed only when its partner row is gone. While the partner
        // exists, the later steps handle it through that partner.
        auto st = prepara("SELECT 1 FROM DECLARACAO WHERE In_Declaracao = ?", parceira);
        if (!st.executeStep()) removeDeclaracao(chave);
    }
    // 2. new declarations whose building was interrupted: undone, the old one settled again
    for (auto [chave, parceira] :
         chaves("SELECT In_Declaracao, In_Decla_Excluida FROM DECLARACAO "
                "WHERE In_Operacao IN (1, 3, 7, 9)")) {
        (void)parceira;
        // The old declaration holds this new key in In_Decla_Excluida, so passing chave finds the
        // old one and sets it back to In_Operacao 0; parceira itself is not needed.
        removeDeclaracao(chave);
        DesmarcaDeclaracaoExistente(chave);
    }
    // 3. finished new declarations: the replaced one goes, the new one is settled
    for (const auto& par :
         chaves("SELECT In_Declaracao, In_Decla_Excluida FROM DECLARACAO WHERE In_Operacao = 2")) {
        const int64_t chave = par.first, parceira = par.second;  // plain names: lambdas capture them
        // The replaced declaration goes first, then the new row's markers are cleared, leaving the
        // new declaration as the settled one.
        tenta([&] { executa("DELETE FROM DECLARACAO WHERE In_Declaracao = ?", parceira); });
        tenta([&] {
            executa("UPDATE DECLARACAO SET In_Decla_Excluida = 0, In_Operacao = 0 WHERE In_Declaracao = ?", chave);
        });
    }
}

void Banco::excluiDe(const char* tabela, int64_t declaracao) {
    // The table name is concatenated as given; every caller shown here passes a fixed name.
    executa(std::string("DELETE FROM ") + tabela + " WHERE In_Declaracao = ?", declaracao);
}

void Banco::ExcluiDeclaracao(int64_t d) { excluiDe("DECLARACAO", d); }
void Banco::ExcluiDirigentesSocios(int64_t d) { excluiDe("DIRIGENTES_SOCIOS_TITULAR", d); }
void Banco::ExcluiInformacoesRefis(int64_t d) { excluiDe("PJ_INFORMACOES_REFIS", d); }
void Banco::ExcluiExigibilidadeSuspensa(int64_t d) { excluiDe("EXIGIBILIDADE_SUSPENSA", d); }
void Banco::ExcluiCompensacoes(int64_t d) { excluiDe("COMPENSACOES", d); }
void Banco::ExcluiBensExterior(int64_t d) { excluiDe("PJ_BENS_EXTERIOR", d); }
void Banco::ExcluiApuracoes(int64_t d) {
    // confirma is reached only when both deletes succeed.
    Transacao t(db_);
    excluiDe("APURACAO_SIMPLES_04A", d);
    excluiDe("APURACAO_SIMPLES_04B", d);
    t.confirma();
}

// ---- code tables --------------------------------------------------------

std::string Banco::BuscaCampo(const std::string& tabela, const std::string& coluna, const std::string& colunaChave,
                              const Valor& valor) {
    // Table, column and key names are checked case-insensitively against the cached schema before
    // they are concatenated, and an unknown one throws invalid_argument. No matching row gives an
    // empty string; a found value is converted to text and trimmed.
    const auto& cols = colunas(tabela);
    auto tem = [&](const std::string& c) {
        return std::any_of(cols.begin(), cols.end(),
                           [&](const Coluna& x) { return maiusculas(x.nome) == maiusculas(c); });
    };
    if (cols.empty() || !tem(coluna) || !tem(colunaChave))
        throw std::invalid_argument("coluna inexistente: " + tabela + "." + coluna);
    auto st = prepara("SELECT " + coluna + " FROM " + tabela + " WHERE " + colunaChave + " = ? LIMIT 1", valor);
    if (!st.executeStep()) return {};
    return apara(textoDe(valorDaColuna(st, 0)));
}

std::string Banco::NomeTipoBem(const std::string& c) { return BuscaCampo("CB_TIPO_BEM", "No_Tipo_Bem", "Co_Tipo_Bem", c); }
std::string Banco::NomePais(const std::string& c) { return BuscaCampo("CB_PAIS", "No_PAIS", "Co_Pais", c); }
std::string Banco::NomeTipoLogradouro(const std::string& c) {
    return BuscaCampo("CB_TIPO_LOGRADOURO", "No_Tipo_Logradouro", "Co_Tipo_Logradouro", c);
}
std::string Banco::NomeMes(const std::string& mm) { return BuscaCampo("CB_PAMES", "No_Nomes", "In_Mes", mm); }
std::string Banco::NomeSituacao(const std::string& c, int escolha) {
    // escolha 2 reads No_Situacao_ArqGer; any other value reads No_Situacao.
    return BuscaCampo("CB_SITUACAO", escolha == 2 ? "No_Situacao_ArqGer" : "No_Situacao", "In_Situacao", c);
}

FonteRegistros Banco::FonteCodigos(const std::string& tabela, const std::string& estado) const {
    // Four tables get fixed queries with their own filter or order, and CB_MUNICIPIO binds the
    // state. Any other name must be in the list after upper-casing and gives an unordered SELECT *
    // by its upper-case name.
    const std::string t = maiusculas(tabela);
    if (t == "CB_UF") return {"SELECT Co_Uf FROM CB_UF ORDER BY Co_Uf", {}};
    if (t == "CB_PAIS") return {"SELECT * FROM CB_PAIS WHERE Co_Pais <> '105' ORDER BY No_PAIS", {}};
    if (t == "CB_MUNICIPIO") return {"SELECT * FROM CB_MUNICIPIO WHERE Co_Uf = ? ORDER BY No_Municipio", {estado}};
    if (t == "CB_TIPO_PROCESSO") return {"SELECT * FROM CB_TIPO_PROCESSO ORDER BY In_Ordem", {}};
    // Any other code table: only names of the schema reach the statement.
    static const std::array<const char*, 14> conhecidas{
        "CB_FORMA_TRIBUTACAO", "CB_SITUACAO",          "CB_ENQUADRAMENTO", "CB_CRITERIO_RECEITA",
        "CB_PAMES",            "CB_TIPO_LOGRADOURO",   "CB_TIPO_BEM",      "CB_MOTIVO_SUSPENSAO",
        "CB_NATUREZA_JURIDICA", "CB_MOEDA",            "NATUREZA_JURIDICA", "ATIVIDADE_ECONOMICA",
        "CB_TIPO_PROCESSO",    "CB_MUNICIPIO"};
    if (std::find(conhecidas.begin(), conhecidas.end(), t) == conhecidas.end())
        throw std::invalid_argument("tabela de códigos desconhecida: " + tabela);
    return {"SELECT * FROM " + t, {}};
}

FonteRegistros Banco::FonteMesesPeriodo(int primeiroMes, int ultimoMes) const {
    // Months are compared as integers, so "09" and "9" both count, and the row "00" is always
    // included. The bound values follow the placeholders, ultimoMes first: 3 and 5 select months 3
    // to 5 plus "00".
    return {"SELECT * FROM CB_PAMES WHERE (CAST(In_Mes AS INTEGER) <= ? AND CAST(In_Mes AS INTEGER) >= ?) "
            "OR In_Mes = '00'",
            {static_cast<int64_t>(ultimoMes), static_cast<int64_t>(primeiroMes)}};
}

std::string NomeEvento(const std::string& codigo) {
    static const std::array<const char*, 7> nomes{"Normal",        "Extinção",     "Fusão",
                                                  "Incorporação-Incorporada", "Incorporação-Incorporadora",
                                                  "Cisão Total",   "Cisão Parcial"};
    // Only a single digit from 0 to 6 maps, by index, into the seven names: "3" gives
    // "Incorporação-Incorporada", while "7", "10" or an empty code give an empty string.
    if (codigo.size() == 1 && codigo[0] >= '0' && codigo[0] <= '6') return nomes[static_cast<size_t>(codigo[0] - '0')];
    return {};
}

}  // namespace velt
