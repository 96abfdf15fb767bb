/*
 * Reads the import report back from ERRO_PENDENCIA with every field kept as text, counts its
 * warnings and errors by message class, and empties it. A declaration still in import state can be
 * removed together with the report.
 */
#include "import/relatorio_erros.hpp"

#include "store/banco.hpp"
#include "store/valor.hpp"
#include "verify/pendencias.hpp"

namespace velt {

std::vector<LinhaErroImportacao> LeErrosImportacao(Banco& banco) {
    const Registros r = banco.consulta(
        "SELECT CO_SEQUENCIA, No_Pasta, Nu_Ficha, No_Ficha, No_Campo, Nu_Mensagem, In_Mensagem, No_Mensagem, "
        "Co_Linha FROM ERRO_PENDENCIA ORDER BY Co_Sequencia, Co_Chave, co_linha, No_Descricao");
    std::vector<LinhaErroImportacao> linhas;
    linhas.reserve(r.tamanho());
    for (size_t i = 0; i < r.tamanho(); ++i) {
        LinhaErroImportacao l;
        l.CO_SEQUENCIA = r.texto(i, "CO_SEQUENCIA");
        l.No_Pasta = r.texto(i, "No_Pasta");
        l.Nu_Ficha = r.texto(i, "Nu_Ficha");
        l.No_Ficha = r.texto(i, "No_Ficha");
        l.No_Campo = r.texto(i, "No_Campo");
        l.Nu_Mensagem = r.texto(i, "Nu_Mensagem");
        l.In_Mensagem = r.texto(i, "In_Mensagem");
        l.No_Mensagem = r.texto(i, "No_Mensagem");
        // Co_Linha is the only field converted to a number; every other field keeps its text form.
        l.Co_Linha = static_cast<int>(inteiroDe(r.campo(i, "Co_Linha")));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

ContagemErrosImportacao ContaErrosImportacao(Banco& banco) {
    const Registros r = banco.consulta(
        "SELECT SUM(In_Mensagem = '4'), SUM(In_Mensagem = '2') FROM ERRO_PENDENCIA");
    // An aggregate with no GROUP BY returns exactly one row, even on an empty table, so linhas[0]
    // always exists.
    return {static_cast<int>(inteiroDe(r.linhas[0][0])), static_cast<int>(inteiroDe(r.linhas[0][1]))};
}

void LimpaErrosImportacao(Banco& banco) { LimpaPendencias(banco); }

void DescartaImportacaoInacabada(Banco& banco) {
    // Declarations left in import state (In_Operacao = 1) are deleted before the report is
    // cleared.
    banco.executa("DELETE FROM DECLARACAO WHERE In_Operacao = 1");
    LimpaPendencias(banco);
}

}  // namespace velt
