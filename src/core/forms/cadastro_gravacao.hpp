#pragma once
// Reading and storing the fields of forms 02 and 03: one value is checked by
// the key filter, the column's size and the field's rule (legal nature, state,
// municipality, street type, CPF) and written alone, or refused and nothing is
// written. The windows call it when a field is left, the command line for
// every --campo.
#include "forms/cadastro_campos.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace velt {

class Banco;
struct Programa;
struct PerfilDeclaracao;

struct ResultadoCampo {
    bool aceito = false;
    // Message code: the refusal (msg::NaturezaJuridicaInexistente, msg::UfInexistente, msg::InformeMunicipio,
    // msg::InformeTipoLogradouro, msg::CpfInvalido), or msg::CpfRepresentanteAlterado when a representative's CPF was
    // changed (accepted).
    std::string codigo;
    // A refusal without a message code (a character the field does not take, too long).
    std::string texto;
    std::string valor;           // the value in the column after the call
    std::string nomeNatureza;    // the legal nature's name (legal nature field)
    bool municipioLimpo = false; // a new or emptied address state cleared Co_Municipio
};

// The stored value of a field (trimmed on the right; empty without a row).
std::string LeCampoCadastro(Banco& banco, std::int64_t declaracao, const CampoCadastro& campo);
// The stored values of every field of forms 02 and 03 by column, one read per table.
std::map<std::string, std::string> LeCamposCadastro(Banco& banco, std::int64_t declaracao);

// Checks `valor` for the field of declaration `declaracao` and stores it. The
// value is taken as typed: a masked field's literals are left out, a state is
// upper-cased; any character the key filter drops refuses the value. When the
// declaration is the open profile's, its name, legal nature and state follow.
ResultadoCampo GravaCampoCadastro(Banco& banco, PerfilDeclaracao& perfil, std::int64_t declaracao,
                                  const CampoCadastro& campo, std::string_view valor);

// As GravaCampoCadastro, and shows its message through the program's message
// service (title argument: the form's title). `mostrado` is the profile the
// caller shows, kept current when it is this declaration's.
ResultadoCampo AplicaCampoCadastro(Programa& p, PerfilDeclaracao& mostrado, std::int64_t declaracao,
                                   const CampoCadastro& campo, std::string_view valor, const std::string& titulo);

// While an address state is typed (before the field is left): whether the
// municipality list is enabled (a known state) and whether the municipality is
// cleared (a known state other than the stored one, or an emptied field).
struct ReacaoUF {
    bool listaHabilitada = false;
    bool limpaMunicipio = false;
};
ReacaoUF UFDigitada(Banco& banco, std::string_view texto, const std::string& armazenado);
// Empties Co_Municipio of the declaration.
void LimpaMunicipio(Banco& banco, std::int64_t declaracao);

}  // namespace velt
