#pragma once
// Format codes (Co_FormatoCol1) of the dictionary-driven record fields: one
// table holds, for each code, how a value is written into the declaration file
// and how a field of an import file is read back into a value.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/moeda.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/valor.hpp"

namespace velt {

// A field written by its code.
struct CampoFormatado {
    bool tratado = true;       // false: a code without a rule (nothing written)
    bool consomeColuna = true; // false only for code 0 (the layout row is skipped)
    std::string texto;
};

// A field read by its code.
struct CampoImportado {
    bool tratado = true;            // false: a code without a rule
    bool valido = true;
    std::string erro;               // message code of an invalid field ("" : no row)
    bool verificaDominio = false;   // Critica_Dominio decides too
    std::string textoDominio;       // the text it is given
    std::string erroDominio = msg::CampoInvalido;  // its message ("" : invalid without a row)
    bool guarda = true;             // false: accepted without a value
    Valor valor;
    bool avanca = true;             // false: the reading position stays (code 9)
};

// One field of width `largura` from `valor` by `codigo`. `excecaoLogica` marks the
// yes/no exception of code 4 (form "04" at table position 2, form "09" at 5).
CampoFormatado FormataCampoKVB(int codigo, const Valor& valor, int largura, bool excecaoLogica = false);

// What a format code makes of one field's text (Windows-1252). `codigo` is -1
// when the layout row has none; `aposUltimo`: the field just after
// Nu_Ult_Cpo_Layout; `ficha` only changes the domain message of code 6.
CampoImportado ConverteCampo(int codigo, std::string_view texto, bool aposUltimo, const std::string& ficha = {});

// amount × fator in whole units, halves away from zero, without overflow.
__int128 UnidadesVezes(Moeda m, std::int64_t fator);

// The code of a layout row's Co_FormatoCol1 text; -1 when it is not a number.
int CodigoFormato(const std::string& texto);

}  // namespace velt
