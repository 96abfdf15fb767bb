#pragma once
// What the last verification left for the rest of the program: the counts, the
// query that lists its items and the flag raised while it runs.
#include <string>

namespace velt {

// Lists every item of the last run, in form, column, line and code order.
inline constexpr const char* ConsultaPendencias =
    "Select * from ERRO_PENDENCIA Where (In_MENSAGEM Between '2' And '5')"
    " ORDER by No_Ficha, Co_Coluna, Co_Linha, Nu_Mensagem";

struct EstadoVerificacao {
    int TotalErros = 0;   // items of class "2" or "3"
    int TotalAvisos = 0;  // items of class "4" or "5"
    bool VerificacaoEmCurso = false;
};

}  // namespace velt
