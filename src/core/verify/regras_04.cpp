// Forms 04A and 04B (Simples computation): rules per month, the limit rules
// with their once-only flags and deletions, and the rules over all months.
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/formato_br.hpp"
#include "store/perfil.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/regra.hpp"
#include "verify/regras.hpp"

#include <fmt/format.h>

#include <array>
#include <vector>

namespace velt {

namespace {

// The lines each form uses for the same meaning.
struct LinhasSimples {
    // Line numbers, not amounts: each one indexes Mes04::linha. For 04A, devido 19 means the due
    // amount is read from Linha_19.
    int devido, compensado, suspenso, receita;
    // Each line is compared every month with ctx.ValorTransportado(ficha, n, 1, mes). Any mismatch
    // reports PercentualDifereDoCalculado at that line and month.
    std::vector<int> transportadas;
};
const LinhasSimples kLinhas04A{19, 20, 21, 5, {8, 11, 14, 17}};
const LinhasSimples kLinhas04B{37, 38, 39, 4, {7, 15, 23, 31, 10, 18, 26, 34}};

// VerificaFicha04 builds a new Mes04 for each row. Any line whose column is missing from the
// result set therefore stays zero rather than keeping a previous month's value.
struct Mes04 {
    bool b = false;                 // form 04B
    std::array<Moeda, 41> linha{};  // Linha_01.. by number
    // These are copies of the lines that LinhasSimples names, so the rules in kRegrasMes read them
    // without knowing which form is in use.
    Moeda devido, compensado, suspenso;
    Moeda somaCompensacoes, somaSuspensoes;  // SomaDoMes of forms 08 and 09
    // n must lie in 0..40; std::array::operator[] does no bounds check.
    Moeda l(int n) const { return linha[static_cast<size_t>(n)]; }
};

// Per month: the code for 04A, the code for 04B (nullptr: no rule on that form).
struct RegraMes {
    // A nullptr code means the rule is skipped on that form. The first six rules therefore run
    // only for 04B.
    const char* codigo04A;
    const char* codigo04B;
    bool (*condicao)(const Mes04&);
    // When true, the location carries only the column and the month name goes in as an argument,
    // instead of the sequence text used by doMes.
    bool argumentoMes = false;  // no sequence text; the month's name is the first argument
};

// Every rule is checked in order for every month, and each true condition adds its own pending.
// For example, with l(5)=1000, l(6)=600 and l(9)=300, 1000 ≠ 900, so 04B gets ReceitaFaixa1Difere.
const RegraMes kRegrasMes[] = {
    {nullptr, msg::VendasDifereFaixas, [](const Mes04& m) { return m.l(1) != m.l(6) + m.l(14) + m.l(22) + m.l(30); }},
    {nullptr, msg::ServicosDifereFaixas, [](const Mes04& m) { return m.l(2) != m.l(9) + m.l(17) + m.l(25) + m.l(33); }},
    {nullptr, msg::ReceitaFaixa1Difere, [](const Mes04& m) { return m.l(5) != m.l(6) + m.l(9); }},
    {nullptr, msg::ReceitaFaixa2Difere, [](const Mes04& m) { return m.l(13) != m.l(14) + m.l(17); }},
    {nullptr, msg::ReceitaFaixa3Difere, [](const Mes04& m) { return m.l(21) != m.l(22) + m.l(25); }},
    {nullptr, msg::ReceitaFaixa4Difere, [](const Mes04& m) { return m.l(29) != m.l(30) + m.l(33); }},
    {msg::CompensadoESuspenso04AMaioresQueDevido, msg::CompensadoESuspenso04BMaioresQueDevido,
     [](const Mes04& m) {
         // The rule needs at least one of the two amounts to be non-zero. With devido 100,
         // compensado 60 and suspenso 50, 100 < 110 and the rule fires.
         return (!m.compensado.zero() || !m.suspenso.zero()) && m.devido < m.compensado + m.suspenso;
     },
     true},
    {msg::Compensado04AMaiorQueDevido, msg::Compensado04BMaiorQueDevido,
     [](const Mes04& m) { return m.compensado > Moeda() && m.devido < m.compensado; }},
    {msg::Compensado04ADifereFicha08, msg::Compensado04BDifereFicha08,
     [](const Mes04& m) {
         // The check against form 08 runs only when compensado fits within devido, so an excess is
         // reported by the previous rule and not twice. A zero sum from form 08 falls to
         // CompensadoSemFicha08 instead.
         return m.compensado > Moeda() && m.devido >= m.compensado && !m.somaCompensacoes.zero() &&
                m.somaCompensacoes != m.compensado;
     }},
    {msg::CompensadoSemFicha08, msg::CompensadoSemFicha08,
     [](const Mes04& m) { return m.compensado > Moeda() && m.devido >= m.compensado && m.somaCompensacoes.zero(); }},
    {msg::Compensado04AZerado, msg::Compensado04BZerado,
     [](const Mes04& m) { return m.compensado.zero() && !m.somaCompensacoes.zero(); }},
    {msg::Suspenso04AMaiorQueDevido, msg::Suspenso04BMaiorQueDevido,
     [](const Mes04& m) { return m.suspenso > Moeda() && m.devido < m.suspenso; }},
    {msg::Suspenso04ADifereFicha09, msg::Suspenso04BDifereFicha09,
     [](const Mes04& m) {
         // This mirrors the compensation pair for form 09: it is checked only when suspenso fits
         // within devido and form 09 has a non-zero sum for the month.
         return m.suspenso > Moeda() && m.devido >= m.suspenso && !m.somaSuspensoes.zero() &&
                m.somaSuspensoes != m.suspenso;
     }},
    {msg::SuspensoSemFicha09, msg::SuspensoSemFicha09,
     [](const Mes04& m) { return m.suspenso > Moeda() && m.devido >= m.suspenso && m.somaSuspensoes.zero(); }},
    {msg::Suspenso04AZerado, msg::Suspenso04BZerado,
     [](const Mes04& m) { return m.suspenso.zero() && !m.somaSuspensoes.zero(); }},
};

// The revenue of the month against the declaration's limits.
struct Limite {
    // Must be non-null, since every method dereferences it.
    const PerfilDeclaracao* perfil;
    Moeda receita;
    // The rules test only the codes "1" and "2"; any other value matches none of the ME or EPP
    // rules.
    bool enquadramento(const char* e) const { return perfil->In_Enquadramento == e; }
    // The comparison is strict, so revenue exactly at the EPP limit is not above it.
    bool acimaEPP() const { return receita > perfil->Va_LimiteEPP; }
    // The profile counts as under an agreement if either the state flag or the municipal flag is
    // "1".
    bool convenio() const {
        return perfil->In_LimiteConvenioEstado == "1" || perfil->In_LimiteConvenioMunicipio == "1";
    }
    bool acimaConvenio() const { return receita > perfil->Va_LimiteConvenio; }
};

struct RegraLimite {
    const char* codigo04A;
    const char* codigo04B;
    bool (*condicao)(const Limite&);
    // Unused slots are nullptr from aggregate initialization and are skipped. The deletions run in
    // every month the condition holds, not only the month it is first reported.
    std::array<const char*, 5> excluidos;  // items deleted once the rule holds
    // When true, the location's arg1 receives the profile's convênio limit formatted and wrapped
    // in " ( R$ ... )".
    bool argumentoConvenio = false;        // first argument: the convênio limit
};

// The flags in relatada are indexed by position here, so reordering entries moves the flags with
// them. The last rule deletes the other five, so once proportional revenue is exceeded the earlier
// limit messages are removed even if reported in prior months.
const RegraLimite kRegrasLimite[] = {
    {msg::UltrapassouLimiteEppComoMe,
     msg::UltrapassouLimiteEppComoMe,
     [](const Limite& l) { return l.enquadramento("1") && l.acimaEPP(); },
     {msg::UltrapassouLimiteConvenioMe, msg::UltrapassouLimiteMicroempresa}},
    {msg::UltrapassouLimiteMicroempresa,
     msg::UltrapassouLimiteMicroempresa,
     [](const Limite& l) {
         // This rule fires above the ME limit only when neither the EPP limit nor an applicable
         // convênio limit is exceeded. The higher rules cover those cases, and they also delete
         // this message.
         return l.enquadramento("1") && !l.acimaEPP() && (!l.convenio() || !l.acimaConvenio()) &&
                l.receita > l.perfil->Va_LimiteME;
     },
     {}},
    {msg::UltrapassouLimiteConvenioMe,
     msg::UltrapassouLimiteConvenioMe,
     [](const Limite& l) { return l.enquadramento("1") && !l.acimaEPP() && l.convenio() && l.acimaConvenio(); },
     {msg::UltrapassouLimiteMicroempresa},
     true},
    {msg::UltrapassouLimiteEppComoEpp,
     msg::UltrapassouLimiteEppComoEpp,
     [](const Limite& l) { return l.enquadramento("2") && l.acimaEPP(); },
     {msg::UltrapassouLimiteConvenioEpp}},
    {msg::UltrapassouLimiteConvenioEpp,
     msg::UltrapassouLimiteConvenioEpp,
     [](const Limite& l) { return l.enquadramento("2") && !l.acimaEPP() && l.convenio() && l.acimaConvenio(); },
     {},
     true},
    {msg::UltrapassouLimiteProporcional04A,
     msg::UltrapassouLimiteProporcional04B,
     [](const Limite& l) { return l.perfil->Da_PeriodoInicial.aparado() != "0101" && l.acimaEPP(); },
     {msg::UltrapassouLimiteEppComoMe, msg::UltrapassouLimiteConvenioMe, msg::UltrapassouLimiteMicroempresa,
      msg::UltrapassouLimiteEppComoEpp, msg::UltrapassouLimiteConvenioEpp}},
};

// Months flagged for each tax, against the profile.
struct Contagem {
    // Must be non-null; every rule reads the profile through it.
    const PerfilDeclaracao* p;
    // Each count is the number of month rows with "1" in that column. All are filled before
    // kRegrasMeses is applied.
    int ipi = 0, icms = 0, iss = 0;
    // Only "1" counts as yes; "0", blank or anything else is no.
    bool sim(const TextoFixo<1>& f) const { return f == "1"; }
    bool icmsConvenio() const { return sim(p->In_ICMS) && sim(p->In_ConvenioEstado) && sim(p->In_ISS); }
};

// The rules run once after all months. Checked case by case, the agreement conditions exclude one
// another, so at most one of them fires, plus the independent IPI rule.
const Regra<Contagem> kRegrasMeses[] = {
    {msg::IpiSemMesMarcado, [](const Contagem& c) { return c.sim(c.p->In_IPI) && c.ipi == 0; }},
    {msg::ConvenioUfSemMesIcms,
     [](const Contagem& c) {
         // This covers an ICMS taxpayer with a state agreement but not subject to ISS, who has no
         // ICMS month.
         return c.sim(c.p->In_ICMS) && c.sim(c.p->In_ConvenioEstado) && !c.sim(c.p->In_ISS) && c.icms == 0;
     }},
    // ICMS and ISS taxpayer with a state agreement: by the municipal agreement.
    {msg::ConvenioUfSemMesIcms, [](const Contagem& c) { return c.icmsConvenio() && c.icms == 0 && c.iss > 0; }},
    {msg::ConvenioUfSemMesIcmsIss,
     [](const Contagem& c) {
         // In this case neither tax has a month marked and there is no municipal agreement.
         return c.icmsConvenio() && !c.sim(c.p->In_ConvenioMunicipio) && c.icms == 0 && c.iss == 0;
     }},
    {msg::IcmsSemIssConvenioUf,
     [](const Contagem& c) {
         // Here ICMS months exist but no ISS month, and there is no municipal agreement to require
         // one.
         return c.icmsConvenio() && !c.sim(c.p->In_ConvenioMunicipio) && c.icms > 0 && c.iss == 0;
     }},
    {msg::ConveniosSemMesIcmsIss,
     [](const Contagem& c) {
         // In this case both agreements apply and neither tax has a month marked.
         return c.icmsConvenio() && c.sim(c.p->In_ConvenioMunicipio) && c.icms == 0 && c.iss == 0;
     }},
    {msg::ConvenioMunicipioSemMesIss,
     [](const Contagem& c) {
         // Both agreements apply and ICMS months exist, but no ISS month does.
         return c.icmsConvenio() && c.sim(c.p->In_ConvenioMunicipio) && c.icms > 0 && c.iss == 0;
     }},
    // ICMS taxpayer without a state agreement, ISS taxpayer with a municipal one.
    {msg::IssSemIcmsConvenioMunicipio,
     [](const Contagem& c) {
         // ISS months exist but no ICMS month.
         return c.sim(c.p->In_ICMS) && !c.sim(c.p->In_ConvenioEstado) && c.sim(c.p->In_ISS) &&
                c.sim(c.p->In_ConvenioMunicipio) && c.iss > 0 && c.icms == 0;
     }},
    {msg::ConvenioMunicipioSemMesIss,
     [](const Contagem& c) {
         // ICMS months exist but no ISS month.
         return c.sim(c.p->In_ICMS) && !c.sim(c.p->In_ConvenioEstado) && c.sim(c.p->In_ISS) &&
                c.sim(c.p->In_ConvenioMunicipio) && c.iss == 0 && c.icms > 0;
     }},
    {msg::ConvenioMunicipioSemMesIcmsIss,
     [](const Contagem& c) {
         // Neither tax has a month marked.
         return c.sim(c.p->In_ICMS) && !c.sim(c.p->In_ConvenioEstado) && c.sim(c.p->In_ISS) &&
                c.sim(c.p->In_ConvenioMunicipio) && c.iss == 0 && c.icms == 0;
     }},
    {msg::ConvenioMunicipioSemMesIss,
     [](const Contagem& c) {
         // This covers an ISS-only taxpayer with a municipal agreement and no ISS month.
         return !c.sim(c.p->In_ICMS) && c.sim(c.p->In_ISS) && c.sim(c.p->In_ConvenioMunicipio) && c.iss == 0;
     }},
};

}  // namespace

// The form's rules run only if ctx has it. Month rows are read once to count the tax flags, then
// each row is checked in turn, and the whole-year rules run at the end.
void VerificaFicha04(ContextoRegras& ctx, const std::string& ficha) {
    if (!ctx.temFicha(ficha)) return;
    // Only kFichaSimplesMajorada selects 04B; any other form name given here is read as 04A.
    const bool b = ficha == kFichaSimplesMajorada;
    const LinhasSimples& linhas = b ? kLinhas04B : kLinhas04A;
    const int ultimaLinha = b ? 40 : 22;
    // Row order decides which month a once-only limit rule is reported for, because relatada keeps
    // only the first.
    const auto& rows = ctx.linhas(b ? "APURACAO_SIMPLES_04B" : "APURACAO_SIMPLES_04A", "In_Mes, In_Coluna");

    // Column positions are looked up once per call. A value of -1, including slot 0, means no such
    // column, and that line is left at zero.
    std::vector<int> indices(static_cast<size_t>(ultimaLinha) + 1, -1);
    for (int n = 1; n <= ultimaLinha; ++n)
        indices[static_cast<size_t>(n)] = rows.indice(fmt::format("Linha_{:02d}", n));

    // algumIPI holds exactly when contagem.ipi > 0 after the loop. MesesSemIpi below reads it for
    // every month.
    bool algumIPI = false;
    Contagem contagem{&ctx.perfil};
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        algumIPI = algumIPI || r.texto("In_IPI") == "1";
        // Each bool adds 0 or 1, so the counts are numbers of months flagged "1".
        contagem.ipi += r.texto("In_IPI") == "1";
        contagem.icms += r.texto("In_ICMS") == "1";
        contagem.iss += r.texto("In_ISS") == "1";
    }

    // These flags live for the whole call, so each limit rule is reported at most once per form
    // even if it holds in several months.
    std::array<bool, std::size(kRegrasLimite)> relatada{};  // once-only flags of the limit rules
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        // The month number serves as the column of every location and as the key for the sums from
        // forms 08 and 09.
        const int mes = static_cast<int>(r.inteiro("In_Mes"));
        const std::string nome = ctx.nomeMes(mes);
        const auto doMes = LocalPendencia().comSequencia(nome).naColuna(mes);

        Mes04 m;
        m.b = b;
        for (int n = 1; n <= ultimaLinha; ++n)
            if (indices[static_cast<size_t>(n)] >= 0)
                m.linha[static_cast<size_t>(n)] = r.valor(indices[static_cast<size_t>(n)]);
        m.devido = m.l(linhas.devido);
        m.compensado = m.l(linhas.compensado);
        m.suspenso = m.l(linhas.suspenso);
        // These sums feed the rules that compare against forms 08 and 09. A zero sum is read as
        // the form having no entries for the month.
        m.somaCompensacoes = ctx.SomaDoMes("COMPENSACOES", "Va_Compensado_Debito", mes);
        m.somaSuspensoes = ctx.SomaDoMes("EXIGIBILIDADE_SUSPENSA", "Va_Suspenso_Debito", mes);

        for (const auto& regra : kRegrasMes) {
            const char* codigo = b ? regra.codigo04B : regra.codigo04A;
            // A rule is skipped when it has no code for this form or its condition is false.
            if (!codigo || !regra.condicao(m)) continue;
            if (regra.argumentoMes)
                ctx.inclui(codigo, ficha, LocalPendencia().naColuna(mes).comArgumentos(nome));
            else
                ctx.inclui(codigo, ficha, doMes);
        }

        // msg::PercentualDifereDoCalculado: a rate line that differs from the rate carried to it.
        for (int n : linhas.transportadas)
            if (m.l(n) != ctx.ValorTransportado(ficha, n, 1, mes))
                ctx.inclui(msg::PercentualDifereDoCalculado, ficha,
                           LocalPendencia().comSequencia(nome).naLinha(n).naColuna(mes));

        // msg::MesesSemIpi: a month not subject to IPI while the company is and other months are.
        if (r.texto("In_IPI") == "0" && ctx.perfil.In_IPI == "1" && algumIPI)
            ctx.inclui(msg::MesesSemIpi, ficha, LocalPendencia().naColuna(mes));

        const Limite limite{&ctx.perfil, m.l(linhas.receita)};
        // Every rule is tested each month, even after it has been reported, so that its deletions
        // keep applying.
        for (size_t k = 0; k < std::size(kRegrasLimite); ++k) {
            const auto& regra = kRegrasLimite[k];
            if (!regra.condicao(limite)) continue;
            if (!relatada[k]) {
                relatada[k] = true;
                // This is a copy, so arg1 never leaks into doMes or into later rules.
                LocalPendencia local = doMes;
                if (regra.argumentoConvenio)
                    local.arg1 = " ( R$ " + Formata(ctx.perfil.Va_LimiteConvenio, "###,##0.00") + " )";
                // Report and deletion go in that order within a month. For example, Microempresa
                // reported in March is deleted in May when revenue goes above EPP as an ME.
                ctx.inclui(b ? regra.codigo04B : regra.codigo04A, ficha, local);
            }
            for (const char* excluido : regra.excluidos)
                if (excluido) ctx.exclui(excluido);
        }
    }

    // This runs after every row, when the counts are final; the pendings carry no line or column.
    AplicaRegras(kRegrasMeses, contagem, [&](const char* codigo) { ctx.inclui(codigo, ficha); });
}

}  // namespace velt
