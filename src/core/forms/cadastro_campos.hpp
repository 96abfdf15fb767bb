#pragma once
// The bound fields of forms 02 (company data, columns of DECLARACAO) and 03
// (representative and accountable person, REPRESENTANTE_RESPONSAVEL): one table
// of column, control, caption, mask, class and size, and the key filter every
// field applies. The windows and the command line both read this table.
#include "forms/regra_campo.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velt {

// What the key filter lets into a field.
enum class ClasseTecla {
    Numerica,    // digits and the blank
    Email,       // digits, letters, "-", ".", "_", "@" and the blank
    TextoLivre,  // the free-text class of FiltraTecla
};

// The check a value passes before it is stored.
enum class RegraCampo {
    Nenhuma,
    Natureza,          // CB_NATUREZA_JURIDICA ("0000" without look-up)
    UF,                // CB_UF
    UFLogradouro,      // CB_UF; a new state clears the municipality
    Municipio,         // CB_MUNICIPIO of the address state
    TipoLogradouro,    // CB_TIPO_LOGRADOURO
    CPFRepresentante,  // CPF; a change is announced
    CPFResponsavel,    // CPF
};

struct CampoCadastro {
    const char* ficha;     // "02" or "03"
    const char* tabela;    // DECLARACAO or REPRESENTANTE_RESPONSAVEL
    const char* coluna;
    const char* controle;  // name of the window's control
    const char* legenda;   // caption (also the control's accessible name)
    const char* mascara;   // input mask ("9" a digit, "\" before a literal); empty for none
    const char* classe;    // "NUM" or "ALF"
    ClasseTecla tecla;
    RegraCampo regra;
    int tamanho;           // characters of the column
    bool oculto = false;   // kept on the row but not shown

    bool uf() const { return regra == RegraCampo::UF || regra == RegraCampo::UFLogradouro; }
    bool lista() const { return regra == RegraCampo::Municipio || regra == RegraCampo::TipoLogradouro; }
};

// Fields of forms 02 and 03 in the order of their windows.
std::span<const CampoCadastro> CamposCadastro();
// A field by column name (case-insensitive) or by control name; nullptr when none.
const CampoCadastro* CampoPorColuna(std::string_view coluna);
const CampoCadastro* CampoPorControle(std::string_view controle);

// With Ctrl held, the codes of the menu shortcuts pass untouched
// ("001 004 005 006 007 009 013 014 016 018 019 020").
bool AtalhoComControle(char32_t codigo);

// The key filter of a field: the character to insert (a state code is
// upper-cased) or 0 when the key is dropped. Backspace always passes.
char32_t FiltraTeclaCampo(const CampoCadastro& campo, char32_t codigo, bool controle);

// A whole text (typed, pasted or given on the command line) through the key
// filter: the characters that pass, in order. `recusado` gets the first dropped
// character (empty when none).
std::string FiltraTextoCampo(const CampoCadastro& campo, std::string_view texto,
                             std::optional<char32_t>* recusado = nullptr);

// The field's rule on a value without its mask (ValorSemMascara): the characters
// of its key filter (a number takes digits only, never a blank, as the file's
// reader requires) and its size. Entry, verification and restore use it alike.
std::optional<RecusaCampo> CriticaValorCadastro(const CampoCadastro& campo, std::string_view valor);

// The value of the column for a text shown in a masked field: the mask's
// literals (".", "-", "/") and blanks left out. Unmasked fields keep the text.
std::string ValorSemMascara(const CampoCadastro& campo, std::string_view texto);

}  // namespace velt
