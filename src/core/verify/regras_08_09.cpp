// Forms 08 (compensations) and 09 (suspended debts): rules per row, with the
// row's order number as the line.
#include "forms/criticas_listas.hpp"
#include "store/banco.hpp"
#include "base/validacao.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/regra.hpp"
#include "verify/regras.hpp"

namespace velt {

namespace {

struct Linha08 {
    ContextoRegras* ctx;
    LinhaRegistro r;
    std::string tipo, numero;
    int mes;
    const char* critica;  // CriticaDComp for a DComp number, else nullptr
};

bool debitoPosteriorDComp(const Linha08& l) { return DebitoPosteriorDComp(l.ctx->anoDeclaracao(), l.mes, l.numero); }
bool dcomp(const Linha08& l, std::string_view codigo) { return l.critica && codigo == l.critica; }

const Regra<Linha08> kRegras08[] = {
    {"001300", [](const Linha08& l) { return l.mes == 0; }},
    {"001310", [](const Linha08& l) { return l.r.valor("Va_Compensado_Debito").zero(); }},
    {"001350", [](const Linha08& l) { return l.tipo == "1" && l.numero.empty(); }},
    {"001360", [](const Linha08& l) { return l.tipo == "1" && NumeroProcessoInvalido(l.numero); }},
    {"001420", [](const Linha08& l) { return l.tipo == "1"; }},
    {"001320", [](const Linha08& l) { return l.tipo != "1" && l.tipo != "2"; }},
    {"001330", [](const Linha08& l) { return l.tipo == "2" && l.numero.empty(); }},
    {"001410", [](const Linha08& l) { return l.tipo == "2" && !l.numero.empty() && debitoPosteriorDComp(l); }},
    {"001340", [](const Linha08& l) { return l.tipo == "2" && dcomp(l, "001340"); }},
    {"001430", [](const Linha08& l) { return l.tipo == "2" && dcomp(l, "001430"); }},
    {"001440", [](const Linha08& l) { return l.tipo == "2" && dcomp(l, "001440"); }},
};

struct Linha09 {
    ContextoRegras* ctx;
    LinhaRegistro r;
    std::string motivo, numero, uf;
    int mes;
    bool judicial() const { return motivo != "0" && motivo != "5"; }
};

bool comDeposito(const LinhaRegistro& r) {
    const Valor& v = r.campo("In_Tipo_Suspensao");
    if (ehNulo(v)) return false;
    const std::string t = apara(textoDe(v));
    return !t.empty() && t != "0";
}

const Regra<Linha09> kRegras09[] = {
    {"001300", [](const Linha09& l) { return l.mes == 0; }},
    {"001510", [](const Linha09& l) { return l.r.valor("Va_Suspenso_Debito").zero(); }},
    {"001450", [](const Linha09& l) { return l.motivo == "0"; }},
    {"001520", [](const Linha09& l) { return l.motivo == "5" && !comDeposito(l.r); }},
    {"001460", [](const Linha09& l) { return l.motivo == "5" && l.numero.empty(); }},
    {"001360", [](const Linha09& l) { return l.motivo == "5" && NumeroProcessoInvalido(l.numero); }},
    {"001370", [](const Linha09& l) { return l.judicial() && l.motivo != "2" && l.numero.empty(); }},
    {"001390", [](const Linha09& l) { return l.judicial() && l.r.vazio("Nu_Vara"); }},
    {"000281", [](const Linha09& l) { return l.judicial() && l.r.vazio("No_Municipio"); }},
    {"001400", [](const Linha09& l) { return l.judicial() && l.uf.empty(); }},
    {"000270", [](const Linha09& l) { return l.judicial() && !l.uf.empty() && !l.ctx->existeUF(l.uf); }},
};

LocalPendencia naLinha(const LinhaRegistro& r) { return LocalPendencia().naLinha(static_cast<int>(r.inteiro("N"))); }

}  // namespace

void VerificaFicha08(ContextoRegras& ctx) {
    if (!ctx.temFicha("08")) return;
    const std::string cnpj = ctx.declaracao.texto("Nu_CNPJ");
    const auto rows = ctx.linhas("COMPENSACOES");
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        Linha08 l{&ctx, r, r.texto("In_Tipo_Processo"), r.texto("Nu_Processo"), static_cast<int>(r.inteiro("In_Mes")),
                  nullptr};
        if (l.tipo == "2" && !l.numero.empty()) l.critica = CriticaDComp(l.numero, cnpj);
        AplicaRegras(kRegras08, l, [&](const char* codigo) { ctx.inclui(codigo, "08", naLinha(r)); });
    }
}

void VerificaFicha09(ContextoRegras& ctx) {
    if (!ctx.temFicha("09")) return;
    const auto rows = ctx.linhas("EXIGIBILIDADE_SUSPENSA");
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        const Linha09 l{&ctx,
                        r,
                        r.texto("In_Motivo_Suspensao"),
                        r.texto("Nu_Processo"),
                        r.texto("Co_UF"),
                        static_cast<int>(r.inteiro("In_Mes"))};
        AplicaRegras(kRegras09, l, [&](const char* codigo) { ctx.inclui(codigo, "09", naLinha(r)); });
    }
}

}  // namespace velt
