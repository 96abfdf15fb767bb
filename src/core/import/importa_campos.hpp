#pragma once
// Fields of a dictionary-driven record by format code (Importa_Registro).
#include "import/linha_tabela.hpp"
#include "store/valor.hpp"

#include <string>
#include <string_view>

namespace velt {

struct EstadoImportacao;

// What a format code makes of one field's text.
struct CampoImportado {
    bool tratado = true;            // false: a code without a rule
    bool valido = true;
    std::string erro;               // message code of an invalid field ("" : no row)
    bool verificaDominio = false;   // Critica_Dominio decides too
    std::string textoDominio;       // the text it is given
    std::string erroDominio = "900240";  // its message ("" : invalid without a row)
    bool guarda = true;             // false: accepted without a value
    Valor valor;
    bool avanca = true;             // false: the reading position stays (code 9)
};

// `codigo`: Co_FormatoCol1 as a number (-1 when it is none); `aposUltimo`: the field
// just after Nu_Ult_Cpo_Layout; `ficha` only changes the domain message of code 6.
CampoImportado ConverteCampo(int codigo, std::string_view texto, bool aposUltimo, const std::string& ficha = {});

// Parses the value fields of `registro` into `linha` by the current layout; any
// faulty field writes its row and clears the record-valid flag. `coluna` is the
// value column (always 1).
void Importa_Registro(EstadoImportacao& e, const std::string& ficha, const std::string& registro, LinhaTabela& linha,
                      int coluna = 1);

}  // namespace velt
