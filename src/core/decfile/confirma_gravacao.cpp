/*
 * Steps through the selected declarations one at a time. prepara clears every per-declaration
 * field, loads the profile, runs the verifier and derives the blocking state and the destination
 * labels; grava and pula move on through avanca, which calls prepara again for the next
 * declaration. The getters reflect the last prepara, and the index only grows.
 */
#include "decfile/confirma_gravacao.hpp"

#include "decfile/destino.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "store/programa.hpp"
#include "base/formato_br.hpp"
#include "base/interacao.hpp"

namespace velt {

ConfirmaGravacao::ConfirmaGravacao(Programa& p, Interacao& ui, std::vector<std::int64_t> selecionadas,
                                   Verificador verificador)
    : p_(p), ui_(ui), selecionadas_(std::move(selecionadas)), verificador_(std::move(verificador)) {}

void ConfirmaGravacao::prepara() {
    // Cleared first so a failed load or a finished sequence shows no data from the previous
    // declaration.
    identidade_ = {};
    verificacao_ = {};
    estado_ = {};
    rotulos_ = {};
    fichas_.clear();
    if (concluida()) return;
    PerfilDeclaracao& perfil = perfil_;
    LimpaPerfil(perfil);
    if (!CarregaPerfil(perfil, *p_.banco, atual())) {
        // A failed profile load is marked by -1 items, leaving the other fields empty and the
        // default blocking state.
        verificacao_.itens = -1;
        return;
    }
    identidade_.nome = std::string(perfil.No_Nome_Empresarial.aparado());
    identidade_.cnpj = FormataTexto(perfil.Nu_CNPJ.aparado(), "@@.@@@.@@@/@@@@-@@");
    identidade_.ano = perfil.In_SituacaoDeclaracao == "0" ? p_.AnoCalendario : p_.AnoExercicio;
    identidade_.tipo = perfil.In_Retificadora == "0" ? "Original" : "Retificadora";
    fichas_ = ListaFichasGravacao(perfil, *p_.dicionario);

    ui_.progresso(kEtapaVerificando, 0, 100);
    verificacao_ = verificador_(p_, ui_, atual());
    // A negative item count from the verifier skips RegraBloqueio and keeps the default state.
    estado_ = verificacao_.itens < 0 ? EstadoBloqueio{} : RegraBloqueio(verificacao_);

    const std::string nome = NomeArquivoDeclaracao(*p_.banco, perfil, p_.AnoCalendario, p_.AnoExercicio);
    // Labels shown before writing; the callback in grava may replace them with the destination
    // actually used.
    rotulos_.pasta = (p_.CaminhoPrograma / kPastaDeclaracoesGravadas).string() + "/";
    rotulos_.subpasta = nome + "/";
    rotulos_.arquivo = nome + ".DEC";
}

ResultadoGravacao ConfirmaGravacao::grava(const Unidade& unidade) {
    // Nothing is written once the sequence is done or while the state forbids writing; an empty
    // result is returned.
    if (concluida() || !estado_.gravar) return {};
    ResultadoGravacao r = GravarDeclaracaoKVB(p_, ui_, atual(), fichas_, unidade,
                                              [this](const RotulosDestino& x) { rotulos_ = x; });
    ui_.progresso(kEtapaVerificando, 0, 100);
    // After Cancel at the drive question the same declaration stays current, so it can be written
    // again.
    if (r.fim != FimGravacao::CanceladaUnidade) avanca();
    return r;
}

void ConfirmaGravacao::pula() {
    if (!concluida()) avanca();
}

void ConfirmaGravacao::avanca() {
    ++indice_;
    if (!concluida()) prepara();
}

}  // namespace velt
