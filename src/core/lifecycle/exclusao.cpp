/*
 * Walks the rows picked for deletion one at a time. Sim deletes the current row and advances, Nao
 * skips it, Todas deletes every row left, and Cancelar moves the index to the end so terminada()
 * becomes true. Each delete goes through ExcluiDeclaracaoCiclo, which also refreshes the count of
 * settled declarations, and the deleted ids pile up in excluidas_ in the order they were deleted.
 */
#include "lifecycle/exclusao.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"

namespace velt {

void ExcluiDeclaracaoCiclo(Programa& p, std::int64_t declaracao, PerfilDeclaracao& mostrada) {
    // The profile is compared by id, so it is cleared only when it holds the declaration being
    // removed.
    if (mostrada.In_Declaracao == declaracao) LimpaPerfil(mostrada);
    p.banco->ExcluiDeclaracao(declaracao);
    // The count is read again from the database after the delete rather than decremented.
    p.declaracoesLiquidadas = p.banco->ContaDeclaracoes();
}

ConfirmacaoExclusao::ConfirmacaoExclusao(Programa& p, std::vector<LinhaLista> selecionadas,
                                         PerfilDeclaracao& mostrada)
    : p_(p), mostrada_(mostrada), linhas_(std::move(selecionadas)) {}

void ConfirmacaoExclusao::exclui(const LinhaLista& l) {
    ExcluiDeclaracaoCiclo(p_, l.declaracao, mostrada_);
    excluidas_.push_back(l.declaracao);
}

void ConfirmacaoExclusao::Sim(const Progresso& progresso) {
    if (terminada()) return;
    if (progresso) progresso(50);
    // Post-increment: the row at the old index is deleted and the index moves on, so the next
    // terminada() call checks the following row.
    exclui(linhas_[indice_++]);
    if (progresso) progresso(100);
}

void ConfirmacaoExclusao::Nao() {
    if (!terminada()) ++indice_;
}

void ConfirmacaoExclusao::Todas(const Progresso& progresso) {
    while (!terminada()) {
        if (progresso) progresso(50);
        exclui(linhas_[indice_++]);
        if (progresso) {
            progresso(100);
            // The bar is set back to 0 after each delete, so the next row starts from an empty
            // bar.
            progresso(0);
        }
    }
}

void ConfirmacaoExclusao::Cancelar() { indice_ = linhas_.size(); }

}  // namespace velt
