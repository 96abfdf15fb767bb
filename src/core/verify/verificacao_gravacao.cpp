/*
 * Runs verification for the write dialog: it loads the profile by key, verifies with a
 * ChamadorInteracao that shows the calculation phase first, and returns the item count with the
 * counts from p.verificacao, or -1 with zeros when the profile is missing or the run fails.
 */
#include "verify/verificacao_gravacao.hpp"

#include "store/programa.hpp"
#include "base/interacao.hpp"
#include "store/perfil.hpp"
#include "verify/verificacao.hpp"

namespace velt {

ResultadoVerificacao VerificaParaGravacao(Programa& p, Interacao& ui, std::int64_t declaracao) {
    PerfilDeclaracao perfil;
    if (!CarregaPerfil(perfil, *p.banco, declaracao)) return {-1, 0, 0};
    ChamadorInteracao janela(ui, true);
    const int itens = VerificaDeclaracao(p, perfil, janela);
    return {itens, itens < 0 ? 0 : p.verificacao.TotalErros, itens < 0 ? 0 : p.verificacao.TotalAvisos};
}

}  // namespace velt
