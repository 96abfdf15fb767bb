#pragma once
// Databases of earlier builds declared amounts CURRENCY, SINGLE or DOUBLE and held
// them as REAL (or, in NUMERIC columns, whole numbers as INTEGER). This build
// holds them as counts of ten-thousandths (see MoedaDaColuna); the conversion runs
// once, at start-up, and PRAGMA user_version records it.
namespace SQLite { class Database; }

namespace velt {

// user_version of a database whose amounts are counts of ten-thousandths.
inline constexpr int kVersaoMontantes = 1;

// When user_version is below kVersaoMontantes: rebuilds every table with an old
// amount column (but TRANSPORTE.Va_Transporte, which holds the transport
// memory's cells) with the column's *_INT kind, each REAL through
// Moeda::deDouble as reads used to do, keeping indexes, triggers, the
// auto-number sequence and the cascades; then sets user_version. One
// transaction: on failure (a value out of range, a broken foreign key) it
// throws and the database is as it was. Returns whether it ran.
bool MigraMontantes(SQLite::Database& db);

}  // namespace velt
