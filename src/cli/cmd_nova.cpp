// velt2008-cli nova: a new declaration through the same field rules and
// comparison as the new-declaration dialog.
#include "comum.hpp"

#include "lifecycle/confirmacao_nova.hpp"
#include "lifecycle/registro_nova.hpp"
#include "base/fim_programa.hpp"

#include <iostream>

namespace velt::cli {

namespace {
struct OpcoesNova {
    // inicio defaults to "0101", the DDMM start used when --inicio is absent.
    std::string cnpj, recibo, inicio = "0101", exclusao, enquadramento, criterio, acao;
    bool ativos = false, refis = false, paes = false, ipi = false, majorados = false;
    bool icms = false, limiteEstado = false, iss = false, limiteMunicipio = false;
    std::string convenioEstado, convenioMunicipio;
};

// A field refused by its rule: its message was shown; the command ends with 1.
struct Recusado {};

// Turns a refused field into an exception, so the chain of steps in executa stops at the first
// refusal.
void exige(const Reacao& r) {
    if (!r.aceito) throw Recusado{};
}

// Feeds the form in order: CNPJ, optional receipt, start, exclusion month, classification, boxes,
// agreements. Each step goes through the form's own rule. Any refusal ends Recusado before the
// comparison.
int executa(OpcoesGlobais& g, const OpcoesNova& o) {
    InteracaoTerminal ui(g.resposta());
    auto p = inicia(g, ui);
    FormularioNova f(*p);
    try {
        f.DigitaCNPJ(o.cnpj);
        exige(f.SaiCNPJ(o.cnpj));
        // The amending box is marked before the receipt is typed.
        if (!o.recibo.empty()) {
            f.MarcaCaixa(Caixa::Retificadora, true);
            f.DigitaRecibo(o.recibo);
            exige(f.SaiRecibo(o.recibo));
        }
        exige(f.AlteraInicio(o.inicio));
        exige(f.SaiInicio(o.inicio));
        if (!o.exclusao.empty()) {
            f.MarcaCaixa(Caixa::ExclusaoSimples, true);
            exige(f.AlteraMesExclusao(o.exclusao));
            exige(f.SaiMesExclusao(o.exclusao));
        }
        // enquadramento "me" becomes "1" and anything else "2". criterio "caixa" becomes "1" and
        // anything else "2".
        f.DefineEnquadramento(o.enquadramento == "me" ? "1" : "2");
        f.DefineCriterio(o.criterio == "caixa" ? "1" : "2");
        const std::pair<bool, Caixa> caixas[] = {{o.ativos, Caixa::AtivosExterior}, {o.refis, Caixa::Refis},
                                                 {o.paes, Caixa::Paes}, {o.ipi, Caixa::IPI},
                                                 {o.majorados, Caixa::PercentuaisMajorados}, {o.icms, Caixa::ICMS},
                                                 {o.iss, Caixa::ISS}};
        for (const auto& [sim, c] : caixas)
            if (sim) f.MarcaCaixa(c, true);
        // An empty month means no agreement. Otherwise the agreement box is marked, the month is
        // set through its rule, and only then the limit box is marked.
        auto convenio = [&](const std::string& mm, bool limite, bool estado) {
            if (mm.empty()) return;
            f.MarcaCaixa(estado ? Caixa::ConvenioEstado : Caixa::ConvenioMunicipio, true);
            exige(f.DefineMesConvenio(estado, mm));
            if (limite) f.MarcaCaixa(estado ? Caixa::LimiteConvenioEstado : Caixa::LimiteConvenioMunicipio, true);
        };
        convenio(o.convenioEstado, o.limiteEstado, true);
        convenio(o.convenioMunicipio, o.limiteMunicipio, false);
    } catch (const Recusado&) {
        return CodigoSaida::Recusado;
    }
    // Every field can pass while the profile as a whole is still incomplete, and then Ok stays
    // disabled.
    if (!f.OkHabilitado()) {
        std::cerr << "Perfil incompleto: confira o mês de início dos convênios (deve estar no período).\n";
        return CodigoSaida::Recusado;
    }

    bool acaoRecusada = false;
    // Called when the comparison shows its summary, whose texts are printed first. Without --acao
    // it throws. "abrir" opens. incluir or alterar must match the label of the offered button; a
    // mismatch flags a refusal and cancels.
    auto escolhe = [&](const DadosResumo& d) {
        std::cerr << d.textoTopo << "\n" << d.textoBase << "\n";
        if (o.acao.empty()) throw PerguntaSemResposta(d.textoTopo + " (use --acao)");
        if (o.acao == "abrir") return EscolhaResumo::Abrir;
        if ((o.acao == "incluir" && d.botaoAcao == "&Incluir") || (o.acao == "alterar" && d.botaoAcao == "A&lterar"))
            return EscolhaResumo::Acao;
        std::cerr << "A ação oferecida é " << (d.botaoAcao == "&Incluir" ? "incluir" : "alterar") << ".\n";
        acaoRecusada = true;
        return EscolhaResumo::Cancelar;
    };
    const ResultadoNova r = ConfirmaNova(f, f.programa().DeclaracaoAberta, escolhe);
    // Checked before the outcome, so a mismatched --acao ends Recusado rather than SemResposta.
    if (acaoRecusada) return CodigoSaida::Recusado;
    if (r.desfecho == DesfechoNova::Permanece) return CodigoSaida::SemResposta;
    // Any outcome other than created or opened is reported as "nenhuma".
    const char* acao = r.desfecho == DesfechoNova::Criada  ? "criada"
                       : r.desfecho == DesfechoNova::Aberta ? "aberta"
                                                            : "nenhuma";
    if (g.json) {
        imprimeJson({{"declaracao", r.declaracao}, {"cnpj", f.r.Nu_CNPJ}, {"acao", acao}, {"classe", r.classe}});
    } else {
        std::cout << r.declaracao << "\n";
    }
    return CodigoSaida::Concluido;
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        // A shared_ptr so the options outlive the builder and stay bound for the callback.
        auto o = std::make_shared<OpcoesNova>();
        auto* sub = app.add_subcommand("nova", "Cria (ou abre) uma declaração com o perfil informado");
        sub->add_option("--cnpj", o->cnpj, "CNPJ (14 dígitos)")->required();
        sub->add_option("--retificadora", o->recibo, "Declaração retificadora: número do recibo (12 dígitos)");
        sub->add_option("--inicio", o->inicio, "Início do período, DDMM (padrão 0101)");
        sub->add_option("--exclusao", o->exclusao, "Mês dos efeitos da exclusão do Simples, MM");
        sub->add_option("--enquadramento", o->enquadramento, "me ou epp")
            ->required()
            ->check(CLI::IsMember({"me", "epp"}));
        sub->add_option("--criterio", o->criterio, "caixa ou competencia")
            ->required()
            ->check(CLI::IsMember({"caixa", "competencia"}));
        sub->add_flag("--ativos-exterior", o->ativos, "Ativos no Exterior");
        sub->add_flag("--refis", o->refis, "Optante pelo Refis");
        sub->add_flag("--paes", o->paes, "Optante pelo Paes");
        sub->add_flag("--ipi", o->ipi, "Contribuinte do IPI");
        sub->add_flag("--majorados", o->majorados, "Atividades com percentuais majorados");
        auto* icms = sub->add_flag("--icms", o->icms, "Contribuinte do ICMS");
        // needs chains: --convenio-estado requires --icms, and --limite-estado requires
        // --convenio-estado. The municipal options follow the same pattern.
        auto* ce = sub->add_option("--convenio-estado", o->convenioEstado, "Convênio com a UF vigente desde o mês MM")
                       ->needs(icms);
        sub->add_flag("--limite-estado", o->limiteEstado, "Limite EPP do convênio estadual diferente")->needs(ce);
        auto* iss = sub->add_flag("--iss", o->iss, "Contribuinte do ISS");
        auto* cm = sub->add_option("--convenio-municipio", o->convenioMunicipio,
                                   "Convênio com o município vigente desde o mês MM")
                       ->needs(iss);
        sub->add_flag("--limite-municipio", o->limiteMunicipio, "Limite EPP do convênio municipal diferente")
            ->needs(cm);
        sub->add_option("--acao", o->acao, "Resposta à comparação: incluir, alterar ou abrir")
            ->check(CLI::IsMember({"incluir", "alterar", "abrir"}));
        return Comando{sub, [&g, o] { return executa(g, *o); }};
    });
    return true;
}();
}  // namespace

}  // namespace velt::cli
