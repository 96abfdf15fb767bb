// Forms 08 (compensations) and 09 (suspended debts): rules per row, with the
// row's order number as the line.
#include "forms/criticas_listas.hpp"
#include "store/banco.hpp"
#include "base/validacao.hpp"
#include "store/codigos_mensagem.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/regra.hpp"
#include "verify/regras.hpp"

namespace velt {

namespace {

struct Linha08 {
    ContextoRegras* ctx;
    std::string tipo, numero;
    int mes;
    Moeda compensado;
    // Non-null only when the DComp check found a problem; the rules compare it with their own
    // codes.
    const char* critica;  // CriticaDComp for a DComp number, else nullptr
};

// The result depends on the declaration year, the debit month and the DComp number, and is tested
// only for type "2" rows that have a number.
bool debitoPosteriorDComp(const Linha08& l) { return DebitoPosteriorDComp(l.ctx->anoDeclaracao(), l.mes, l.numero); }
bool dcomp(const Linha08& l, std::string_view codigo) { return l.critica && codigo == l.critica; }

// Type "1" is an administrative process and "2" a DComp; any other value gets
// InformeFormalizacaoCompensacao. Every type "1" row also gets ConfiraProcessoCompensacao.
const Regra<Linha08> kRegras08[] = {
    {msg::InformeMesDebito, [](const Linha08& l) { return l.mes == 0; }},
    {msg::InformeValorCompensado, [](const Linha08& l) { return l.compensado.zero(); }},
    {msg::InformeProcessoAdministrativo, [](const Linha08& l) { return l.tipo == "1" && l.numero.empty(); }},
    {msg::ProcessoAdministrativoInvalido,
     [](const Linha08& l) { return l.tipo == "1" && NumeroProcessoInvalido(l.numero); }},
    {msg::ConfiraProcessoCompensacao, [](const Linha08& l) { return l.tipo == "1"; }},
    {msg::InformeFormalizacaoCompensacao, [](const Linha08& l) { return l.tipo != "1" && l.tipo != "2"; }},
    {msg::InformeNumeroDComp, [](const Linha08& l) { return l.tipo == "2" && l.numero.empty(); }},
    {msg::DebitoPosteriorADComp,
     [](const Linha08& l) { return l.tipo == "2" && !l.numero.empty() && debitoPosteriorDComp(l); }},
    {msg::DCompInvalida, [](const Linha08& l) { return l.tipo == "2" && dcomp(l, msg::DCompInvalida); }},
    {msg::DCompDeOutraPessoa, [](const Linha08& l) { return l.tipo == "2" && dcomp(l, msg::DCompDeOutraPessoa); }},
    {msg::DCompDigito18Invalido,
     [](const Linha08& l) { return l.tipo == "2" && dcomp(l, msg::DCompDigito18Invalido); }},
};

struct Linha09 {
    ContextoRegras* ctx;
    std::string motivo, numero, uf;
    int mes;
    Moeda suspenso;
    // True only when the column is non-null, non-empty and not "0".
    bool comDeposito;  // In_Tipo_Suspensao filled and not "0"
    bool semVara, semMunicipio;
    // Any motive other than "0" and "5" goes through the court rules; "5" rows follow the deposit
    // rules instead.
    bool judicial() const { return motivo != "0" && motivo != "5"; }
};

// Motive "2" is the one court motive not asked for a process number. The UF is checked against ctx
// only once it is filled, so a blank UF gets only InformeUfVara.
const Regra<Linha09> kRegras09[] = {
    {msg::InformeMesDebito, [](const Linha09& l) { return l.mes == 0; }},
    {msg::InformeValorSuspenso, [](const Linha09& l) { return l.suspenso.zero(); }},
    {msg::InformeMotivoSuspensao, [](const Linha09& l) { return l.motivo == "0"; }},
    {msg::MarqueComDeposito, [](const Linha09& l) { return l.motivo == "5" && !l.comDeposito; }},
    {msg::InformeProcessoDeposito, [](const Linha09& l) { return l.motivo == "5" && l.numero.empty(); }},
    {msg::ProcessoAdministrativoInvalido,
     [](const Linha09& l) { return l.motivo == "5" && NumeroProcessoInvalido(l.numero); }},
    {msg::InformeNumeroProcesso, [](const Linha09& l) { return l.judicial() && l.motivo != "2" && l.numero.empty(); }},
    {msg::InformeVara, [](const Linha09& l) { return l.judicial() && l.semVara; }},
    {msg::InformeMunicipioVara, [](const Linha09& l) { return l.judicial() && l.semMunicipio; }},
    {msg::InformeUfVara, [](const Linha09& l) { return l.judicial() && l.uf.empty(); }},
    {msg::UfInexistente, [](const Linha09& l) { return l.judicial() && !l.uf.empty() && !l.ctx->existeUF(l.uf); }},
};

// The row's N column, not its position in the list, becomes the pending's line.
LocalPendencia naLinha(const LinhaRegistro& r, int n) { return LocalPendencia().naLinha(static_cast<int>(r.inteiro(n))); }

}  // namespace

void VerificaFicha08(ContextoRegras& ctx) {
    if (!ctx.temFicha("08")) return;
    // The declaration's CNPJ is passed to CriticaDComp so it can judge whether a DComp belongs to
    // another person.
    const std::string cnpj = ctx.declaracao.texto("Nu_CNPJ");
    const auto& rows = ctx.linhas("COMPENSACOES");
    const int tipo = rows.indice("In_Tipo_Processo"), numero = rows.indice("Nu_Processo"), mes = rows.indice("In_Mes"),
              compensado = rows.indice("Va_Compensado_Debito"), n = rows.indice("N");
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        Linha08 l{&ctx, r.texto(tipo), r.texto(numero), static_cast<int>(r.inteiro(mes)), r.valor(compensado), nullptr};
        // Only type "2" rows with a number are sent to CriticaDComp; all others keep a nullptr
        // critica, so the DComp code rules cannot fire for them.
        if (l.tipo == "2" && !l.numero.empty()) l.critica = CriticaDComp(l.numero, cnpj);
        AplicaRegras(kRegras08, l, [&](const char* codigo) { ctx.inclui(codigo, "08", naLinha(r, n)); });
    }
}

void VerificaFicha09(ContextoRegras& ctx) {
    if (!ctx.temFicha("09")) return;
    const auto& rows = ctx.linhas("EXIGIBILIDADE_SUSPENSA");
    const int motivo = rows.indice("In_Motivo_Suspensao"), numero = rows.indice("Nu_Processo"),
              uf = rows.indice("Co_UF"), mes = rows.indice("In_Mes"), suspenso = rows.indice("Va_Suspenso_Debito"),
              tipo = rows.indice("In_Tipo_Suspensao"), vara = rows.indice("Nu_Vara"),
              municipio = rows.indice("No_Municipio"), n = rows.indice("N");
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        // Read once so that the emptiness test and the "0" test below share the same text.
        const std::string tipoSuspensao = r.texto(tipo);
        const Linha09 l{&ctx,
                        r.texto(motivo),
                        r.texto(numero),
                        r.texto(uf),
                        static_cast<int>(r.inteiro(mes)),
                        r.valor(suspenso),
                        !rows.nulo(i, tipo) && !tipoSuspensao.empty() && tipoSuspensao != "0",
                        r.vazio(vara),
                        r.vazio(municipio)};
        // Each true rule adds a pending at the row's N line on form 09.
        AplicaRegras(kRegras09, l, [&](const char* codigo) { ctx.inclui(codigo, "09", naLinha(r, n)); });
    }
}

}  // namespace velt
