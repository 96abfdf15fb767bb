#pragma once
// The rows of one query read once and kept compact for the rules: numbers in
// place, texts in one buffer. Fields are reached by position; a position is
// looked up by name once per query.
#include "store/valor.hpp"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

namespace velt {

class TabelaLida {
public:
    TabelaLida() = default;
    // The rows of `sql`, whose one parameter is the declaration's key.
    TabelaLida(SQLite::Database& db, const std::string& sql, std::int64_t declaracao);

    int indice(std::string_view coluna) const;  // any case; -1 when absent
    std::size_t tamanho() const { return linhas_; }
    bool vazio() const { return linhas_ == 0; }

    // The field as Registros gives it; null for the position -1.
    Valor valor(std::size_t linha, int coluna) const;
    bool nulo(std::size_t linha, int coluna) const;
    // The field's text as textoDe gives it, without blanks at its ends.
    std::string texto(std::size_t linha, int coluna) const;
    // The same text without a copy of a text field (a number's text is made in `apoio`).
    std::string_view texto(std::size_t linha, int coluna, std::string& apoio) const;

private:
    struct Celula {
        int tipo = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT (blobs too) or SQLITE_NULL
        std::uint32_t tamanho = 0;
        union {
            std::int64_t inteiro;
            double real;
            std::size_t inicio;  // of a text in textos_
        };
        Celula() : inteiro(0) {}
    };
    const Celula* celula(std::size_t linha, int coluna) const;

    std::vector<std::string> colunas_;
    std::vector<bool> montantes_;  // per column: an amount kind
    // Row after row, in blocks: a large table grows without moving what was read.
    std::deque<Celula> celulas_;
    std::string textos_;
    std::size_t linhas_ = 0;
};

}  // namespace velt
