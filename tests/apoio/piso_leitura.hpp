#pragma once
// The floor of the benchmarks that read a whole declaration: every row of
// every table that holds it, read column by column through statements
// prepared once, in one read transaction.
#include "store/banco.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velt::teste {

class PisoLeitura {
public:
    PisoLeitura(Banco& banco, std::int64_t declaracao);
    // Reads every row once; returns the length of the values read as text.
    std::size_t le();

private:
    Banco& banco_;
    std::int64_t declaracao_;
    std::vector<SQLite::Statement> consultas_;
};

}  // namespace velt::teste
