#include "lifecycle/abertura.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"

namespace velt {

bool AbreDeclaracao(Programa& p, std::int64_t declaracao) {
    const auto r = p.banco->consulta(
        "SELECT * FROM DECLARACAO WHERE In_Declaracao = ? AND In_Operacao = 0 AND In_Decla_Excluida = 0", declaracao);
    if (r.vazio()) return false;
    CarregaPerfil(p.DeclaracaoAberta, r, 0);
    return true;
}

void FechaDeclaracao(Programa& p) { LimpaPerfil(p.DeclaracaoAberta); }

}  // namespace velt
