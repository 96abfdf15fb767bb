#pragma once
// The declaration's form list as the writer walks it: the form number and the
// table of each entry of aListaFichas, in navigation order.
#include <vector>

#include "decfile/contexto_gravacao.hpp"

namespace velt {

class Dicionario;
struct PerfilDeclaracao;
struct EntradaListaFichas;

// From a built aListaFichas (MontaListaFichas).
std::vector<FichaGravacao> FichasGravacao(const std::vector<EntradaListaFichas>& aListaFichas);
// Rebuilds aListaFichas from the profile and takes its entries.
std::vector<FichaGravacao> ListaFichasGravacao(const PerfilDeclaracao& perfil, Dicionario& dicionario);

}  // namespace velt
