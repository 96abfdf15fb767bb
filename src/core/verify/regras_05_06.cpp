// Forms 05 (assets abroad) and 06 (partners): rules per row, with the row's
// order number as the line, and rules over the whole list.
#include "forms/criticas_listas.hpp"
#include "store/banco.hpp"
#include "base/validacao.hpp"
#include "store/codigos_mensagem.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/regra.hpp"
#include "verify/regras.hpp"

namespace velt {

namespace {

// The check is true only for a non-null code equal to the expected one, so a nullptr result from a
// critica function never matches.
bool codigo(const char* obtido, std::string_view esperado) { return obtido && esperado == obtido; }

// A row of form 05 with the fields its rules read.
struct Linha05 {
    ContextoRegras* ctx;
    std::string tipoBem, codigoTipoBem, pais;
    // Holds the code that CriticaDescricaoAtivo returned for the description; the rules compare it
    // against their own codes.
    const char* descricao;  // CriticaDescricaoAtivo
    Moeda anoCalendario, anoAnterior;
};

// Every rule is tested independently for each row, so one row can produce several pendings, all
// placed at its Nu_Ordem line.
const Regra<Linha05> kRegras05[] = {
    {msg::InformeTipoAtivo, [](const Linha05& l) { return l.tipoBem.empty(); }},
    {msg::TipoAtivoInexistente, [](const Linha05& l) { return !l.ctx->existeTipoBem(l.codigoTipoBem); }},
    {msg::InformePaisAtivo, [](const Linha05& l) { return l.pais.empty(); }},
    {msg::InformeDiscriminacaoAtivo,
     [](const Linha05& l) { return codigo(l.descricao, msg::InformeDiscriminacaoAtivo); }},
    {msg::DiscriminacaoAtivoCurta, [](const Linha05& l) { return codigo(l.descricao, msg::DiscriminacaoAtivoCurta); }},
    {msg::ValoresAtivoZerados, [](const Linha05& l) { return l.anoCalendario.zero() && l.anoAnterior.zero(); }},
};

// A row of form 06 with the fields its rules read.
struct Socio {
    std::string cpf, nome;
    // Set after construction, because it is computed from the nome field of the same object.
    const char* criticaNome;  // CriticaNomeSocio
    Moeda percentual;
};

// The CPF, name and percentage rules each report on their own; a row may collect several.
const Regra<Socio> kRegras06[] = {
    {msg::InformeCpfSocio, [](const Socio& s) { return s.cpf.empty(); }},
    // other lengths are not reported here
    {msg::CpfInvalido,
     [](const Socio& s) {
         const auto t = Tamanho(s.cpf);
         // A document of 11 or 14 characters is reported when CriticaDocumentoSocio returns any
         // non-null result.
         return (t == 11 || t == 14) && CriticaDocumentoSocio(s.cpf) != nullptr;
     }},
    {msg::InformeNomeSocio, [](const Socio& s) { return codigo(s.criticaNome, msg::InformeNomeSocio); }},
    {msg::NomeSocioCurto, [](const Socio& s) { return codigo(s.criticaNome, msg::NomeSocioCurto); }},
    {msg::NomeSocioSoNumeros, [](const Socio& s) { return Numerico(s.nome); }},
    {msg::PercentualCapitalZerado, [](const Socio& s) { return s.percentual.zero(); }},
    {msg::PercentualCapitalAcimaDe100, [](const Socio& s) { return s.percentual > Moeda::deInteiro(100); }},
};

// The row's value in the given column, not its position in the list, becomes the pending's line.
LocalPendencia naLinha(const LinhaRegistro& r, int coluna) {
    return LocalPendencia().naLinha(static_cast<int>(r.inteiro(coluna)));
}

}  // namespace

void VerificaFicha05(ContextoRegras& ctx) {
    if (!ctx.temFicha("05")) return;
    const auto& rows = ctx.linhas("PJ_BENS_EXTERIOR");
    // An empty list gets one FichaSemRegistros and stops, so the minimum-total rule does not run
    // on a zero total.
    if (rows.vazio()) {
        ctx.inclui(msg::FichaSemRegistros, "05");
        return;
    }
    const int tipoBem = rows.indice("No_Tipo_Bem"), codigoTipoBem = rows.indice("Co_Tipo_Bem"),
              pais = rows.indice("No_PAIS"), descricao = rows.indice("No_Descricao"),
              anoCalendario = rows.indice("Va_AnoCalendario"), anoAnterior = rows.indice("Va_AnoAnterior"),
              ordem = rows.indice("Nu_Ordem");
    // This sums only the current-year values; the previous-year column does not count toward the
    // minimum.
    Moeda total;
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        const Linha05 l{&ctx,
                        r.texto(tipoBem),
                        r.texto(codigoTipoBem),
                        r.texto(pais),
                        CriticaDescricaoAtivo(r.texto(descricao)),
                        r.valor(anoCalendario),
                        r.valor(anoAnterior)};
        AplicaRegras(kRegras05, l, [&](const char* codigo) { ctx.inclui(codigo, "05", naLinha(r, ordem)); });
        total += l.anoCalendario;
    }
    // The comparison is strict. For example, 4000 + 5000 = 9000 is reported once for the form,
    // while exactly 10000 is not.
    if (total < Moeda::deInteiro(10000)) ctx.inclui(msg::AtivosExteriorAbaixoDoMinimo, "05");
}

void VerificaFicha06(ContextoRegras& ctx) {
    if (!ctx.temFicha("06")) return;
    const auto& rows = ctx.linhas("DIRIGENTES_SOCIOS_TITULAR");
    if (rows.vazio()) {
        ctx.inclui(msg::FichaSemRegistros, "06");
        return;
    }
    const int cpf = rows.indice("Nu_CPF"), nome = rows.indice("No_PF"), percentual = rows.indice("Va_Percentual_Total"),
              n = rows.indice("N");
    Moeda total;
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        // criticaNome starts as nullptr and is filled on the next line from the same name.
        Socio s{r.texto(cpf), r.texto(nome), nullptr, r.valor(percentual)};
        s.criticaNome = CriticaNomeSocio(s.nome);
        AplicaRegras(kRegras06, s, [&](const char* codigo) { ctx.inclui(codigo, "06", naLinha(r, n)); });
        total += s.percentual;
    }
    // For example, 60 + 50 = 110 is reported, while a total of exactly 100 is not.
    if (total > Moeda::deInteiro(100)) ctx.inclui(msg::SomaPercentuaisAcimaDe100, "06");
}

}  // namespace velt
