/*
 * Support for the fuzz targets: it writes each input to a file in a per-process scratch folder,
 * builds one program on first use with a base declaration imported from the corpus, and after each
 * input checks the database and puts back what changed. The snapshot is an in-memory, shared-cache
 * database copied right after that import. The program's connection attaches it as "retrato" and
 * carries an update hook that records written tables, plus an authorizer that makes whole-table
 * deletes go row by row. restaura empties and recopies only the affected tables in foreign-key
 * order, or copies the whole snapshot back when the schema version or the connection changed.
 */
#include "apoio_fuzz.hpp"

#include "import/leitura.hpp"
#include "import/relatorio_erros.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace velt::fuzz {

// It aborts, not exits, so the fuzzer records the input as a crash, with the reason on stderr.
void falha(const std::string& motivo) {
    std::fprintf(stderr, "FALHA: %s\n", motivo.c_str());
    std::abort();
}

fs::path gravaEntrada(const std::uint8_t* dados, std::size_t n, const std::string& nome) {
    // A static object gives one scratch folder for the whole process. Each call truncates and
    // rewrites the file under the same name, so inputs never pile up.
    static teste::PastaTemporaria rascunho(false);
    const fs::path arquivo = rascunho.caminho() / nome;
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(n));
    return arquivo;
}

namespace {

// A database of this process only, in memory, reachable from a second connection.
constexpr const char* kRetrato = "file:velt_fuzz_retrato?mode=memory&cache=shared";

// Copies every page of database `de` over `para` (whole-database copy, one transaction).
void copiaBanco(sqlite3* de, sqlite3* para) {
    // sqlite3_backup_init fails when the destination is busy. The step of -1 copies every page at
    // once, and both the step and the finish results are checked.
    sqlite3_backup* c = sqlite3_backup_init(para, "main", de, "main");
    if (!c) falha(std::string("cópia do banco: ") + sqlite3_errmsg(para));
    const int passo = sqlite3_backup_step(c, -1);
    const int fim = sqlite3_backup_finish(c);
    if (passo != SQLITE_DONE || fim != SQLITE_OK) falha(std::string("cópia do banco: ") + sqlite3_errmsg(para));
}

int versaoEsquema(Banco& b) {
    auto st = b.prepara("PRAGMA schema_version");
    return st.executeStep() ? st.getColumn(0).getInt() : -1;
}

std::string minusculas(const char* s) {
    // A null pointer gives an empty string. Table names are kept in lower case because SQLite
    // compares them without case, while hooks and sqlite_master may spell them differently.
    std::string t(s ? s : "");
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
}

std::string aspas(const std::string& nome) {
    std::string s = "\"";
    // Embedded quotes are doubled, so a"b becomes "a""b", and any table or column name becomes a
    // valid quoted identifier.
    for (char c : nome) s += c == '"' ? std::string("\"\"") : std::string(1, c);
    return s + "\"";
}

// A null database name from SQLite is taken as the main database.
bool ehPrincipal(const char* banco) { return !banco || std::strcmp(banco, "main") == 0; }

// Every row written to a table of the main database.
void anotaLinha(void* f, int, const char* banco, const char* tabela, sqlite3_int64) {
    // `f` is the ProgramaFuzz that restaura registers with the hook.
    if (ehPrincipal(banco)) static_cast<ProgramaFuzz*>(f)->tocadas.insert(minusculas(tabela));
}

// A statement that empties a whole table deletes its rows one by one (so the
// row hook sees them), also when it stays compiled for later inputs. Never
// the schema's own tables: a dropped table is deleted from them.
int semEsvaziarDeUmaVez(void*, int acao, const char* tabela, const char*, const char* banco, const char*) {
    // The "sqlite_" prefix marks SQLite's internal tables, such as sqlite_master and
    // sqlite_sequence.
    const bool interna = tabela && std::strncmp(tabela, "sqlite_", 7) == 0;
    return acao == SQLITE_DELETE && !interna && ehPrincipal(banco) ? SQLITE_IGNORE : SQLITE_OK;
}

// The tables of the main database, each after those it refers to, with the
// statements that empty it and copy its rows (and row ids) back from the snapshot.
std::vector<TabelaRetrato> tabelasDoRetrato(Banco& b) {
    std::vector<std::string> nomes;
    {
        // the row-id counters are put back last, on their own
        auto st = b.prepara(
            "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name");
        while (st.executeStep()) nomes.push_back(st.getColumn(0).getString());
    }
    // pais maps each table to the tables it refers to, and filhas maps each table to the tables
    // that refer to it; both use lower-case names. A self-reference is skipped, since otherwise
    // the table would wait on itself forever below.
    std::map<std::string, std::set<std::string>> pais;
    std::map<std::string, std::vector<std::string>> filhas;
    for (const auto& n : nomes) {
        auto st = b.prepara("SELECT \"table\" FROM pragma_foreign_key_list(?, 'main')", n);
        while (st.executeStep()) {
            const std::string pai = minusculas(st.getColumn(0).getText());
            if (pai == minusculas(n.c_str())) continue;
            pais[minusculas(n.c_str())].insert(pai);
            filhas[pai].push_back(minusculas(n.c_str()));
        }
    }
    std::vector<TabelaRetrato> ordem;
    std::set<std::string> postas;
    // Each pass places every table whose parents are all placed already. For example, if A refers
    // to B, the first pass skips A and places B, and the next pass places A. A pass that places
    // nothing means no table can ever be placed, and the run stops.
    while (ordem.size() < nomes.size()) {
        const size_t antes = ordem.size();
        for (const auto& n : nomes) {
            const std::string chave = minusculas(n.c_str());
            if (postas.count(chave)) continue;
            const auto& deles = pais[chave];
            if (!std::all_of(deles.begin(), deles.end(), [&](const std::string& x) { return postas.count(x) > 0; }))
                continue;
            std::string colunas;
            int chaves = 0;
            bool inteiraChave = false;
            auto st = b.prepara("SELECT name, upper(type), pk FROM pragma_table_info(?, 'main')", n);
            while (st.executeStep()) {
                colunas += (colunas.empty() ? "" : ", ") + aspas(st.getColumn(0).getString());
                if (st.getColumn(2).getInt() > 0) {
                    ++chaves;
                    // The type of the last key column is kept; it matters only when there is
                    // exactly one key column.
                    inteiraChave = st.getColumn(1).getString() == "INTEGER";
                }
            }
            // the row id kept, unless a column is it or the table has none
            const bool semRowid =
                !b.consulta("SELECT 1 FROM main.sqlite_master WHERE name = ? AND sql LIKE '%WITHOUT ROWID%'", n).vazio();
            // An INTEGER PRIMARY KEY column is the row id itself, so listing it again would insert
            // it twice. Any other table gets "rowid, " in front, so the copies keep the row ids
            // they had in the snapshot.
            const std::string lista = (chaves == 1 && inteiraChave) || semRowid ? colunas : "rowid, " + colunas;
            TabelaRetrato t;
            t.nome = chave;
            t.filhas = filhas[chave];
            // Both statements are prepared once here and reused at every restore.
            t.apaga = std::make_unique<SQLite::Statement>(b.db(), "DELETE FROM main." + aspas(n));
            t.copia = std::make_unique<SQLite::Statement>(
                b.db(), "INSERT INTO main." + aspas(n) + " (" + lista + ") SELECT " + lista + " FROM retrato." + aspas(n));
            ordem.push_back(std::move(t));
            postas.insert(chave);
        }
        if (ordem.size() == antes) falha("referências circulares entre tabelas");
    }
    // sqlite_sequence exists only when some table uses AUTOINCREMENT. It goes last, with no
    // parents or children.
    if (!b.consulta("SELECT 1 FROM main.sqlite_master WHERE name = 'sqlite_sequence'").vazio()) {
        TabelaRetrato t;
        t.nome = "sqlite_sequence";
        t.apaga = std::make_unique<SQLite::Statement>(b.db(), "DELETE FROM main.sqlite_sequence");
        t.copia = std::make_unique<SQLite::Statement>(
            b.db(), "INSERT INTO main.sqlite_sequence (name, seq) SELECT name, seq FROM retrato.sqlite_sequence");
        ordem.push_back(std::move(t));
    }
    return ordem;
}

}  // namespace

bool ProgramaFuzz::alterado() {
    Banco& b = *p->banco;
    // Four checks are made: the connection's total change count moved, the schema version moved,
    // the hook recorded a table, or the program now uses a different connection handle.
    return sqlite3_total_changes64(b.db().getHandle()) != mudancas || versaoEsquema(b) != esquema ||
           !tocadas.empty() || b.db().getHandle() != ligado;
}

void ProgramaFuzz::restaura() {
    Banco& b = *p->banco;
    sqlite3* h = b.db().getHandle();
    // A transaction left open after the operation is a finding in itself, and the copies below
    // could not start their own transaction on top of it.
    if (sqlite3_get_autocommit(h) == 0) falha("transação deixada aberta depois da operação");
    // the tables written, those that refer to them (the engine may have emptied
    // them along), and the row-id counters
    std::set<std::string> repor = tocadas;
    // Restoring table by table needs the prepared statements, which are valid only on the same
    // connection and the same schema.
    bool conhecidas = h == ligado && versaoEsquema(b) == esquema;
    for (const auto& t : tabelas)  // parents first: the children's children follow
        if (conhecidas && repor.count(t.nome)) repor.insert(t.filhas.begin(), t.filhas.end());
    // The row-id counters are restored whenever any table is restored.
    if (!repor.empty()) repor.insert("sqlite_sequence");
    for (const auto& nome : repor) {
        const bool conhecida = std::any_of(tabelas.begin(), tabelas.end(),
                                           [&](const TabelaRetrato& t) { return t.nome == nome; });
        // A written table with no prepared statements, such as one created by the input, forces
        // the whole-database copy.
        if (!conhecida && nome != "sqlite_sequence") conhecidas = false;
    }
    try {
        if (!conhecidas) {
            copiaBanco(retrato.get(), h);
            // A new connection, including the first call, made from programa(), when ligado is
            // still null, gets the attachment, both hooks and newly prepared statements. These are
            // tied to that handle.
            if (h != ligado) {
                b.executa("ATTACH DATABASE ? AS retrato", std::string(kRetrato));
                sqlite3_update_hook(h, anotaLinha, this);
                sqlite3_set_authorizer(h, semEsvaziarDeUmaVez, nullptr);
                tabelas = tabelasDoRetrato(b);
                ligado = h;
            }
        } else {
            // BEGIN IMMEDIATE takes the write lock up front, so all the deletes and copies land as
            // one transaction.
            b.db().exec("BEGIN IMMEDIATE");
            // (the counters last: copying the other tables moves them)
            for (auto t = tabelas.rbegin(); t != tabelas.rend(); ++t)
                if (repor.count(t->nome) && t->nome != "sqlite_sequence") {
                    // reset() is needed before each exec because the same statement runs again at
                    // every restore.
                    t->apaga->reset();
                    t->apaga->exec();
                }
            for (auto& t : tabelas)
                if (repor.count(t.nome)) {
                    // The counters table comes last in the list, so it is emptied only after every
                    // other copy has moved it, and then it is filled from the snapshot.
                    if (t.nome == "sqlite_sequence") {
                        t.apaga->reset();
                        t.apaga->exec();
                    }
                    t.copia->reset();
                    t.copia->exec();
                }
            b.db().exec("COMMIT");
        }
    } catch (const SQLite::Exception& e) {
        falha(std::string("restauração do banco: ") + e.what());
    }
    // The restore's own deletes and inserts also reach the row hook, so the set is cleared only
    // after them. The change count and schema version then become the baseline that alterado
    // compares against.
    tocadas.clear();
    mudancas = sqlite3_total_changes64(h);
    esquema = versaoEsquema(b);
}

void ProgramaFuzz::confereELimpa() {
    Banco& b = *p->banco;
    // A nonzero operation or deletion mark left on any declaration means an operation did not
    // finish cleanly.
    if (!b.consulta("SELECT 1 FROM DECLARACAO WHERE In_Operacao <> 0 OR In_Decla_Excluida <> 0").vazio())
        falha("declaração em operação depois do fim da operação");
    // prepared once: compiling the check costs more than running it
    if (!integridade) integridade = std::make_unique<SQLite::Statement>(b.db(), "PRAGMA main.quick_check");
    // The statement is reset before the check and again after it, so it never holds a read on the
    // database between inputs.
    integridade->reset();
    const bool integro = integridade->executeStep() && integridade->getColumn(0).getString() == "ok";
    integridade->reset();
    if (!integro) falha("banco corrompido");
    // The restore is skipped when nothing changed, which is the common case for inputs that are
    // rejected early.
    if (alterado()) restaura();
    // A declaration left open, other than the base one, has LimpaPerfil called on it.
    if (p->DeclaracaoAberta.In_Declaracao != 0 && p->DeclaracaoAberta.In_Declaracao != base)
        LimpaPerfil(p->DeclaracaoAberta);
    // The in-memory count of settled declarations is set back as well, since restoring the
    // database does not touch it.
    p->declaracoesLiquidadas = declaracoes;
    ui.limpa();
}

ProgramaFuzz& programa() {
    // The lambda runs only on the first call; later calls return the same object.
    static ProgramaFuzz* f = [] {
        auto* novo = new ProgramaFuzz;
        novo->p = teste::iniciaEm(novo->pasta, novo->ui);
        Banco& b = *novo->p->banco;
        // a scratch database: durability only costs executions here
        b.db().exec("PRAGMA synchronous = OFF");
        b.db().exec("PRAGMA journal_mode = MEMORY");
        // Sim by default, so the base import goes through any question it asks.
        novo->ui.respostaPadrao(Resposta::Sim);
        const auto r = LerDisquete(*novo->p, novo->ui, fs::path(VELT_FUZZ_CORPUS) / "importacao" / "completa.txt");
        LimpaErrosImportacao(b);
        novo->ui.limpa();
        if (!r.importada) falha("a declaração base não foi importada");
        novo->base = r.chave;
        novo->declaracoes = b.ContaDeclaracoes();
        // The URI opens a named in-memory database with shared cache. As long as this handle stays
        // open, held by retrato, the ATTACH of the same name in restaura reaches the same data.
        sqlite3* memoria = nullptr;
        if (sqlite3_open_v2(kRetrato, &memoria, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK)
            falha("banco em memória");
        novo->retrato.reset(memoria);
        copiaBanco(b.db().getHandle(), memoria);
        // This first restore finds ligado null, so it takes the whole-copy path: it attaches the
        // snapshot, installs the hooks and prepares the table statements.
        novo->restaura();
        return novo;
    }();
    return *f;
}

}  // namespace velt::fuzz
