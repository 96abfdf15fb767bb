/*
 * Turns a declaration profile, taken either from the new-declaration input or from a DECLARACAO
 * row, into fixed-width strings, and uses them to classify a new declaration against those already
 * stored for the same CNPJ. Both sources pass through CamposPerfil, so the two strings are built
 * field for field alike. The comparison string decides whether two profiles differ, and the
 * 40-character string holds the old and new profiles for display. PesquisaDeclaracao picks one
 * stored row and returns a numeric class built from three facts: whether the situation and type
 * match, whether the profiles differ, and whether the CNPJ is the open declaration's.
 */
#include "lifecycle/comparacao.hpp"

#include "store/banco.hpp"
#include "store/perfil.hpp"

namespace velt {

namespace {
// Width-exact text of a field: padded with blanks or cut.
std::string largura(std::string s, size_t n) {
    // For example, largura("2007", 2) gives "20" and largura("5", 3) gives "5  ".
    s.resize(n, ' ');
    return s;
}

struct CamposPerfil {
    std::string evento, daEvento, exclusao, daExclusao, inicio, fim, refis, ativos, tributacao, enquadramento, paes,
        ipi, majorados, icms, convEstado, mesEstado, limEstado, iss, convMun, mesMun, limMun, retificadora, criterio;
};

CamposPerfil de(const RegistroNova& r) {
    return {r.In_Evento, r.Da_Evento, r.In_ExclusaoSimples, r.Da_ExclusaoSimples, r.Da_PeriodoInicial,
            r.Da_PeriodoFinal, r.In_Refis, r.In_AtivosExterior, r.In_FormaTributacao, r.In_Enquadramento,
            r.In_Paes, r.In_IPI, r.In_PercentuaisMajorados, r.In_ICMS, r.In_ConvenioEstado,
            r.Da_MesInicioConvenioEstado, r.In_LimiteConvenioEstado, r.In_ISS, r.In_ConvenioMunicipio,
            r.Da_MesInicioConvenioMunicipio, r.In_LimiteConvenioMunicipio, r.In_Retificadora, r.In_CriterioReceita};
}

CamposPerfil de(const Registros& d, size_t i) {
    auto t = [&](const char* c) { return d.texto(i, c); };
    return {t("In_Evento"), t("Da_Evento"), t("In_ExclusaoSimples"), t("Da_ExclusaoSimples"),
            t("Da_PeriodoInicial"), t("Da_PeriodoFinal"), t("In_Refis"), t("In_AtivosExterior"),
            t("In_FormaTributacao"), t("In_Enquadramento"), t("In_Paes"), t("In_IPI"),
            t("In_PercentuaisMajorados"), t("In_ICMS"), t("In_ConvenioEstado"), t("Da_MesInicioConvenioEstado"),
            t("In_LimiteConvenioEstado"), t("In_ISS"), t("In_ConvenioMunicipio"),
            t("Da_MesInicioConvenioMunicipio"), t("In_LimiteConvenioMunicipio"), t("In_Retificadora"),
            t("In_CriterioReceita")};
}

// The revenue criterion counts too: Nova is the only place where it can change.
std::string comparacao(const CamposPerfil& c) {
    // The result is always 36 characters. The exclusion date and the rectifying flag are left out,
    // so profiles differing only in those compare equal.
    return largura(c.evento, 1) + largura(c.daEvento, 8) + largura(c.exclusao, 1) + largura(c.inicio, 4) +
           largura(c.fim, 4) + largura(c.refis, 1) + largura(c.ativos, 1) + largura(c.tributacao, 1) +
           largura(c.enquadramento, 1) + largura(c.paes, 1) + largura(c.ipi, 1) + largura(c.majorados, 1) +
           largura(c.icms, 1) + largura(c.convEstado, 1) + largura(c.mesEstado, 2) + largura(c.limEstado, 1) +
           largura(c.iss, 1) + largura(c.convMun, 1) + largura(c.mesMun, 2) + largura(c.limMun, 1) +
           largura(c.criterio, 1);
}

std::string texto40(const CamposPerfil& c) {
    // The result is always 40 characters. It includes the rectifying flag and the exclusion date
    // but not the revenue criterion.
    return largura(c.tributacao, 1) + largura(c.enquadramento, 1) + largura(c.retificadora, 1) +
           largura(c.refis, 1) + largura(c.ativos, 1) + largura(c.evento, 1) + largura(c.daEvento, 8) +
           largura(c.exclusao, 1) + largura(c.daExclusao, 4) + largura(c.inicio, 4) + largura(c.fim, 4) +
           largura(c.paes, 1) + largura(c.ipi, 1) + largura(c.majorados, 1) + largura(c.icms, 1) +
           largura(c.convEstado, 1) + largura(c.mesEstado, 2) + largura(c.limEstado, 1) + largura(c.iss, 1) +
           largura(c.convMun, 1) + largura(c.mesMun, 2) + largura(c.limMun, 1);
}
}  // namespace

std::string PerfilComparacao(const RegistroNova& r) { return comparacao(de(r)); }
std::string PerfilComparacao(const Registros& d, size_t i) { return comparacao(de(d, i)); }
std::string Perfil40(const RegistroNova& r) { return texto40(de(r)); }
std::string Perfil40(const Registros& d, size_t i) { return texto40(de(d, i)); }

// Returns true when the profiles differ.
bool ComparaPerfil(const std::string& perfilDecla, const std::string& perfilNova) { return perfilDecla != perfilNova; }

ResultadoPesquisa PesquisaDeclaracao(Banco& banco, const RegistroNova& r, const PerfilDeclaracao& aberta) {
    ResultadoPesquisa res;
    // The CNPJ is trimmed both for the query and for the comparison with the open declaration.
    const std::string cnpj = apara(r.Nu_CNPJ);
    res.linhas = banco.consulta(
        "SELECT * FROM DECLARACAO WHERE Nu_CNPJ = ? ORDER BY In_SituacaoDeclaracao, In_Retificadora, In_Declaracao",
        cnpj);
    // The new profile is filled even when the CNPJ has no stored declaration.
    res.perfilNovo = Perfil40(r);
    if (res.linhas.vazio()) return res;

    int mesmoTipo = -1, outroTipo = -1, outraSituacao = -1;
    // Rows come ordered by situation, type and key, so each index records the first row of its
    // group: another situation; the same situation and same type; the same situation and the other
    // type.
    for (size_t i = 0; i < res.linhas.tamanho(); ++i) {
        if (apara(res.linhas.texto(i, "In_SituacaoDeclaracao")) != r.In_SituacaoDeclaracao) {
            if (outraSituacao < 0) outraSituacao = static_cast<int>(i);
        } else if (apara(res.linhas.texto(i, "In_Retificadora")) == r.In_Retificadora) {
            if (mesmoTipo < 0) mesmoTipo = static_cast<int>(i);
        } else if (outroTipo < 0) {
            outroTipo = static_cast<int>(i);
        }
    }
    // When no row shares the situation, every row has another situation, so outraSituacao is set
    // and the class is 1.
    if (mesmoTipo < 0 && outroTipo < 0) {
        res.classe = 1;
        res.linhaComparada = static_cast<size_t>(outraSituacao);
        res.existente = inteiroDe(res.linhas.campo(res.linhaComparada, "In_Declaracao"));
        res.perfilAntigo = Perfil40(res.linhas, res.linhaComparada);
        return res;
    }
    // A row of the same type is preferred over one of the other type.
    res.linhaComparada = static_cast<size_t>(mesmoTipo >= 0 ? mesmoTipo : outroTipo);
    res.existente = inteiroDe(res.linhas.campo(res.linhaComparada, "In_Declaracao"));
    res.perfilAntigo = Perfil40(res.linhas, res.linhaComparada);
    const bool difere =
        ComparaPerfil(PerfilComparacao(res.linhas, res.linhaComparada), PerfilComparacao(r));
    // Same type (8) with differing profiles (+1) for the open declaration's CNPJ (−2) gives 7.
    // Other type (4) with equal profiles and another CNPJ gives 4. This branch therefore ranges
    // from 2 to 9.
    res.classe = (mesmoTipo >= 0 ? 8 : 4) + (difere ? 1 : 0) - (cnpj == apara(aberta.Nu_CNPJ.str()) ? 2 : 0);
    return res;
}

}  // namespace velt
