#pragma once
// Fields of the list forms by name, as typed outside the windows (the command
// line): the column a name stands for and the stored text of a typed value.
#include "forms/lista_linhas.hpp"

#include <optional>
#include <string>
#include <vector>

namespace velt {

struct CampoLista {
    const char* nome;    // short name ("cpf", "valor", ...)
    const char* coluna;  // column of the form's table
};
// The typed fields of a form, in the order of its edit area.
const std::vector<CampoLista>& CamposDaFicha(const std::string& ficha);
// The edited column of the form named `nome` (any case); nullptr when there is none.
const ColunaLista* ColunaDaLista(const DefinicaoLista& def, const std::string& nome);
// The column of a short name or column name (any case); "" when the form has no such field.
std::string ColunaDoCampo(const std::string& ficha, const std::string& nome);

// The stored text of a typed value: amounts in the Brazilian convention
// ("1.234,56", not negative, within the record's width), flags "sim"/"não"/"1"/"0",
// months "1".."12" as two digits, administrative and DComp numbers without their
// punctuation; texts by the column's rule. `texto` is empty when the value does
// not fit the field; `recusa` then holds the field's message when it has one.
struct CampoDigitado {
    std::optional<std::string> texto;
    std::optional<RecusaCampo> recusa;
};
CampoDigitado TextoDoCampo(const DefinicaoLista& def, const std::string& coluna, const std::string& valor,
                           const CamposLinha& linha);

// The column's rule on a stored value: a text's characters and size, an
// amount's width ("." notation). Columns without a rule pass.
std::optional<RecusaCampo> CriticaColunaLista(const ColunaLista& coluna, std::string_view gravado);
// The rule of an amount column on a stored amount already read as money.
std::optional<RecusaCampo> CriticaValorLista(const ColunaLista& coluna, const Moeda& valor);

// A new row as the window starts it: amounts 0, form 08 of type "2", form 09 without motive.
CamposLinha LinhaInicial(const DefinicaoLista& def);

}  // namespace velt
