#pragma once
// A database value as read by the generic record sources and lookups.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace SQLite { class Column; class Statement; }

namespace velt {

class Moeda;

using Valor = std::variant<std::monostate, int64_t, double, std::string>;

// Text of a value as the old engine gave it: null -> "", numbers in plain notation.
std::string textoDe(const Valor& v);
int64_t inteiroDe(const Valor& v);
double realDe(const Valor& v);
inline bool ehNulo(const Valor& v) { return std::holds_alternative<std::monostate>(v); }

Valor valorDaColuna(const SQLite::Column& c);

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
