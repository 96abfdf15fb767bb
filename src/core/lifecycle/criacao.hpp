#pragma once
// Creating a declaration's rows: the DECLARACAO row of the new profile
// (CriaNovaDeclaracao), loading it and its representatives row (CarregaFields),
// the representatives copied from another declaration (Copia_REPRESENTANTE) and
// the empty form rows of the period (CriaLinhasFichas).
#include "lifecycle/registro_nova.hpp"
#include "store/perfil.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace velt {

class Banco;
struct PerfilDeclaracao;

// The registration columns of DECLARACAO (company, address, contact).
const std::vector<std::string>& ColunasCadastro();

// Adds the DECLARACAO row of the record with In_Operacao = `operacao`; with an
// existing key and the answer Yes, its registration columns are copied too.
// The new key is read back into the record and returned.
std::int64_t CriaNovaDeclaracao(Programa& p, RegistroNova& r, std::int64_t existente, int operacao, int resposta);

// Adds the new row's REPRESENTANTE_RESPONSAVEL row and, when asked, the empty
// form rows of its period; returns the new row's profile.
PerfilDeclaracao CarregaFields(Programa& p, const RegistroNova& r, bool comLinhasPeriodo);

// Every column after the key of one declaration's representatives row into another's.
void Copia_REPRESENTANTE(Banco& banco, std::int64_t de, std::int64_t para);

// The month flags of a fresh monthly row (nullopt: the column stays null).
struct IndicadoresLinha {
    std::optional<std::string> ipi, icms, iss;
};
IndicadoresLinha IndicadoresNovaLinha(const PerfilDeclaracao& perfil, int mes);

// Inserts one fresh monthly row of a form (In_Mes `mes`, In_Coluna `coluna`).
void InsereLinhaMensal(Banco& banco, const std::string& tabela, const std::string& ficha, std::int64_t chave,
                       int mes, int coluna, const PerfilDeclaracao& perfil);

// The empty rows of a new declaration: form 07's DADOS_SIMPLES row and one row
// per month of the period for each monthly form.
void CriaLinhasFichas(Programa& p, std::int64_t chave);


}  // namespace velt
