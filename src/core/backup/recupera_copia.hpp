#pragma once
// Restoring backup copies: one copy (RecuperaCopiaSeguranca) and a run over
// the selected copies. A copy is added in one transaction, as a new declaration
// in state 1 with the replaced one marked 999, then settled (state 2, the
// replaced one deleted, state 0); a failure or a cancel rolls the rows back,
// and a run killed between the steps is settled by the start-up recovery.
#include "backup/grava_copia.hpp"
#include "backup/lista_copias.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace velt {

class Interacao;
struct Programa;
struct PerfilDeclaracao;

// Steps a test can stop at (see OpcoesRecuperacao::passo).
enum class PassoRecuperacao { LinhaInserida, Gravada, Estado2, SubstituidaExcluida, Concluida };

struct OpcoesRecuperacao {
    std::function<void(std::int64_t)> inicio;               // before each copy (progress window)
    std::function<void(PassoRecuperacao)> passo;             // after each step
    // The profile a window shows (null: none): cleared when the copy replaces its declaration.
    PerfilDeclaracao* mostrada = nullptr;
};

// `ultima`: no other copy follows in the selection. `nova` receives the new key.
ResultadoCopia RecuperaCopiaSeguranca(Programa& p, Interacao& ui, const CopiaListada& copia, bool ultima,
                                      std::int64_t* nova = nullptr, const OpcoesRecuperacao& opcoes = {});

// The restore run over `copias` in order (each checked again before it is read).
ResultadoCopias RecuperaCopias(Programa& p, Interacao& ui, const std::vector<CopiaListada>& copias,
                               const OpcoesRecuperacao& opcoes = {});

// The declaration a copy would replace: same CNPJ, situation and type, in any state; 0 when none.
std::int64_t DeclaracaoSubstituida(Programa& p, const CopiaListada& copia);

}  // namespace velt
