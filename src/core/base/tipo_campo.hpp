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
};

// "TEXT(14)" -> {Texto, 14}; "CURRENCY" -> {Moeda}; "INTEGER" (auto-number) -> {Longo}.
DescricaoTipo interpretaTipoDeclarado(std::string_view declarado);

inline bool ehNumerico(TipoCampo t) {
    return t == TipoCampo::Byte || t == TipoCampo::Inteiro || t == TipoCampo::Longo ||
           t == TipoCampo::Moeda || t == TipoCampo::Simples || t == TipoCampo::Duplo ||
           t == TipoCampo::SimNao;
}
inline bool ehTexto(TipoCampo t) { return t == TipoCampo::Texto || t == TipoCampo::Memo; }

}  // namespace velt
