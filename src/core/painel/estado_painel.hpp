#pragma once
// Keeping the view current: the operations tell the program what they did to a
// declaration (EventoDeclaracao, see store/programa.hpp); LigaPainel records it
// in the state cache. Stale verifications are brought up to date one
// declaration at a time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace velt {

class Interacao;
struct Programa;
struct LinhaPainel;

// The cache file beside the database; never part of a backup or a delivery.
inline constexpr const char* kArquivoEstadoPainel = "VELT2008.painel";

// Subscribes the view's cache to the operations of `p` (once per run; a second
// call does nothing). Every front end calls it after the start-up.
void LigaPainel(Programa& p);

// The declarations whose verification is not current, in the rows' order.
std::vector<std::int64_t> DeclaracoesDesatualizadas(const std::vector<LinhaPainel>& linhas);

// Verifies one declaration (the same verification as the menu command) and
// records its counts; its messages go to `ui`. False when it did not finish or
// the declaration is gone. The open declaration stays the one that was open.
bool AtualizaDeclaracaoPainel(Programa& p, Interacao& ui, std::int64_t declaracao);

// Verifies every declaration whose verification is not current, one at a time,
// with progress ("Verificando i de n") and cancel between declarations; the
// number verified.
int AtualizaPainel(Programa& p, Interacao& ui);

// Removes the cache (it is rebuilt on the next read).
void DescartaEstadoPainel(const std::filesystem::path& caminhoPrograma);

}  // namespace velt
