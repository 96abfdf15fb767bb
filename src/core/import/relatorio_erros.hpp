#pragma once
// Reading back the report of the last import (the rows of ERRO_PENDENCIA in
// the report's order, their counts) and discarding what an import left behind.
#include "import/erros_importacao.hpp"

#include <vector>

namespace velt {

class Banco;
struct Programa;

// The rows of the report, ordered by record, key, line and description.
std::vector<LinhaErroImportacao> LeErrosImportacao(Banco& banco);

struct ContagemErrosImportacao {
    int avisos = 0;  // class "4"
    int erros = 0;   // class "2"
};
ContagemErrosImportacao ContaErrosImportacao(Banco& banco);

// The report is emptied when its window closes.
void LimpaErrosImportacao(Banco& banco);

// Closing the import dialog: a declaration still in its import state (1) is
// removed with its rows, and the report emptied.
void DescartaImportacaoInacabada(Banco& banco);

}  // namespace velt
