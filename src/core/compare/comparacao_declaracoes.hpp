#pragma once
// Comparing two declarations of one company (an original and its rectifying
// one, or a declaration of the program and a written or imported file): form by
// form in dictionary order, line by line (grid forms per month), row by row for
// list forms (partners matched by CPF/CNPJ, other rows by order) and field by
// field for the registration forms, with the Simples due per month on each side.
#include "base/moeda.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velt {

struct Programa;

// One side of the comparison as shown.
struct LadoComparacao {
    std::int64_t declaracao = 0;  // key in its database
    std::string arquivo;          // the file it was read from ("" : the program's database)
    std::string cnpj;             // 14 digits
    std::string nome;             // No_Nome_Empresarial
    std::string tipo;             // "Original" or "Retificadora"
    std::string situacao;         // "Normal" or the special situation's name
    std::string recibo;           // receipt of the rectified declaration ("" for an original)
};

struct DiferencaItem {
    std::string registro;    // list forms: the row (CPF/CNPJ, or "Linha n"); "" otherwise
    std::string item;        // the line's or field's description from the dictionary
    int mes = 0;             // monthly forms: the month (1..12); 0 otherwise
    std::string periodo;     // the month's name; "" otherwise
    std::optional<std::string> antes, depois;  // as shown; nullopt when absent on that side
    bool calculado = false;  // a line the program computes
};

struct DiferencaFicha {
    std::string pasta;      // folder name
    std::string ficha;      // form number
    std::string descricao;  // the form's description
    bool naPrimeira = true, naSegunda = true;  // whether each declaration has the form
    std::vector<DiferencaItem> itens;
};

struct SimplesDoMes {
    int mes = 0;
    std::string nome;
    std::optional<Moeda> antes, depois;  // nullopt: no row of that month on that side

    bool mudou() const { return antes != depois; }
};

struct ComparacaoDeclaracoes {
    LadoComparacao primeira, segunda;
    std::vector<DiferencaFicha> fichas;  // only forms with differences
    std::string itemSimples;             // description of the line of the Simples due
    std::vector<SimplesDoMes> simples;   // every month with a row on either side

    bool iguais() const { return fichas.empty(); }
    std::size_t quantidade() const;      // differing items
};

// Compares declaration `primeira` of `a` with declaration `segunda` of `b` (the
// same program, or a scratch one holding an imported file). The computed lines
// of both are first brought up to date (their grid forms recomputed and saved,
// as for printing). Throws ErroComparacao when a key names no settled
// declaration or the CNPJs differ.
ComparacaoDeclaracoes ComparaDeclaracoes(Programa& a, std::int64_t primeira, Programa& b, std::int64_t segunda);

// Compares declaration `primeira` of the program with a written declaration file
// (.DEC) or an import file (.txt), imported into a scratch program folder made
// from the pristine files of `pastaPristina`.
ComparacaoDeclaracoes ComparaComArquivo(Programa& p, std::int64_t primeira, const std::filesystem::path& arquivo,
                                        const std::filesystem::path& pastaPristina);

// An amount as the comparison shows it ("1.234,56").
std::string TextoMontante(Moeda valor);

}  // namespace velt
