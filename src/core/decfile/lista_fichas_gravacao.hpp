#pragma once
// The declaration's form list as the writer walks it (the form number and table
// of each entry of aListaFichas, in navigation order).
#include <vector>

#include "decfile/contexto_gravacao.hpp"

namespace velt {

class Dicionario;
struct PerfilDeclaracao;

// "01", "02", "03", "04A" or "04B", "05" when In_AtivosExterior is "1", "06" to
// "09", "10" when In_Refis is "1"; each with its No_Tabela from the dictionary.
std::vector<FichaGravacao> ListaFichasGravacao(const PerfilDeclaracao& perfil, const Dicionario& dicionario);

}  // namespace velt
