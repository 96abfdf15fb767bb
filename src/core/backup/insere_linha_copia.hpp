#pragma once
// Adding the rows of a backup copy to the database: one prepared INSERT per
// table, the declaration key replaced by the new one, auto-numbered columns
// left to the database.
#include "store/banco.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace velt {

class Interacao;

class InsercaoCopia {
public:
    // `substituida`: key of the declaration the copy replaces (-1 when none).
    InsercaoCopia(Banco& banco, Interacao& ui, std::int64_t substituida);
    ~InsercaoCopia();

    // Adds the row of `linha` to table `numero` (1..11). The DECLARACAO row (1)
    // becomes the new declaration in state 1 pointing to the replaced one, which
    // is marked 999. Throws ErroCampoCopia for a field that cannot be read, and
    // database errors as they come.
    void InsereLinhaCopia(int numero, std::string_view linha);

    std::int64_t chaveNova() const { return chaveNova_; }

private:
    struct Tabela;
    Tabela& tabela(int numero);

    Banco& banco_;
    Interacao& ui_;
    std::int64_t substituida_;
    std::int64_t chaveNova_ = 0;
    std::map<int, std::unique_ptr<Tabela>> tabelas_;
};

}  // namespace velt
