/*
 * Looks up DECLARACAO rows that have In_Operacao 0 and are not deleted. It either confirms a given
 * key or finds one by CNPJ, retificadora flag and situation. Both return an empty optional when no
 * row matches.
 */
#include "lifecycle/selecao_declaracao.hpp"

#include "store/banco.hpp"
#include "store/valor.hpp"

namespace velt {

std::optional<std::int64_t> DeclaracaoLiquidada(Banco& banco, std::int64_t declaracao) {
    const Registros r = banco.consulta(
        "SELECT In_Declaracao FROM DECLARACAO WHERE In_Declaracao = ? AND In_Operacao = 0 AND In_Decla_Excluida = 0",
        declaracao);
    if (r.vazio()) return std::nullopt;
    return declaracao;
}

std::optional<std::int64_t> DeclaracaoDoCnpj(Banco& banco, const std::string& cnpj, bool retificadora, bool especial) {
    const Registros r = banco.consulta(
        "SELECT In_Declaracao FROM DECLARACAO WHERE Nu_CNPJ = ? AND In_Retificadora = ? AND In_SituacaoDeclaracao = ? "
        "AND In_Operacao = 0 AND In_Decla_Excluida = 0 ORDER BY In_Declaracao",
        cnpj, std::string(retificadora ? "1" : "0"), std::string(especial ? "1" : "0"));
    if (r.vazio()) return std::nullopt;
    // The query orders by In_Declaracao, so the first row holds the lowest key when several match.
    return inteiroDe(r.linhas[0][0]);
}

}  // namespace velt
