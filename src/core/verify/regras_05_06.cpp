// Forms 05 (assets abroad) and 06 (partners): rules per row, with the row's
// order number as the line, and rules over the whole list.
#include "forms/criticas_listas.hpp"
#include "store/banco.hpp"
#include "base/validacao.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/regra.hpp"
#include "verify/regras.hpp"

namespace velt {

namespace {

bool codigo(const char* obtido, std::string_view esperado) { return obtido && esperado == obtido; }

struct Linha05 {
    ContextoRegras* ctx;
    LinhaRegistro r;
};

const Regra<Linha05> kRegras05[] = {
    {"001170", [](const Linha05& l) { return l.r.vazio("No_Tipo_Bem"); }},
    {"001175", [](const Linha05& l) { return !l.ctx->existeTipoBem(l.r.texto("Co_Tipo_Bem")); }},
    {"001180", [](const Linha05& l) { return l.r.vazio("No_PAIS"); }},
    {"001190", [](const Linha05& l) { return codigo(CriticaDescricaoAtivo(l.r.texto("No_Descricao")), "001190"); }},
    {"001200", [](const Linha05& l) { return codigo(CriticaDescricaoAtivo(l.r.texto("No_Descricao")), "001200"); }},
    {"001210",
     [](const Linha05& l) { return l.r.valor("Va_AnoCalendario").zero() && l.r.valor("Va_AnoAnterior").zero(); }},
};

const Regra<LinhaRegistro> kRegras06[] = {
    {"000485", [](const LinhaRegistro& r) { return r.vazio("Nu_CPF"); }},
    // other lengths are not reported here
    {"000490",
     [](const LinhaRegistro& r) {
         const auto t = Tamanho(r.texto("Nu_CPF"));
         return (t == 11 || t == 14) && CriticaDocumentoSocio(r.texto("Nu_CPF")) != nullptr;
     }},
    {"000445", [](const LinhaRegistro& r) { return codigo(CriticaNomeSocio(r.texto("No_PF")), "000445"); }},
    {"000455", [](const LinhaRegistro& r) { return codigo(CriticaNomeSocio(r.texto("No_PF")), "000455"); }},
    {"000465", [](const LinhaRegistro& r) { return Numerico(r.texto("No_PF")); }},
    {"001240", [](const LinhaRegistro& r) { return r.valor("Va_Percentual_Total").zero(); }},
    {"001250", [](const LinhaRegistro& r) { return r.valor("Va_Percentual_Total") > Moeda::deInteiro(100); }},
};

LocalPendencia naLinha(const LinhaRegistro& r, const char* coluna) {
    return LocalPendencia().naLinha(static_cast<int>(r.inteiro(coluna)));
}

}  // namespace

void VerificaFicha05(ContextoRegras& ctx) {
    if (!ctx.temFicha("05")) return;
    const auto rows = ctx.linhas("PJ_BENS_EXTERIOR");
    if (rows.vazio()) {
        ctx.inclui("001220", "05");
        return;
    }
    Moeda total;
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const Linha05 l{&ctx, LinhaRegistro(rows, i)};
        AplicaRegras(kRegras05, l, [&](const char* codigo) { ctx.inclui(codigo, "05", naLinha(l.r, "Nu_Ordem")); });
        total += l.r.valor("Va_AnoCalendario");
    }
    if (total < Moeda::deInteiro(10000)) ctx.inclui("001230", "05");
}

void VerificaFicha06(ContextoRegras& ctx) {
    if (!ctx.temFicha("06")) return;
    const auto rows = ctx.linhas("DIRIGENTES_SOCIOS_TITULAR");
    if (rows.vazio()) {
        ctx.inclui("001220", "06");
        return;
    }
    Moeda total;
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        AplicaRegras(kRegras06, r, [&](const char* codigo) { ctx.inclui(codigo, "06", naLinha(r, "N")); });
        total += r.valor("Va_Percentual_Total");
    }
    if (total > Moeda::deInteiro(100)) ctx.inclui("001280", "06");
}

}  // namespace velt
