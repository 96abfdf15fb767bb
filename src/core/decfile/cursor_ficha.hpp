#pragma once
// The rows of a form's query read one at a time into one reused row: only the
// columns the record uses (the value range and In_Mes) are converted.
#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <string>
#include <vector>

#include "decfile/registro_ficha.hpp"

namespace velt {

class Banco;

class CursorFicha {
public:
    // `sql` selects every column of the form's table for the declaration (one bound value).
    CursorFicha(Banco& banco, const std::string& sql, std::int64_t declaracao, int priCpoTabela, int ultCpoTabela);

    bool proxima();
    ValoresLinha linha() const { return {valores_, colunaMes_}; }

private:
    SQLite::Statement st_;
    std::vector<Valor> valores_;
    std::vector<int> posicoes_;
    std::vector<TipoCampo> tipos_;  // declared kinds of the result columns
    int colunaMes_ = -1;
};

}  // namespace velt
