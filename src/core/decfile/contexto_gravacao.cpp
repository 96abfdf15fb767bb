/*
 * Loads the rows one write reads once and answers column lookups on them; CarregaContextoGravacao
 * must run before the column lookups or the profile are used.
 */
#include "decfile/contexto_gravacao.hpp"

#include "store/banco.hpp"

namespace velt {

namespace {

std::string campo(const Registros& r, const char* coluna) {
    // An empty result or an unknown column both give empty text; only row 0 is ever read.
    if (r.vazio() || r.indice(coluna) < 0) return {};
    return r.texto(0, coluna);
}

}  // namespace

std::string ContextoGravacao::declaracaoCampo(const char* coluna) const { return campo(linhaDeclaracao, coluna); }
std::string ContextoGravacao::representanteCampo(const char* coluna) const {
    return campo(linhaRepresentante, coluna);
}

std::string ContextoGravacao::anoReferencia() const {
    return perfil.In_SituacaoDeclaracao == "0" ? AnoCalendario : AnoExercicio;
}

bool CarregaContextoGravacao(ContextoGravacao& ctx) {
    ctx.linhaDeclaracao = ctx.banco.consulta("SELECT * FROM DECLARACAO WHERE In_Declaracao = ?", ctx.declaracao);
    if (ctx.linhaDeclaracao.vazio()) return false;
    ctx.linhaRepresentante =
        ctx.banco.consulta("SELECT * FROM REPRESENTANTE_RESPONSAVEL WHERE In_Declaracao = ?", ctx.declaracao);
    // The profile comes from row 0 of the already loaded row, not from a new query; the identity
    // then copies its CNPJ, situation and rectifying flag.
    CarregaPerfil(ctx.perfil, ctx.linhaDeclaracao, 0);
    ctx.identidade = {ctx.perfil.Nu_CNPJ.str(), ctx.perfil.In_SituacaoDeclaracao.str(),
                      ctx.perfil.In_Retificadora.str()};
    return true;
}

}  // namespace velt
