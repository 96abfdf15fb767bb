#pragma once
// A database value as read by the generic record sources and lookups.
#include "base/moeda.hpp"
#include "base/tipo_campo.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace SQLite { class Column; class Statement; }

namespace velt {

// An amount column's INTEGER reads as Moeda; a REAL (a cell of TRANSPORTE, an
// expression) as double.
using Valor = std::variant<std::monostate, int64_t, double, std::string, Moeda>;

// Text of a value as the old engine gave it: null -> "", numbers in plain notation.
std::string textoDe(const Valor& v);
int64_t inteiroDe(const Valor& v);
double realDe(const Valor& v);
inline bool ehNulo(const Valor& v) { return std::holds_alternative<std::monostate>(v); }

// The value of a result column of kind `tipo` (an amount kind gives Moeda).
Valor valorDaColuna(const SQLite::Column& c, TipoCampo tipo = TipoCampo::Desconhecido);
// The same, the kind read from the declared type of result column `i`.
Valor valorDaColuna(SQLite::Statement& st, int i);
// Kind of result column `i`: its table column's declared kind; Desconhecido
// for an expression.
TipoCampo TipoDaColunaResultado(SQLite::Statement& st, int i);

// How amounts (and rates) are stored: an INTEGER count of ten-thousandths.
// MoedaDaColuna reads an amount column or an expression over amount columns
// (a sum): INTEGER is that count, REAL (an older database) goes through
// Moeda::deDouble, text with "." is read as a number, null and other text 0.
// Banco::liga binds a Moeda as its count.
Moeda MoedaDaColuna(const SQLite::Column& c);
// The first column of the next row of a sum of amounts (0 without a row); a sum
// beyond 64 bits throws std::overflow_error, as Moeda's own arithmetic does.
Moeda SomaMontantes(SQLite::Statement& consulta);

// An amount column as money: numbers as stored, text with "." as decimal
// point; 0 when it is none of these.
Moeda MontanteDe(const Valor& v);

// Rows of a query, with field access by name (case-insensitive) and by position.
class Registros {
public:
    std::vector<std::string> colunas;
    std::vector<std::vector<Valor>> linhas;

    int indice(const std::string& coluna) const;  // -1 when absent
    const Valor& campo(size_t linha, const std::string& coluna) const;
    std::string texto(size_t linha, const std::string& coluna) const { return textoDe(campo(linha, coluna)); }
    size_t tamanho() const { return linhas.size(); }
    bool vazio() const { return linhas.empty(); }

    static Registros de(SQLite::Statement& consulta);
};

}  // namespace velt
