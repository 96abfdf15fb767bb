#pragma once
// The row an import record fills: the values of one form-table row by column
// position, read from the database or new, and written back with cached
// statements (only the columns the record set).
#include "store/banco.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velt {

struct LinhaTabela {
    std::string tabela;
    const std::vector<Coluna>* colunas = nullptr;
    std::vector<Valor> valores;   // by column position
    std::vector<bool> alterados;
    std::int64_t rowid = 0;       // 0: a row still to be added

    int posicao(const std::string& nome) const;  // -1 when the table has no such column
    const Valor& campo(const std::string& nome) const;
    std::string texto(const std::string& nome) const;  // trimmed; "" for null or missing
    // Sets a column; a yes/no column receives 1 or 0.
    void define(int pos, Valor v);
    void define(const std::string& nome, Valor v);
    int tamanho() const { return static_cast<int>(valores.size()); }
};

class AcessoTabelas {
public:
    explicit AcessoTabelas(Banco& banco) : banco_(banco) {}

    // The first row of the declaration in `tabela` (with the month and column when
    // given); false when there is none.
    bool carrega(LinhaTabela& l, const std::string& tabela, std::int64_t chave, std::optional<int> mes = {},
                 std::optional<int> coluna = {});
    LinhaTabela nova(const std::string& tabela);
    // UPDATE of the changed columns, or INSERT of a new row.
    void grava(LinhaTabela& l);

    // A prepared statement kept for the run, reset and with its bindings cleared.
    SQLite::Statement& comando(const std::string& sql);
    Banco& banco() { return banco_; }

private:
    Banco& banco_;
    std::map<std::string, std::unique_ptr<Banco::Emprestado>> cache_;  // lent for the run
};

}  // namespace velt
