#pragma once
// Deleting declarations: the per-declaration confirmation over the rows
// selected in the delete dialog, in selection order.
#include "lifecycle/lista_declaracoes.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace velt {

struct Programa;
struct PerfilDeclaracao;

// Deletes one declaration (its rows cascade); `mostrada`, the profile a window
// shows, is cleared first when it is the one deleted.
void ExcluiDeclaracaoCiclo(Programa& p, std::int64_t declaracao, PerfilDeclaracao& mostrada);

class ConfirmacaoExclusao {
public:
    ConfirmacaoExclusao(Programa& p, std::vector<LinhaLista> selecionadas, PerfilDeclaracao& mostrada);

    // Several rows selected: "&Sim", "&Não", "&Todas", "&Cancelar"; one: "&Sim", "&Não".
    bool varias() const { return linhas_.size() > 1; }
    bool terminada() const { return indice_ >= linhas_.size(); }
    // The row being confirmed (valid while not finished).
    const LinhaLista& atual() const { return linhas_[indice_]; }
    size_t indice() const { return indice_; }

    // `progresso(valor)` receives the bar's position (0..100) around each delete.
    using Progresso = std::function<void(int)>;
    void Sim(const Progresso& progresso = {});
    void Nao();
    void Todas(const Progresso& progresso = {});
    void Cancelar();

    const std::vector<std::int64_t>& excluidas() const { return excluidas_; }

private:
    void exclui(const LinhaLista& l);

    Programa& p_;
    PerfilDeclaracao& mostrada_;
    std::vector<LinhaLista> linhas_;
    size_t indice_ = 0;
    std::vector<std::int64_t> excluidas_;
};

}  // namespace velt
