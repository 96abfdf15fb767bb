#pragma once
// Error rows of an import. The rows are kept with the run while it reads and
// written into ERRO_PENDENCIA once the outcome is decided, so that a run rolled
// back leaves its report and nothing else.
#include "import/estado_importacao.hpp"

#include <string>
#include <vector>

namespace velt {

inline constexpr const char* kRotuloHeader = "VL2008ET";

// Appends an error of the current run; `descricaoCampo` names the dictionary field
// whose description goes into the row when it differs from the field number.
void GravaErroImportacao(EstadoImportacao& e, int registro, const std::string& rotulo, int campo,
                         const std::string& codigo, const std::string& arg1 = {}, const std::string& arg2 = {},
                         int descricaoCampo = -1);
// The same for the current record and label, field `campo`.
void ErroRegistro(EstadoImportacao& e, int campo, const std::string& codigo, int descricaoCampo = -1);

// One row of ERRO_PENDENCIA as the import writes it.
struct LinhaErroImportacao {
    std::string CO_SEQUENCIA, No_Pasta, Nu_Ficha, No_Ficha, No_Campo, Nu_Mensagem, In_Mensagem, No_Mensagem;
    int Co_Linha = 0;
};
std::vector<LinhaErroImportacao> DescreveErros(Programa& p, const std::vector<ErroImportacao>& erros);
// Appends the rows to ERRO_PENDENCIA.
void GravaErrosPendencia(Programa& p, const std::vector<ErroImportacao>& erros);

}  // namespace velt
