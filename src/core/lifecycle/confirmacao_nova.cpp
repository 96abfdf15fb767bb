/*
 * Carries out the confirmation of the new-declaration dialog. ConfirmaNova classifies the entered
 * record against the stored declarations of its CNPJ and, by class, creates a fresh declaration
 * with previous-year data, creates one copying an existing declaration, opens the existing one or
 * closes unchanged. The two creation helpers run their writes inside a Transacao that is confirmed
 * only after recalculation. The summary window is reached through the caller's EscolheResumo, and
 * messages go through the program's message service. The caller's shown profile is replaced only
 * after the switch finishes without a SQLite exception.
 */
#include "lifecycle/confirmacao_nova.hpp"

#include "lifecycle/cadastro_anterior.hpp"
#include "lifecycle/comparacao.hpp"
#include "lifecycle/copia_declaracao.hpp"
#include "lifecycle/criacao.hpp"
#include "forms/segundo_plano.hpp"
#include "lifecycle/resumo.hpp"
#include "base/transicoes.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/transacao.hpp"
#include "store/trata_erro.hpp"
#include "base/formato_br.hpp"
#include "store/mensagens.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

namespace velt {

namespace {
// Caption of every message box and of the error context raised here.
const char* const kTitulo = "Nova Declaração";

// Creation with the previous year's offers (class 0). The new declaration, the
// data taken over and its computed rows commit together.
PerfilDeclaracao criaComAnoAnterior(Programa& p, RegistroNova& r) {
    BaseAnterior anterior(p);
    const std::string cnpj = apara(r.Nu_CNPJ);
    // An empty folder means no previous-year registration was found, so the answer stays No and
    // nothing is asked.
    const std::string pasta = anterior.ProcuraCadastroAnterior(cnpj);
    int resposta = Resposta::Nao;
    if (!pasta.empty())
        resposta = p.mensagens->ExibeMensagem(msg::AproveitaCadastroAnoAnterior, Botoes::SimNaoPergunta, kTitulo,
                                              {"na pasta " + pasta});
    // The registration question is asked before this transaction opens, while the assets question
    // below is asked with it open.
    Transacao t(p.banco->db());
    // With no existing key and the answer No, no registration columns are copied here;
    // previous-year data come only through CopiaCadastroAnterior on a Yes.
    CriaNovaDeclaracao(p, r, 0, 0, Resposta::Nao);
    PerfilDeclaracao perfil = CarregaFields(p, r, true);
    if (resposta == Resposta::Sim) anterior.CopiaCadastroAnterior(perfil);
    anterior.FechaBaseAnterior(pasta);
    if (r.In_AtivosExterior == "1") {
        const std::string pastaBens = anterior.ProcuraBensAnterior(cnpj);
        if (!pastaBens.empty() && p.mensagens->ExibeMensagem(msg::AproveitaAtivosAnoAnterior, Botoes::SimNaoPergunta,
                                                             kTitulo, {"na pasta " + pastaBens}) == Resposta::Sim)
            anterior.CopiaBensAnterior(r.In_Declaracao);
        anterior.FechaBaseAnterior(pastaBens);
    }
    RecalculaDeclaracao(p, perfil, true);
    t.confirma();
    return perfil;
}

// A new declaration that takes over an existing one's data (operation 2..5, 7, 9).
// The new row, its representatives, the copy and the recalculation commit
// together: a crash anywhere leaves the old declaration as it was.
PerfilDeclaracao criaCopiando(Programa& p, RegistroNova& r, const std::int64_t existente, int operacao,
                  const std::string& perfilAntigo, const std::string& perfilNovo, bool recalculaTudo) {
    Transacao t(p.banco->db());
    // Only a replacement keeps its operation on the new row: class 7 gives In_Operacao 7, and
    // class 3 gives 0.
    const int opLinha = operacao == 7 || operacao == 9 ? operacao : 0;
    // The answer Yes copies the existing declaration's registration columns into the new row.
    CriaNovaDeclaracao(p, r, existente, opLinha, Resposta::Sim);
    // No period rows are made here, because CopiaDeclaracao copies or inserts them; the
    // representatives row is still created, and the UPDATE of the next line needs it.
    CarregaFields(p, r, false);
    Copia_REPRESENTANTE(*p.banco, existente, r.In_Declaracao);
    PassaTransicao("representantes copiados");
    CopiaDeclaracao(p, operacao, existente, perfilAntigo, r.In_Declaracao, perfilNovo);
    // The new declaration with what the copy brought.
    PerfilDeclaracao perfil;
    // Reloaded rather than taken from CarregaFields, because CopiaDeclaracao rewrites this row's
    // operation columns.
    CarregaPerfil(perfil, *p.banco, r.In_Declaracao);
    RecalculaDeclaracao(p, perfil, recalculaTudo);
    t.confirma();
    PassaTransicao("confirmada");
    return perfil;
}

PerfilDeclaracao perfilDe(Programa& p, std::int64_t chave) {
    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, *p.banco, chave);
    return perfil;
}
}  // namespace

ResultadoNova ConfirmaNova(FormularioNova& f, PerfilDeclaracao& mostrada, const EscolheResumo& escolhe) {
    Programa& p = f.programa();
    RegistroNova& r = f.r;
    r.Nu_CNPJ = apara(r.Nu_CNPJ);
    Atualiza_Periodo(r);

    // Runs on the trimmed CNPJ and the refreshed period above, the same values CriaNovaDeclaracao
    // stores.
    const ResultadoPesquisa pesq = PesquisaDeclaracao(*p.banco, r, mostrada);
    ResultadoNova res;
    res.classe = pesq.classe;
    const int c = pesq.classe;
    const std::string tipo = r.In_Retificadora == "1" ? "Retificadora" : "Original";

    auto resumo = [&](const char* topo, const char* base, const char* acao) {
        DadosResumo d;
        d.classe = c;
        d.cnpj = "CNPJ: " + FormataTexto(r.Nu_CNPJ, "@@.@@@.@@@/@@@@-@@");
        d.textoTopo = p.mensagens->TextoMensagem(topo);
        d.textoBase = p.mensagens->TextoMensagem(base);
        d.resumoNova = Guarda_aNovaResumo0(p, r);
        d.resumoExistente = Guarda_aNovaResumo1(p, pesq.linhas, pesq.linhaComparada);
        d.botaoAcao = acao;
        // Without a callback the window counts as cancelled, so classes 2–5, 7 and 9 end with the
        // dialog still open.
        return escolhe ? escolhe(d) : EscolhaResumo::Cancelar;
    };

    // The declaration created or opened; shown only once its rows are committed.
    PerfilDeclaracao nova;
    try {
        // The summary's answer: its action creates by copying, "&Abrir" opens the existing
        // declaration where the class allows it; false when cancelled.
        auto segueResumo = [&](int e, bool recalculaTudo, bool abreExistenteNoResumo) {
            if (e == EscolhaResumo::Acao) {
                nova = criaCopiando(p, r, pesq.existente, c, pesq.perfilAntigo, pesq.perfilNovo, recalculaTudo);
                res.desfecho = DesfechoNova::Criada;
            } else if (e == EscolhaResumo::Abrir) {
                // Only classes 4, 5 and 9 open the existing declaration; classes 2, 3 and 7 close
                // and keep the shown one.
                if (abreExistenteNoResumo) {
                    nova = perfilDe(p, pesq.existente);
                    res.desfecho = DesfechoNova::Aberta;
                } else {
                    res.desfecho = DesfechoNova::FechaSemAlteracao;
                }
            } else {
                // Ok, Cancelar or any other answer returns false, and the caller returns with the
                // outcome still Permanece.
                return false;
            }
            return true;
        };
        switch (c) {
            case 0:
                nova = criaComAnoAnterior(p, r);
                res.desfecho = DesfechoNova::Criada;
                break;
            case 1: {
                const int resp = p.mensagens->ExibeMensagem(msg::AproveitaCadastroOutraSituacao, Botoes::SimNaoCancelar,
                                                            kTitulo, {"na pasta"});
                // Any answer other than Yes or No keeps the dialog open with nothing written.
                if (resp != Resposta::Sim && resp != Resposta::Nao) return res;
                Transacao t(p.banco->db());
                // Operation 0 with the existing key: Yes copies the registration columns here, and
                // the representatives once CarregaFields has created their row.
                CriaNovaDeclaracao(p, r, pesq.existente, 0, resp);
                nova = CarregaFields(p, r, true);
                if (resp == Resposta::Sim) Copia_REPRESENTANTE(*p.banco, pesq.existente, r.In_Declaracao);
                RecalculaDeclaracao(p, nova, true);
                t.confirma();
                res.desfecho = DesfechoNova::Criada;
                break;
            }
            case 2: case 3: case 4: case 5: {
                // Classes 2 and 4 show the same-profile texts with plain Abrir/Incluir buttons,
                // while classes 3 and 5 show the different-profile ones.
                const bool igual = c == 2 || c == 4;
                const int e = resumo(igual ? msg::ExisteOutroTipoMesmoPerfil : msg::ExistePerfilDiferente,
                                     igual ? msg::BotoesAbrirIncluir : msg::BotoesAbrirIncluirCompativeis, "&Incluir");
                if (!segueResumo(e, false, c == 4 || c == 5)) return res;
                break;
            }
            case 6: case 8: {
                const int resp = p.mensagens->ExibeMensagem(
                    msg::DeclaracaoMesmoPerfilExiste, Botoes::OkCancelar, kTitulo,
                    {FormataTexto(r.Nu_CNPJ, "@@.@@@.@@@/@@@@-@@"), "Normal", tipo});
                // On Ok, class 8 opens the matching declaration and class 6 closes, leaving the
                // shown one.
                if (resp != Resposta::Ok) return res;
                if (c == 8) {
                    nova = perfilDe(p, pesq.existente);
                    res.desfecho = DesfechoNova::Aberta;
                } else {
                    res.desfecho = DesfechoNova::FechaSemAlteracao;
                }
                break;
            }
            case 7: case 9: {
                const int e = resumo(msg::ExistePerfilDiferente, msg::BotoesAbrirAlterar, "A&lterar");
                // Replacement recalculates with recalculaTudo set.
                if (!segueResumo(e, true, c == 9)) return res;
                break;
            }
            // A class outside 0..9 leaves the dialog open.
            default: return res;
        }
    } catch (const SQLite::Exception& ex) {
        // A disk error or a full disk: nothing was committed, the shown declaration
        // stays, and the user is told.
        TrataErro(*p.mensagens, ContextoErro{"(ConfirmaNova)", kTitulo, {}}, NumeroErro(ex), ex.what());
        // The outcome is still Permanece here, since each branch sets it only after its work has
        // returned.
        return res;
    }
    if (res.desfecho == DesfechoNova::Criada) {
        // The shown profile takes the CNPJ, situation and rectification flag from the confirmed
        // record rather than from the loaded row.
        nova.Nu_CNPJ = r.Nu_CNPJ;
        nova.In_SituacaoDeclaracao = r.In_SituacaoDeclaracao;
        nova.In_Retificadora = r.In_Retificadora;
    }
    if (res.desfecho == DesfechoNova::Criada || res.desfecho == DesfechoNova::Aberta) {
        mostrada = std::move(nova);
        res.declaracao = mostrada.In_Declaracao;
        p.declaracoesLiquidadas = p.banco->ContaDeclaracoes();
    } else if (res.desfecho == DesfechoNova::FechaSemAlteracao) {
        // Closing unchanged reports the shown declaration's key; when the dialog stays open, the
        // key stays 0.
        res.declaracao = mostrada.In_Declaracao;
    }
    return res;
}

}  // namespace velt
