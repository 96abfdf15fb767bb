/*
 * Builds the multi-line text summary of a declaration profile, either from the dialog's
 * RegistroNova or from one row of stored records. Both entry points copy the same 26 fields, in
 * the order of Campos, into one Campos value and pass it to monta. monta writes one line per item
 * joined by "\n" and looks up tax form, enquadramento and month names in the database.
 */
#include "lifecycle/resumo.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/formato_br.hpp"
#include "store/valor.hpp"

namespace velt {

namespace {
// The profile fields the summary shows, as texts.
struct Campos {
    // Both callers initialize this by position, so a field added or moved here must go to the same
    // place in both initializer lists.
    std::string cnpj, situacao, evento, daEvento, retificadora, recibo, exclusao, daExclusao, inicio, fim, tributacao,
        enquadramento, criterio, ativos, refis, paes, ipi, majorados, icms, convEstado, mesEstado, limEstado, iss,
        convMun, mesMun, limMun;
};


// "3006" gives "30/06/" followed by the year. A text that is not four characters long comes back
// unchanged.
std::string diaMes(const std::string& ddmm, const std::string& ano) {
    if (ddmm.size() != 4) return ddmm;
    return ddmm.substr(0, 2) + "/" + ddmm.substr(2, 2) + "/" + ano;
}


std::string monta(Programa& p, const Campos& c) {
    Banco& b = *p.banco;
    // Situation "1" switches the year to the exercise year and adds the event lines.
    const bool especial = apara(c.situacao) == "1";
    const std::string ano = especial ? p.AnoExercicio : p.AnoCalendario;
    // The title line starts the text and each later line is appended after a newline, so the text
    // never ends with a newline.
    std::string t = apara(c.retificadora) == "1" ? "Declaração Retificadora" : "Declaração Original";
    auto linha = [&t](const std::string& s) { t += "\n" + s; };
    linha("Ano-calendário " + ano + " - CNPJ: " + FormataTexto(apara(c.cnpj), "@@.@@@.@@@/@@@@-@@"));
    linha("Retificadora: " + TextoSimNao(c.retificadora));
    if (apara(c.retificadora) == "1") linha("Nº Recibo Retificada: " + FormataTexto(apara(c.recibo), "@@@@@@@@@@-@@"));
    linha("Exclusão do Simples: " + TextoSimNao(c.exclusao));
    if (apara(c.exclusao) == "1") {
        // Only the last two characters are used as the month, so "0104" gives "04"; a shorter text
        // gives an empty month.
        const std::string mm = c.daExclusao.size() >= 2 ? c.daExclusao.substr(c.daExclusao.size() - 2) : "";
        linha("       Data dos Efeitos da Exclusão: " + b.NomeMes(mm) + "/" + ano);
    }
    if (especial) {
        linha("Evento: " + NomeEvento(apara(c.evento)));
        linha("       Data do Evento: " + DataParaTela(apara(c.daEvento)));
    }
    linha("Período:  " + diaMes(c.inicio, ano) + " a " + diaMes(c.fim, ano));
    // BuscaCampo turns the stored code into its name from the given table.
    linha(b.BuscaCampo("CB_FORMA_TRIBUTACAO", "No_Tributacao", "In_Tributacao", apara(c.tributacao)));
    linha(b.BuscaCampo("CB_ENQUADRAMENTO", "No_Enquadramento", "In_Enquadramento", apara(c.enquadramento)));
    const std::string crit = apara(c.criterio);
    // Criterion "1" shows Caixa and "2" shows Competência; any other value leaves the label with
    // an empty value.
    linha("Critério de Reconhecimento das Receitas: " +
          std::string(crit == "1" ? "Caixa" : crit == "2" ? "Competência" : ""));
    linha("Ativos no Exterior: " + TextoSimNao(c.ativos));
    linha("Optante pelo Refis: " + TextoSimNao(c.refis));
    linha("Optante pelo Paes: " + TextoSimNao(c.paes));
    linha("Contribuinte do IPI: " + TextoSimNao(c.ipi));
    linha("A Pessoa Jurídica se dedica exclusivamente às seguintes atividades: Creche, Pré-escola, "
          "Estabelecimento de Ensino Fundamental, Centro de Formação de Condutores de Veículos Automotores de "
          "Transporte Terrestre de Passageiros e de Cargas, Agência Lotérica ou Agência Terceirizada de Correios: " +
          TextoSimNao(c.majorados));
    const std::string limite =
        "O Limite de Empresa de Pequeno Porte estabelecido pelo Convênio é diferente do Limite estabelecido para a "
        "União: ";
    // The output nests: the agreement line appears only when the taxpayer flag is "1", and the
    // start month and limit lines only when the agreement flag is "1", each level indented
    // further.
    auto convenio = [&](const std::string& rotulo, const std::string& contribuinte, const std::string& nomeConvenio,
                        const std::string& conv, const std::string& mm, const std::string& lim) {
        linha(rotulo + TextoSimNao(contribuinte));
        if (apara(contribuinte) != "1") return;
        linha("     " + nomeConvenio + ": " + TextoSimNao(conv));
        if (apara(conv) != "1") return;
        linha("          Convênio Vigente desde: " + p.nomeMes(NumeroMes(mm)));
        linha("          " + limite + TextoSimNao(lim));
    };
    convenio("Contribuinte do ICMS: ", c.icms, "Convênio com Unidade Federada", c.convEstado, c.mesEstado,
             c.limEstado);
    convenio("Contribuinte do ISS: ", c.iss, "Convênio com Município ou Distrito Federal", c.convMun, c.mesMun,
             c.limMun);
    return t;
}
}  // namespace

std::string Guarda_aNovaResumo0(Programa& p, const RegistroNova& r) {
    return monta(p, {r.Nu_CNPJ, r.In_SituacaoDeclaracao, r.In_Evento, r.Da_Evento, r.In_Retificadora,
                     r.Nu_ReciboRetificadora, r.In_ExclusaoSimples, r.Da_ExclusaoSimples, r.Da_PeriodoInicial,
                     r.Da_PeriodoFinal, r.In_FormaTributacao, r.In_Enquadramento, r.In_CriterioReceita,
                     r.In_AtivosExterior, r.In_Refis, r.In_Paes, r.In_IPI, r.In_PercentuaisMajorados, r.In_ICMS,
                     r.In_ConvenioEstado, r.Da_MesInicioConvenioEstado, r.In_LimiteConvenioEstado, r.In_ISS,
                     r.In_ConvenioMunicipio, r.Da_MesInicioConvenioMunicipio, r.In_LimiteConvenioMunicipio});
}

// Each field of row i is trimmed here. The record path passes its values as they are and relies on
// monta, which trims most of them.
std::string Guarda_aNovaResumo1(Programa& p, const Registros& d, size_t i) {
    auto t = [&](const char* c) { return apara(d.texto(i, c)); };
    return monta(p, {t("Nu_CNPJ"), t("In_SituacaoDeclaracao"), t("In_Evento"), t("Da_Evento"), t("In_Retificadora"),
                     t("Nu_ReciboRetificadora"), t("In_ExclusaoSimples"), t("Da_ExclusaoSimples"),
                     t("Da_PeriodoInicial"), t("Da_PeriodoFinal"), t("In_FormaTributacao"), t("In_Enquadramento"),
                     t("In_CriterioReceita"), t("In_AtivosExterior"), t("In_Refis"), t("In_Paes"), t("In_IPI"),
                     t("In_PercentuaisMajorados"), t("In_ICMS"), t("In_ConvenioEstado"),
                     t("Da_MesInicioConvenioEstado"), t("In_LimiteConvenioEstado"), t("In_ISS"),
                     t("In_ConvenioMunicipio"), t("Da_MesInicioConvenioMunicipio"),
                     t("In_LimiteConvenioMunicipio")});
}

}  // namespace velt
