#pragma once
// Kinds of database columns, read back from the declared types of the schema.
// The numbers are the type numbers shown in the "sem tratamento" messages.
#include <string>
#include <string_view>

namespace velt {

enum class TipoCampo : int {
    Desconhecido = 0,
    SimNao = 1,
    Byte = 2,
    Inteiro = 3,   // 16-bit
    Longo = 4,     // 32-bit (also auto-numbers)
    Moeda = 5,
    Simples = 6,   // single precision
    Duplo = 7,     // double precision
    Data = 8,
    Texto = 10,
    Memo = 12,
};

struct DescricaoTipo {
    TipoCampo tipo = TipoCampo::Desconhecido;
    int tamanho = 0;  // size of TEXT(n); 0 otherwise
    bool real = false;  // an amount kind without _INT: its values are REAL
};

// "TEXT(14)" -> {Texto, 14}; "CURRENCY_INT" -> {Moeda}; "INTEGER" (auto-number) -> {Longo}.
// The amount kinds are declared CURRENCY_INT, SINGLE_INT and DOUBLE_INT: INTEGER
// columns holding counts of ten-thousandths (Moeda::bruto). CURRENCY, SINGLE and
// DOUBLE are the same kinds in databases of earlier builds, which held REAL values.
DescricaoTipo interpretaTipoDeclarado(std::string_view declarado);

inline bool ehNumerico(TipoCampo t) {
    return t == TipoCampo::Byte || t == TipoCampo::Inteiro || t == TipoCampo::Longo ||
           t == TipoCampo::Moeda || t == TipoCampo::Simples || t == TipoCampo::Duplo ||
           t == TipoCampo::SimNao;
}
// Currency, single and double: the kinds whose values are amounts (Moeda).
inline bool ehMontante(TipoCampo t) {
    return t == TipoCampo::Moeda || t == TipoCampo::Simples || t == TipoCampo::Duplo;
}
inline bool ehTexto(TipoCampo t) { return t == TipoCampo::Texto || t == TipoCampo::Memo; }

}  // namespace velt
