// Forms 04A and 04B (Simples computation): rules per month, the limit rules
// with their once-only flags and deletions, and the rules over all months.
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
    int devido, compensado, suspenso, receita;
    std::vector<int> transportadas;
};
const LinhasSimples kLinhas04A{19, 20, 21, 5, {8, 11, 14, 17}};
const LinhasSimples kLinhas04B{37, 38, 39, 4, {7, 15, 23, 31, 10, 18, 26, 34}};

struct Mes04 {
    bool b = false;                 // form 04B
    std::array<Moeda, 41> linha{};  // Linha_01.. by number
    Moeda devido, compensado, suspenso;
    Moeda somaCompensacoes, somaSuspensoes;  // SomaDoMes of forms 08 and 09
    Moeda l(int n) const { return linha[static_cast<size_t>(n)]; }
};

// Per month: the code for 04A, the code for 04B (nullptr: no rule on that form).
struct RegraMes {
    const char* codigo04A;
    const char* codigo04B;
    bool (*condicao)(const Mes04&);
    bool argumentoMes = false;  // no sequence text; the month's name is the first argument
};

const RegraMes kRegrasMes[] = {
    {nullptr, "001580", [](const Mes04& m) { return m.l(1) != m.l(6) + m.l(14) + m.l(22) + m.l(30); }},
    {nullptr, "001590", [](const Mes04& m) { return m.l(2) != m.l(9) + m.l(17) + m.l(25) + m.l(33); }},
    {nullptr, "001600", [](const Mes04& m) { return m.l(5) != m.l(6) + m.l(9); }},
    {nullptr, "001610", [](const Mes04& m) { return m.l(13) != m.l(14) + m.l(17); }},
    {nullptr, "001620", [](const Mes04& m) { return m.l(21) != m.l(22) + m.l(25); }},
    {nullptr, "001630", [](const Mes04& m) { return m.l(29) != m.l(30) + m.l(33); }},
    {"001090", "001095",
     [](const Mes04& m) {
         return (!m.compensado.zero() || !m.suspenso.zero()) && m.devido < m.compensado + m.suspenso;
     },
     true},
    {"000990", "001100", [](const Mes04& m) { return m.compensado > Moeda() && m.devido < m.compensado; }},
    {"001000", "001110",
     [](const Mes04& m) {
         return m.compensado > Moeda() && m.devido >= m.compensado && !m.somaCompensacoes.zero() &&
                m.somaCompensacoes != m.compensado;
     }},
    {"000590", "000590",
     [](const Mes04& m) { return m.compensado > Moeda() && m.devido >= m.compensado && m.somaCompensacoes.zero(); }},
    {"001010", "001120", [](const Mes04& m) { return m.compensado.zero() && !m.somaCompensacoes.zero(); }},
    {"001020", "001130", [](const Mes04& m) { return m.suspenso > Moeda() && m.devido < m.suspenso; }},
    {"001030", "001140",
     [](const Mes04& m) {
         return m.suspenso > Moeda() && m.devido >= m.suspenso && !m.somaSuspensoes.zero() &&
                m.somaSuspensoes != m.suspenso;
     }},
    {"000630", "000630",
     [](const Mes04& m) { return m.suspenso > Moeda() && m.devido >= m.suspenso && m.somaSuspensoes.zero(); }},
    {"001040", "001150", [](const Mes04& m) { return m.suspenso.zero() && !m.somaSuspensoes.zero(); }},
};

// The revenue of the month against the declaration's limits.
struct Limite {
    const PerfilDeclaracao* perfil;
    Moeda receita;
    bool enquadramento(const char* e) const { return perfil->In_Enquadramento == e; }
    bool acimaEPP() const { return receita > perfil->Va_LimiteEPP; }
    bool convenio() const {
        return perfil->In_LimiteConvenioEstado == "1" || perfil->In_LimiteConvenioMunicipio == "1";
    }
    bool acimaConvenio() const { return receita > perfil->Va_LimiteConvenio; }
};

struct RegraLimite {
    const char* codigo04A;
    const char* codigo04B;
    bool (*condicao)(const Limite&);
    std::array<const char*, 5> excluidos;  // items deleted once the rule holds
    bool argumentoConvenio = false;        // first argument: the convênio limit
};

const RegraLimite kRegrasLimite[] = {
    {"000670", "000670", [](const Limite& l) { return l.enquadramento("1") && l.acimaEPP(); }, {"001050", "000660"}},
    {"000660",
     "000660",
     [](const Limite& l) {
         return l.enquadramento("1") && !l.acimaEPP() && (!l.convenio() || !l.acimaConvenio()) &&
                l.receita > l.perfil->Va_LimiteME;
     },
     {}},
    {"001050",
     "001050",
     [](const Limite& l) { return l.enquadramento("1") && !l.acimaEPP() && l.convenio() && l.acimaConvenio(); },
     {"000660"},
     true},
    {"000680", "000680", [](const Limite& l) { return l.enquadramento("2") && l.acimaEPP(); }, {"001060"}},
    {"001060",
     "001060",
     [](const Limite& l) { return l.enquadramento("2") && !l.acimaEPP() && l.convenio() && l.acimaConvenio(); },
     {},
     true},
    {"001640",
     "001650",
     [](const Limite& l) { return l.perfil->Da_PeriodoInicial.aparado() != "0101" && l.acimaEPP(); },
     {"000670", "001050", "000660", "000680", "001060"}},
};

// Months flagged for each tax, against the profile.
struct Contagem {
    const PerfilDeclaracao* p;
    int ipi = 0, icms = 0, iss = 0;
    bool sim(const TextoFixo<1>& f) const { return f == "1"; }
    bool icmsConvenio() const { return sim(p->In_ICMS) && sim(p->In_ConvenioEstado) && sim(p->In_ISS); }
};

const Regra<Contagem> kRegrasMeses[] = {
    {"000540", [](const Contagem& c) { return c.sim(c.p->In_IPI) && c.ipi == 0; }},
    {"000920",
     [](const Contagem& c) {
         return c.sim(c.p->In_ICMS) && c.sim(c.p->In_ConvenioEstado) && !c.sim(c.p->In_ISS) && c.icms == 0;
     }},
    // ICMS and ISS taxpayer with a state agreement: by the municipal agreement.
    {"000920", [](const Contagem& c) { return c.icmsConvenio() && c.icms == 0 && c.iss > 0; }},
    {"000940",
     [](const Contagem& c) {
         return c.icmsConvenio() && !c.sim(c.p->In_ConvenioMunicipio) && c.icms == 0 && c.iss == 0;
     }},
    {"000950",
     [](const Contagem& c) {
         return c.icmsConvenio() && !c.sim(c.p->In_ConvenioMunicipio) && c.icms > 0 && c.iss == 0;
     }},
    {"000910",
     [](const Contagem& c) {
         return c.icmsConvenio() && c.sim(c.p->In_ConvenioMunicipio) && c.icms == 0 && c.iss == 0;
     }},
    {"000930",
     [](const Contagem& c) {
         return c.icmsConvenio() && c.sim(c.p->In_ConvenioMunicipio) && c.icms > 0 && c.iss == 0;
     }},
    // ICMS taxpayer without a state agreement, ISS taxpayer with a municipal one.
    {"000925",
     [](const Contagem& c) {
         return c.sim(c.p->In_ICMS) && !c.sim(c.p->In_ConvenioEstado) && c.sim(c.p->In_ISS) &&
                c.sim(c.p->In_ConvenioMunicipio) && c.iss > 0 && c.icms == 0;
     }},
    {"000930",
     [](const Contagem& c) {
         return c.sim(c.p->In_ICMS) && !c.sim(c.p->In_ConvenioEstado) && c.sim(c.p->In_ISS) &&
                c.sim(c.p->In_ConvenioMunicipio) && c.iss == 0 && c.icms > 0;
     }},
    {"000915",
     [](const Contagem& c) {
         return c.sim(c.p->In_ICMS) && !c.sim(c.p->In_ConvenioEstado) && c.sim(c.p->In_ISS) &&
                c.sim(c.p->In_ConvenioMunicipio) && c.iss == 0 && c.icms == 0;
     }},
    {"000930",
     [](const Contagem& c) {
         return !c.sim(c.p->In_ICMS) && c.sim(c.p->In_ISS) && c.sim(c.p->In_ConvenioMunicipio) && c.iss == 0;
     }},
};

}  // namespace

void VerificaFicha04(ContextoRegras& ctx, const std::string& ficha) {
    if (!ctx.temFicha(ficha)) return;
    const bool b = ficha == kFichaSimplesMajorada;
    const LinhasSimples& linhas = b ? kLinhas04B : kLinhas04A;
    const int ultimaLinha = b ? 40 : 22;
    const auto& rows = ctx.linhas(b ? "APURACAO_SIMPLES_04B" : "APURACAO_SIMPLES_04A", "In_Mes, In_Coluna");

    std::vector<int> indices(static_cast<size_t>(ultimaLinha) + 1, -1);
    for (int n = 1; n <= ultimaLinha; ++n)
        indices[static_cast<size_t>(n)] = rows.indice(fmt::format("Linha_{:02d}", n));

    bool algumIPI = false;
    Contagem contagem{&ctx.perfil};
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
        algumIPI = algumIPI || r.texto("In_IPI") == "1";
        contagem.ipi += r.texto("In_IPI") == "1";
        contagem.icms += r.texto("In_ICMS") == "1";
        contagem.iss += r.texto("In_ISS") == "1";
    }

    std::array<bool, std::size(kRegrasLimite)> relatada{};  // once-only flags of the limit rules
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro r(rows, i);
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
        m.somaCompensacoes = ctx.SomaDoMes("COMPENSACOES", "Va_Compensado_Debito", mes);
        m.somaSuspensoes = ctx.SomaDoMes("EXIGIBILIDADE_SUSPENSA", "Va_Suspenso_Debito", mes);

        for (const auto& regra : kRegrasMes) {
            const char* codigo = b ? regra.codigo04B : regra.codigo04A;
            if (!codigo || !regra.condicao(m)) continue;
            if (regra.argumentoMes)
                ctx.inclui(codigo, ficha, LocalPendencia().naColuna(mes).comArgumentos(nome));
            else
                ctx.inclui(codigo, ficha, doMes);
        }

        // "000530": a rate line that differs from the rate carried to it.
        for (int n : linhas.transportadas)
            if (m.l(n) != ctx.ValorTransportado(ficha, n, 1, mes))
                ctx.inclui("000530", ficha, LocalPendencia().comSequencia(nome).naLinha(n).naColuna(mes));

        // "001660": a month not subject to IPI while the company is and other months are.
        if (r.texto("In_IPI") == "0" && ctx.perfil.In_IPI == "1" && algumIPI)
            ctx.inclui("001660", ficha, LocalPendencia().naColuna(mes));

        const Limite limite{&ctx.perfil, m.l(linhas.receita)};
        for (size_t k = 0; k < std::size(kRegrasLimite); ++k) {
            const auto& regra = kRegrasLimite[k];
            if (!regra.condicao(limite)) continue;
            if (!relatada[k]) {
                relatada[k] = true;
                LocalPendencia local = doMes;
                if (regra.argumentoConvenio)
                    local.arg1 = " ( R$ " + Formata(ctx.perfil.Va_LimiteConvenio, "###,##0.00") + " )";
                ctx.inclui(b ? regra.codigo04B : regra.codigo04A, ficha, local);
            }
            for (const char* excluido : regra.excluidos)
                if (excluido) ctx.exclui(excluido);
        }
    }

    AplicaRegras(kRegrasMeses, contagem, [&](const char* codigo) { ctx.inclui(codigo, ficha); });
}

}  // namespace velt
