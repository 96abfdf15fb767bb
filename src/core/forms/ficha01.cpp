/*
 * Builds form 01's 25 read-only labels from the declaration profile. Each label pairs a fixed
 * caption with a profile value, either as stored, looked up in the database's code tables, or
 * turned into yes/no text. Dates are stored as DDMM and completed with the declaration's year. The
 * event's name and date show only under a special situation.
 */
#include "forms/ficha01.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/formato_br.hpp"
#include "store/perfil.hpp"

namespace velt {

namespace {

// Turns DDMM into DD/MM/year, so "0101" with "2007" gives "01/01/2007". Any other length is
// returned unchanged, so an empty date stays empty.
std::string data(std::string_view ddmm, const std::string& ano) {
    if (ddmm.size() != 4) return std::string(ddmm);
    return std::string(ddmm.substr(0, 2)) + "/" + std::string(ddmm.substr(2, 2)) + "/" + ano;
}

}  // namespace

std::array<RotuloFicha01, 25> RotulosFicha01(Programa& p, const PerfilDeclaracao& d) {
    Banco& b = *p.banco;
    const std::string ano = AnoDeclaracao(p, d);
    // Only situation "1" counts as special, and only then are the event's name and date filled in.
    const bool especial = d.In_SituacaoDeclaracao.aparado() == "1";
    const std::string recibo(d.Nu_ReciboRetificadora.aparado());
    const std::string limite =
        "O Limite de Empresa de Pequeno Porte estabelecido pelo Convênio é diferente do Limite estabelecido para a "
        "União:   ";
    // A convention's starting month is named only when that convention's flag is "1"; otherwise
    // the value is empty.
    auto mesConvenio = [&](std::string_view convenio, std::string_view mm) {
        return convenio == "1" ? b.NomeMes(std::string(mm)) : std::string();
    };
    const std::string criterio(d.In_CriterioReceita.aparado());

    // The array order is the label numbering 0 to 24. Both convention-limit labels share one
    // caption, municipality first and state second. An empty or all-zero receipt number shows
    // empty, as does a criterion other than "1" (Caixa) or "2" (Competência).
    return {{
        {"Ano-calendário:  ", ano},
        {"Situação Especial:  ", especial ? b.NomeSituacao(std::string(d.In_Evento.aparado()), 1) : ""},
        {"Retificadora:  ", TextoSimNao(d.In_Retificadora.aparado())},
        {"Optante pelo Refis:  ", TextoSimNao(d.In_Refis.aparado())},
        {"Período:  ", data(d.Da_PeriodoInicial.aparado(), ano) + "   a   " + data(d.Da_PeriodoFinal.aparado(), ano)},
        {"Declaração Simplificada da Pessoa Jurídica - Simples ", ""},
        {"CNPJ:  ", FormataTexto(d.Nu_CNPJ.aparado(), "@@.@@@.@@@/@@@@-@@")},
        {"Data do Evento:  ", especial ? DataParaTela(d.Da_Evento.aparado()) : ""},
        {"Exclusão do Simples:  ", d.In_ExclusaoSimples.aparado() == "1" ? " SIM " : " NÃO "},
        {"Ativos no Exterior:  ", TextoSimNao(d.In_AtivosExterior.aparado())},
        {"Optante pelo Paes:  ", TextoSimNao(d.In_Paes.aparado())},
        {"Contribuinte do IPI:  ", TextoSimNao(d.In_IPI.aparado())},
        {"Condição de Enquadramento:  ",
         b.BuscaCampo("CB_ENQUADRAMENTO", "No_Enquadramento", "In_Enquadramento",
                      std::string(d.In_Enquadramento.aparado()))},
        {"A Pessoa Jurídica se dedica exclusivamente às seguintes atividades: Creche, Pré-escola, Estabelecimento de "
         "Ensino Fundamental, Centro de Formação de Condutores de Veículos Automotores de Transporte Terrestre de "
         "Passageiros e de Cargas, Agência Lotérica ou Agência Terceirizada de Correios.  ",
         TextoSimNao(d.In_PercentuaisMajorados.aparado())},
        {"Contribuinte do ICMS:  ", TextoSimNao(d.In_ICMS.aparado())},
        {"Convênio com Unidade Federada:  ", TextoSimNao(d.In_ConvenioEstado.aparado())},
        {"Convênio Vigente desde:  ", mesConvenio(d.In_ConvenioEstado.aparado(), d.Da_MesInicioConvenioEstado.aparado())},
        {"Contribuinte do ISS:  ", TextoSimNao(d.In_ISS.aparado())},
        {"Convênio com Município ou Distrito Federal:  ", TextoSimNao(d.In_ConvenioMunicipio.aparado())},
        {"Convênio Vigente desde:  ",
         mesConvenio(d.In_ConvenioMunicipio.aparado(), d.Da_MesInicioConvenioMunicipio.aparado())},
        {limite, TextoSimNao(d.In_LimiteConvenioMunicipio.aparado())},
        {limite, TextoSimNao(d.In_LimiteConvenioEstado.aparado())},
        {"Número do Recibo da Declaração Retificada:  ",
         recibo.empty() || recibo == "000000000000" ? "" : FormataTexto(recibo, "@@@@@@@@@@-@@")},
        {"Data dos Efeitos da Exclusão:  ",
         d.In_ExclusaoSimples.aparado() == "1" ? data(d.Da_ExclusaoSimples.aparado(), ano) : ""},
        {"Critério de Reconhecimento das Receitas:  ",
         criterio == "1" ? "Caixa" : criterio == "2" ? "Competência" : ""},
    }};
}

}  // namespace velt
