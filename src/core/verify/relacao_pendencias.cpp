/*
 * Builds what the pending-items window shows. MontaCabecalhoPendencias turns the profile and the
 * counts left in p.verificacao into heading labels, so a verification run must have stored those
 * counts first. LeRelacaoPendencias reads each row of ConsultaPendencias into an ItemPendencia,
 * whose column helpers format it for display.
 */
#include "verify/relacao_pendencias.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/formato_br.hpp"
#include "store/estado_verificacao.hpp"

namespace velt {

CabecalhoPendencias MontaCabecalhoPendencias(const Programa& p, const PerfilDeclaracao& perfil) {
    CabecalhoPendencias c;
    c.cnpj = FormataTexto(perfil.Nu_CNPJ.aparado(), "@@.@@@.@@@/@@@@-@@");
    // A situation other than "0" or "1" leaves the year empty, and a value other than "0" or "1"
    // below leaves the type empty.
    if (perfil.In_SituacaoDeclaracao == "0")
        c.ano = p.AnoCalendario;
    else if (perfil.In_SituacaoDeclaracao == "1")
        c.ano = p.AnoExercicio;
    if (perfil.In_Retificadora == "0")
        c.tipo = "Original";
    else if (perfil.In_Retificadora == "1")
        c.tipo = "Retificadora";
    c.avisos = "Total de Avisos - " + std::to_string(p.verificacao.TotalAvisos);
    c.erros = "Total de Erros - " + std::to_string(p.verificacao.TotalErros);
    return c;
}

std::vector<ItemPendencia> LeRelacaoPendencias(Banco& banco) {
    const auto r = banco.consulta(ConsultaPendencias);
    std::vector<ItemPendencia> itens;
    itens.reserve(r.tamanho());
    for (size_t i = 0; i < r.tamanho(); ++i) {
        ItemPendencia it;
        it.codigo = r.texto(i, "Nu_Mensagem");
        it.classe = r.texto(i, "In_Mensagem");
        it.ficha = r.texto(i, "No_Ficha");
        it.pasta = r.texto(i, "No_Pasta");
        it.descricao = r.texto(i, "No_Descricao");
        it.sequencia = apara(r.texto(i, "CO_SEQUENCIA"));
        it.mensagem = r.texto(i, "No_Mensagem");
        // Co_Linha is always converted, while Co_Coluna is copied only when it is not null, so a
        // null column leaves the optional unset.
        it.linha = static_cast<int>(inteiroDe(r.campo(i, "Co_Linha")));
        if (!ehNulo(r.campo(i, "Co_Coluna"))) it.coluna = static_cast<int>(inteiroDe(r.campo(i, "Co_Coluna")));
        itens.push_back(std::move(it));
    }
    return itens;
}

}  // namespace velt
