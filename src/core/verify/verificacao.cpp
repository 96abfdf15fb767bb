/*
 * Drives a verification run. VerificaDeclaracao marks the run in progress, calls verifica, and
 * turns any exception into a shown error with the result -1. Within one transaction, verifica
 * clears the pending items and reads the DECLARACAO row. It recalculates form
 * kFichaRecalculadaNaVerificacao while walking the form list, records that form's out-of-range
 * amounts, runs the rule groups through a ContextoRegras over a RegistroPendencias, then stores
 * the error and warning counts in p.verificacao. Progress and the phase caption reach the window
 * through ChamadorVerificacao.
 */
#include "verify/verificacao.hpp"
#include "store/transacao.hpp"

#include "calc/contexto.hpp"
#include "calc/recalculo.hpp"
#include "forms/carga_ficha.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"
#include "store/trata_erro.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/fichas_declaracao.hpp"
#include "verify/pendencias.hpp"
#include "verify/regras.hpp"
#include "verify/tabela_lida.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <exception>
#include <vector>

namespace velt {

// The value is always shown out of 100, under the caption last set by LegendaFase.
void ChamadorInteracao::ProEscala(int valor) { ui_.progresso(fase_, valor, 100); }

namespace {

// Lowers VerificacaoEmCurso however the run ends.
struct EmCurso {
    EstadoVerificacao& e;
    // The destructor lowers the flag even when verifica throws.
    explicit EmCurso(EstadoVerificacao& estado) : e(estado) { e.VerificacaoEmCurso = true; }
    ~EmCurso() { e.VerificacaoEmCurso = false; }
};

// Form 07 loaded in background, recalculated, saved and range-checked.
std::vector<ForaDaFaixa> RecalculaFicha07(Programa& p, const PerfilDeclaracao& perfil) {
    ContextoCalculo ctx(p, perfil);
    auto m = CarregaFichaSemTela(ctx, std::string(kFichaRecalculadaNaVerificacao), 1);
    // When the form cannot be loaded, there are no out-of-range items to record.
    if (!m) return {};
    return Criticas_Genericas(ctx, *m);
}

void executaGrupos(ContextoRegras& ctx, const LinhaRegistro& decl) {
    // Only the text "1" runs the optional groups; any other value, an empty one included, skips
    // form 05 or form 10.
    const std::string refis = decl.texto("In_Refis"), ativos = decl.texto("In_AtivosExterior");
    VerificaFicha01(ctx);
    VerificaFicha02(ctx);
    VerificaFicha03(ctx);
    VerificaFicha04(ctx, FichaSimples(decl.texto("In_PercentuaisMajorados")));
    if (ativos == "1") VerificaFicha05(ctx);
    VerificaFicha06(ctx);
    VerificaFicha07(ctx);
    VerificaFicha08(ctx);
    VerificaFicha09(ctx);
    if (refis == "1") VerificaFicha10(ctx);
    VerificaCampos(ctx);
}

int verifica(Programa& p, PerfilDeclaracao& perfil, ChamadorVerificacao& chamador) {
    Banco& banco = *p.banco;
    EstadoVerificacao& estado = p.verificacao;
    Interacao& ui = p.mensagens->interacao();

    // One transaction for the whole run (form 07 saves inside it through its savepoint).
    Transacao transacao(banco.db());
    LimpaPendencias(banco);
    const TabelaLida declaracao(banco.db(), "SELECT * FROM DECLARACAO WHERE In_Declaracao = ?",
                                static_cast<int64_t>(perfil.In_Declaracao));
    // Without the row, the transaction is still confirmed so the emptied pending table is kept,
    // and the result is -1.
    if (declaracao.vazio()) {
        transacao.confirma();
        return -1;
    }

    // The form list: form 07 is brought up to date on the way.
    const auto fichas = FichasDaDeclaracao(perfil, *p.dicionario);
    if (chamador.confirmaGerar()) chamador.LegendaFase(FaseCalculos);
    std::vector<ForaDaFaixa> foraDaFaixa;
    int escala = 0;
    // Each form adds 10 until 100 is reached; with 4 forms the bar shows 10, 20, 30 and 40, then
    // 100 after the loop.
    for (const auto& f : fichas) {
        // Only the recalculated form triggers a recalculation; if it appeared twice, the later
        // result would replace the earlier one.
        if (f == kFichaRecalculadaNaVerificacao) foraDaFaixa = RecalculaFicha07(p, perfil);
        if (escala < 100) escala += 10;
        chamador.ProEscala(escala);
        ui.processaEventos();
    }
    chamador.ProEscala(100);

    // The profile's state of the address is refreshed from the DECLARACAO row before the rules,
    // which read the profile, are run.
    perfil.Co_UF_Logradouro = LinhaRegistro(declaracao, 0).texto("Co_UF_Logradouro");
    chamador.ProEscala(0);
    chamador.LegendaFase(FaseVerificacao);
    ui.processaEventos();

    // The table holds only the items of this run, all recorded (and deleted) through the store.
    int erros = 0, avisos = 0;
    {
        RegistroPendencias pendencias(banco, *p.dicionario);
        for (const auto& f : foraDaFaixa)
            pendencias.IncluiPendencia(msg::CalculoForaDoIntervalo, std::string(kFichaRecalculadaNaVerificacao),
                                       LocalPendencia()
                                           .comSequencia(f.periodo)
                                           .naLinha(f.item)
                                           .naColuna(f.periodo.empty() ? std::nullopt : std::optional<int>(f.coluna))
                                           .comArgumentos(fmt::format("{:02d}", f.item)));
        ContextoRegras ctx(p, perfil, pendencias, declaracao, fichas);
        executaGrupos(ctx, ctx.declaracao);
        chamador.ProEscala(90);
        // The counts are taken from the recorder before its block closes, and the transaction is
        // confirmed only afterwards.
        erros = pendencias.erros();
        avisos = pendencias.avisos();
    }
    transacao.confirma();

    estado.TotalErros = erros;
    estado.TotalAvisos = avisos;
    return erros + avisos;
}

}  // namespace

int VerificaDeclaracao(Programa& p, PerfilDeclaracao& perfil, ChamadorVerificacao& chamador) {
    EstadoVerificacao& estado = p.verificacao;
    EmCurso emCurso(estado);
    // The counts are zeroed first, so a run that fails leaves zeros in p.verificacao.
    estado.TotalErros = estado.TotalAvisos = 0;
    chamador.ProEscala(0);
    int total = -1;
    try {
        total = verifica(p, perfil, chamador);
        chamador.ProEscala(100);
    } catch (const std::exception& e) {
        ++p.falhasMostradas;
        ContextoErro contexto{"(VerificaDeclaracao)", "Verificação de Pendências", {}};
        // The message box is shown only when TrataErro answers that it did not handle the error.
        if (TrataErro(*p.mensagens, contexto, 0, e.what()) == RespostaErroSemTratamento)
            p.mensagens->interacao().mostra(e.what(), Botoes::OkErro, TituloAplicacao);
        return -1;
    }
    // Only a run that found the declaration sends the notification; both -1 results send none.
    if (total >= 0)
        p.notifica({EventoDeclaracao::Tipo::Verificada, perfil.In_Declaracao, estado.TotalErros, estado.TotalAvisos, {}});
    return total;
}

}  // namespace velt
