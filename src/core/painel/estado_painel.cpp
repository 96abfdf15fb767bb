/*
 * Connects the declaration operations to the view's cache and brings stale verifications up to
 * date. observa, subscribed by LigaPainel, opens the cache for writing on each event. It records a
 * verification or a written file with a fingerprint taken at that moment, or records a copy.
 * AtualizaPainel verifies, one at a time, each row that is not current, through
 * AtualizaDeclaracaoPainel, which subscribes observa before verifying.
 */
#include "painel/estado_painel.hpp"

#include "painel/cache_painel.hpp"
#include "painel/impressao_digital.hpp"
#include "painel/painel.hpp"

#include "base/interacao.hpp"
#include "store/banco.hpp"
#include "store/mensagens.hpp"
#include "store/perfil.hpp"
#include "store/programa.hpp"
#include "verify/verificacao.hpp"

#include <fmt/format.h>

#include <system_error>

namespace velt {

namespace {

void observa(Programa& p, const EventoDeclaracao& e) {
    try {
        // A new writable cache is opened per event, so nothing is held open between operations.
        CachePainel cache(p.CaminhoPrograma, true);
        switch (e.tipo) {
            case EventoDeclaracao::Tipo::Verificada:
                // The fingerprint is taken when the event happens, so any later edit of the data
                // makes the stored one differ.
                cache.verificada(e.declaracao, ImpressaoDigital(*p.banco, e.declaracao), e.erros, e.avisos);
                break;
            case EventoDeclaracao::Tipo::Gravada:
                cache.gravada(e.declaracao, ImpressaoDigital(*p.banco, e.declaracao), e.arquivo.string());
                break;
            case EventoDeclaracao::Tipo::Copiada: cache.copiada(e.declaracao, e.arquivo.string()); break;
        }
    } catch (const SQLite::Exception&) {
        // The operation itself succeeded; a cache that could not follow it is
        // dropped, so that no state is shown that the operation made wrong.
        DescartaEstadoPainel(p.CaminhoPrograma);
    }
}

}  // namespace

void LigaPainel(Programa& p) {
    using Funcao = void (*)(Programa&, const EventoDeclaracao&);
    // The stored std::function is compared by its target function pointer. A second call finds
    // observa already there and returns, so each event is recorded once.
    for (const auto& o : p.observadores)
        if (const auto* f = o.target<Funcao>(); f && *f == &observa) return;
    p.observadores.emplace_back(&observa);
}

void DescartaEstadoPainel(const std::filesystem::path& caminhoPrograma) {
    std::error_code ec;
    // Errors are ignored, because an absent file already means there is no cache.
    std::filesystem::remove(caminhoPrograma / kArquivoEstadoPainel, ec);
}

std::vector<std::int64_t> DeclaracoesDesatualizadas(const std::vector<LinhaPainel>& linhas) {
    std::vector<std::int64_t> r;
    for (const auto& l : linhas)
        if (l.verificacao != SituacaoVerificacao::Atual) r.push_back(l.declaracao);
    return r;
}

bool AtualizaDeclaracaoPainel(Programa& p, Interacao& ui, std::int64_t declaracao) {
    LigaPainel(p);
    ServicoMensagens::Desvio desvio(*p.mensagens, ui);
    PerfilDeclaracao perfil;
    // A declaration that no longer loads gives false without being verified.
    if (!CarregaPerfil(perfil, *p.banco, declaracao)) return false;
    ChamadorVerificacao silencioso;  // the caller shows one bar for the whole run
    // A negative result means the verification did not finish.
    return VerificaDeclaracao(p, perfil, silencioso) >= 0;
}

int AtualizaPainel(Programa& p, Interacao& ui) {
    // The pending keys are collected once at the start. Rows that change during the run are not
    // scanned again.
    const auto pendentes = DeclaracoesDesatualizadas(LinhasPainel(p));
    const int total = static_cast<int>(pendentes.size());
    int feitas = 0;
    for (int i = 0; i < total; ++i) {
        // Cancel is checked only between declarations, never inside one.
        if (ui.cancelado()) break;
        ui.progresso(fmt::format("Verificando declaração {} de {}", i + 1, total), i, total);
        ui.processaEventos();
        if (AtualizaDeclaracaoPainel(p, ui, pendentes[static_cast<std::size_t>(i)])) ++feitas;
    }
    ui.progresso("Verificação concluída", total, total);
    return feitas;
}

}  // namespace velt
