#pragma once
// The values a golden case expects after its import, one a line of esperado.txt:
//   ficha 04A linha 19 mes 01 = 900,00     the item's cell in the month's column
//   ficha 04A linha 19 = 7.740,00          without a month: the sum of the columns
//   percentual 04A linha 08 mes 05 = 5,40  the month's rate computed by the program
//   lista 06 linhas = 8                    rows of a list form
//   lista 06 total = 10.500,50             the list form's total
// "#" starts a comment; blank lines are skipped.
#include "base/moeda.hpp"

#include <string>
#include <vector>

namespace velt::teste {

enum class TipoValorEsperado { Celula, Percentual, Lista };

inline constexpr int kQuantidadeLinhasLista = -1;  // `linha` of "lista F linhas"

struct ValorEsperado {
    TipoValorEsperado tipo = TipoValorEsperado::Celula;
    std::string ficha;
    int linha = 0;  // item number; for a list, kQuantidadeLinhasLista or 0 (total)
    int mes = 0;    // 0: every column
    Moeda valor;
    int linhaArquivo = 0;
    std::string texto;  // the line without its comment
};

struct ValoresEsperados {
    std::vector<ValorEsperado> valores;
    std::string erro;  // the first line not understood, with its number
};

ValoresEsperados LeValoresEsperados(const std::string& conteudo);

}  // namespace velt::teste
