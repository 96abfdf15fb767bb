// Amounts are stored as INTEGER counts of ten-thousandths; a database of an
// earlier build (REAL amounts) is converted once at start-up.
#include "apoio_testes.hpp"

#include "base/fim_programa.hpp"
#include "import/leitura.hpp"
#include "store/banco.hpp"
#include "store/migracao_montantes.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace velt {
namespace {

using teste::InteracaoRoteirizada;
using teste::PastaTemporaria;

struct ColunaMontante {
    std::string tabela, coluna, tipo;
};

// Lists user tables. The NOT LIKE filter leaves out SQLite's own tables such as sqlite_sequence,
// which hold no amounts.
std::vector<std::string> tabelas(SQLite::Database& db) {
    std::vector<std::string> r;
    SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (q.executeStep()) r.push_back(q.getColumn(0).getString());
    return r;
}

// Every column of an amount kind (new or old declaration), TRANSPORTE's cells apart.
std::vector<ColunaMontante> colunasMontante(SQLite::Database& db) {
    std::vector<ColunaMontante> r;
    for (const auto& t : tabelas(db)) {
        SQLite::Statement q(db, "SELECT name, type FROM pragma_table_info(?)");
        q.bind(1, t);
        while (q.executeStep()) {
            const std::string nome = q.getColumn(0).getString(), tipo = q.getColumn(1).getString();
            if (ehMontante(interpretaTipoDeclarado(tipo).tipo) && !(t == "TRANSPORTE" && nome == "Va_Transporte"))
                r.push_back({t, nome, tipo});
        }
    }
    return r;
}

// Opens its own read-only connection so the stamp can be read before the program has started and
// possibly converted the file.
int versao(const std::string& arquivo) {
    SQLite::Database db(arquivo, SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA user_version").getInt();
}

// Reads the first column of the first row. It checks that SQLite stores the value as INTEGER, not
// only that it reads back equal, because getInt64 would also turn a REAL into a number.
int64_t bruto(SQLite::Database& db, const std::string& sql) {
    SQLite::Statement q(db, sql);
    EXPECT_TRUE(q.executeStep()) << sql;
    EXPECT_EQ(q.getColumn(0).getType(), SQLITE_INTEGER) << sql;
    return q.getColumn(0).getInt64();
}

TEST(MontantesInteiros, BancoEntregueEImportacaoNaoGuardamReal) {
    PastaTemporaria pasta;
    // The delivered database already carries the stamp, so starting on it converts nothing.
    EXPECT_EQ(versao(pasta.arquivo("VELT2008.mdb")), kVersaoMontantes);
    InteracaoRoteirizada ui;
    auto p = teste::iniciaEm(pasta, ui);
    auto& db = p->banco->db();
    const auto montantes = colunasMontante(db);
    // 131 is the lower bound the test sets for the delivered schema's amount columns.
    EXPECT_GE(montantes.size(), 131u);
    for (const auto& c : montantes)
        EXPECT_EQ(c.tipo.size() > 4 ? c.tipo.substr(c.tipo.size() - 4) : c.tipo, "_INT") << c.tabela << "." << c.coluna;

    ui.respostaPadrao(Resposta::Sim);
    LerDisquete(*p, ui, fs::path(VELT_FONTE_DIR) / "tests/golden/me_seis_meses/entrada.txt");
    // Fails at once if the import wrote no rows, because otherwise the REAL check below would pass
    // on empty tables.
    ASSERT_GT(db.execAndGet("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A").getInt(), 0);
    for (const auto& c : montantes) {
        // typeof is evaluated per stored value, so a single REAL cell in any row is counted,
        // whatever the column's declared type.
        const auto n = db.execAndGet("SELECT COUNT(*) FROM \"" + c.tabela + "\" WHERE typeof(\"" + c.coluna +
                                     "\") = 'real'")
                           .getInt();
        EXPECT_EQ(n, 0) << c.tabela << "." << c.coluna;
    }
}

// The pristine database turned into one of an earlier build: the old declared
// types, every amount as REAL reais, user_version 0.
void envelhece(const std::string& arquivo) {
    // The amount columns are listed before the schema text is rewritten, so the list uses the
    // current declarations.
    SQLite::Database db(arquivo, SQLite::OPEN_READWRITE);
    const auto montantes = colunasMontante(db);
    db.exec("PRAGMA writable_schema = ON");
    // Editing sqlite_master directly changes only the declared type names; the stored values are
    // not touched by it. Without "_INT" the names no longer contain "INT", so SQLite stops giving
    // those columns INTEGER affinity.
    db.exec("UPDATE sqlite_master SET sql = replace(replace(replace(sql, 'CURRENCY_INT', 'CURRENCY'), "
            "'DOUBLE_INT', 'DOUBLE'), 'SINGLE_INT', 'SINGLE') WHERE type = 'table'");
    db.exec("PRAGMA writable_schema = OFF");
    for (const auto& c : montantes)
        db.exec("UPDATE \"" + c.tabela + "\" SET \"" + c.coluna + "\" = \"" + c.coluna + "\" / 10000.0");
    // Clearing the stamp is what makes the next start treat the file as one to convert.
    db.exec("PRAGMA user_version = 0");
}

// A declaration with awkward amounts, written the way an earlier build did.
void preencheAntiga(const std::string& arquivo, const char* lucroExtra = "12345678901.2345") {
    // The values below cover the conversion cases: 0.1 + 0.2 and 1.1 + 2.2 are inexact in binary,
    // -1234.5678 is negative, and NULL must stay NULL. lucroExtra is pasted into the SQL unquoted,
    // so it must be a valid numeric literal.
    SQLite::Database db(arquivo, SQLite::OPEN_READWRITE);
    db.exec("INSERT INTO DECLARACAO (In_Declaracao, Nu_CNPJ, In_Operacao, In_Decla_Excluida, Va_LimiteME, "
            "Va_LimiteEPP) VALUES (7, '11222333000181', 0, 0, 240000.0, 2400000.01)");
    // Raises the auto-number past the inserted key so the test can check it survives the
    // conversion.
    db.exec("UPDATE sqlite_sequence SET seq = 41 WHERE name = 'DECLARACAO'");
    db.exec(std::string("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, Va_Percentual_Total, "
                        "Va_Lucro, Va_Rendimentos) VALUES (7, 1, '52998224725', 33.33, 0.1 + 0.2, ") +
            lucroExtra + "), (7, 2, '11144477735', 66.67, -1234.5678, NULL)");
    db.exec("INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, Linha_01, Lin08PercCalc) "
            "VALUES (7, 1, 1, 1.1 + 2.2, 5.4)");
}

TEST(MontantesInteiros, BancoAntigoConvertidoUmaVezExato) {
    PastaTemporaria pasta;
    const std::string mdb = pasta.arquivo("VELT2008.mdb");
    // Index and trigger names are collected before aging so they can be compared with the
    // converted database.
    std::set<std::string> anexosAntes;
    {
        SQLite::Database db(mdb, SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('index', 'trigger')");
        while (q.executeStep()) anexosAntes.insert(q.getColumn(0).getString());
    }
    // Copied before aging: the copy keeps the original integer counts for comparison.
    fs::copy_file(mdb, pasta.arquivo("pristino.mdb"));
    envelhece(mdb);
    preencheAntiga(mdb);

    InteracaoRoteirizada ui;
    auto p = teste::iniciaEm(pasta, ui);
    auto& db = p->banco->db();
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), kVersaoMontantes);
    // After conversion every amount column is declared with "_INT".
    for (const auto& c : colunasMontante(db)) EXPECT_NE(c.tipo.find("_INT"), std::string::npos) << c.coluna;

    struct Caso {
        const char* sql;
        int64_t esperado;
    };
    for (const auto& c : {
             // Worked results of the conversion. 2400000.01 gives 24000000100. 0.1 + 0.2 (slightly
             // above 0.3) gives 3000, so values are rounded, not truncated. -1234.5678 gives
             // -12345678. 1.1 + 2.2 gives 33000.
             Caso{"SELECT Va_LimiteME FROM DECLARACAO", 2400000000},  // a whole REAL kept as INTEGER before
             Caso{"SELECT Va_LimiteEPP FROM DECLARACAO", 24000000100},
             Caso{"SELECT Va_Lucro FROM DIRIGENTES_SOCIOS_TITULAR WHERE N = 1", 3000},
             Caso{"SELECT Va_Rendimentos FROM DIRIGENTES_SOCIOS_TITULAR WHERE N = 1", 123456789012345},
             Caso{"SELECT Va_Lucro FROM DIRIGENTES_SOCIOS_TITULAR WHERE N = 2", -12345678},
             Caso{"SELECT Va_Percentual_Total FROM DIRIGENTES_SOCIOS_TITULAR WHERE N = 2", 666700},
             Caso{"SELECT Linha_01 FROM APURACAO_SIMPLES_04A", 33000},
             Caso{"SELECT Lin08PercCalc FROM APURACAO_SIMPLES_04A", 54000},
             Caso{"SELECT Sum(Va_Lucro) FROM DIRIGENTES_SOCIOS_TITULAR", 3000 - 12345678},
         })
        EXPECT_EQ(bruto(db, c.sql), c.esperado) << c.sql;
    // A NULL amount stays NULL instead of becoming zero.
    EXPECT_TRUE(db.execAndGet("SELECT Va_Rendimentos FROM DIRIGENTES_SOCIOS_TITULAR WHERE N = 2").isNull());

    // The shipped tables come back to the pristine counts, with indexes,
    // triggers, the auto-number and the cascades kept.
    db.exec("ATTACH DATABASE '" + pasta.arquivo("pristino.mdb") + "' AS pristino");
    // EXCEPT yields the rows in main that have no identical row in the copy. Zero means dividing
    // by 10000.0 and converting back restored every value exactly. Only this direction is checked.
    for (const char* t : {"CB_PERCENTUAL_BASICO", "CB_PERCENTUAL_IPI", "CB_PERCENTUAL_CONVENIOS"})
        EXPECT_EQ(db.execAndGet(std::string("SELECT COUNT(*) FROM (SELECT * FROM main.") + t +
                                " EXCEPT SELECT * FROM pristino." + t + ")")
                      .getInt(),
                  0)
            << t;
    db.exec("DETACH DATABASE pristino");
    {
        std::set<std::string> anexosDepois;
        SQLite::Statement q(db, "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('index', 'trigger')");
        while (q.executeStep()) anexosDepois.insert(q.getColumn(0).getString());
        EXPECT_EQ(anexosDepois, anexosAntes);
        SQLite::Statement chaves(db, "PRAGMA foreign_key_check");
        EXPECT_FALSE(chaves.executeStep());
    }
    EXPECT_EQ(db.execAndGet("SELECT seq FROM sqlite_sequence WHERE name = 'DECLARACAO'").getInt(), 41);
    // Deleting the declaration must empty its child tables, which shows the cascades still work
    // after conversion.
    p->banco->ExcluiDeclaracao(7);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM DIRIGENTES_SOCIOS_TITULAR").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A").getInt(), 0);

    // A second start finds the stamp and converts nothing.
    EXPECT_FALSE(MigraMontantes(db));
    // The first instance is closed before the second start opens the same file.
    p.reset();
    InteracaoRoteirizada ui2;
    auto p2 = teste::iniciaEm(pasta, ui2);
    EXPECT_EQ(p2->banco->db().execAndGet("PRAGMA user_version").getInt(), kVersaoMontantes);
}

TEST(MontantesInteiros, FalhaNaConversaoDeixaOBancoComoEstava) {
    PastaTemporaria pasta;
    const std::string mdb = pasta.arquivo("VELT2008.mdb");
    envelhece(mdb);
    // 1e300 times 10000 does not fit in a 64-bit integer, so the conversion has to fail.
    preencheAntiga(mdb, "1e300");  // beyond any amount

    InteracaoRoteirizada ui;
    // The failed start ends the program through FimDoPrograma, after telling the user that the
    // database was left unchanged.
    EXPECT_THROW(teste::iniciaEm(pasta, ui), FimDoPrograma);
    ASSERT_FALSE(ui.textos().empty());
    EXPECT_NE(ui.textos().back().find("o banco de dados não foi alterado"), std::string::npos) << ui.textos().back();

    SQLite::Database db(mdb, SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 0);
    // Every check below reads the file after the failure: the stamp is still 0, the old type names
    // are intact, the REAL values are unchanged, and no table named with the velt_nova_ prefix is
    // left.
    for (const auto& c : colunasMontante(db)) EXPECT_EQ(c.tipo.find("_INT"), std::string::npos) << c.coluna;
    EXPECT_EQ(db.execAndGet("SELECT typeof(Va_Lucro) FROM DIRIGENTES_SOCIOS_TITULAR WHERE N = 1").getString(), "real");
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'velt_nova_%'").getInt(), 0);
}

}  // namespace
}  // namespace velt
