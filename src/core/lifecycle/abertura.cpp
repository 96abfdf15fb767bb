/*
 * Loads a declaration's profile only when its row is settled (In_Operacao 0) and not marked
 * excluded; otherwise the profile is left as it was.
 */
#include "lifecycle/abertura.hpp"

#include "store/banco.hpp"
#include "store/perfil.hpp"

namespace velt {

bool AbreDeclaracao(Banco& banco, std::int64_t declaracao, PerfilDeclaracao& perfil) {
    const auto r = banco.consulta(
        "SELECT * FROM DECLARACAO WHERE In_Declaracao = ? AND In_Operacao = 0 AND In_Decla_Excluida = 0", declaracao);
    if (r.vazio()) return false;
    CarregaPerfil(perfil, r, 0);
    return true;
}

}  // namespace velt
