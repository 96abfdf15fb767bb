/*
 * Loads a declaration profile from its DECLARACAO row and derives values from it. CarregaPerfil
 * copies each column into its fixed-width field, reads numbers through numeroDeTexto and amounts
 * through MontanteDe. The overload that takes a Banco runs the query and loads its first row. The
 * remaining functions only read a profile that is already loaded.
 */
#include "store/perfil.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/valor.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"


namespace velt {

int PerfilDeclaracao::mesInicial() const {
    // Characters 3 and 4 are read as a two-digit number: "0103" gives 3, and the default four
    // blanks give 0.
    const std::string& d = Da_PeriodoInicial.str();
    if (d.size() < 4 || d[2] < '0' || d[2] > '9' || d[3] < '0' || d[3] > '9') return 0;
    return (d[2] - '0') * 10 + (d[3] - '0');
}

// Assigning a default profile restores the member defaults, not blanks: flags such as
// In_Retificadora go back to "0", and In_MesesPeriodo goes back to twelve "0".
void LimpaPerfil(PerfilDeclaracao& perfil) { perfil = PerfilDeclaracao{}; }

namespace {

int64_t numeroDeTexto(const std::string& t) {
    return inteiroDe(Valor{t});  // empty or not a number: 0
}

}  // namespace

void CarregaPerfil(PerfilDeclaracao& p, const Registros& r, size_t l) {
    auto t = [&](const char* c) { return r.texto(l, c); };
    p.In_Declaracao = static_cast<std::int32_t>(numeroDeTexto(t("In_Declaracao")));
    // Assigning to a TextoFixo cuts or pads the text: a 12-character CNPJ text is stored with two
    // trailing blanks.
    p.Nu_CNPJ = t("Nu_CNPJ");
    p.In_SituacaoDeclaracao = t("In_SituacaoDeclaracao");
    p.In_Evento = t("In_Evento");
    p.Da_Evento = t("Da_Evento");
    p.In_Retificadora = t("In_Retificadora");
    p.Nu_ReciboRetificadora = t("Nu_ReciboRetificadora");
    p.Da_PeriodoInicial = t("Da_PeriodoInicial");
    p.Da_PeriodoFinal = t("Da_PeriodoFinal");
    p.Nu_MesesPeriodo = static_cast<std::int32_t>(numeroDeTexto(t("Nu_MesesPeriodo")));
    p.In_MesesPeriodo = t("In_MesesPeriodo");
    p.Nu_PriMesPeriodo = static_cast<std::int16_t>(numeroDeTexto(t("Nu_PriMesPeriodo")));
    p.Nu_UltMesPeriodo = static_cast<std::int16_t>(numeroDeTexto(t("Nu_UltMesPeriodo")));
    p.In_FormaTributacao = t("In_FormaTributacao");
    p.In_Enquadramento = t("In_Enquadramento");
    p.In_CriterioReceita = t("In_CriterioReceita");
    p.In_ExclusaoSimples = t("In_ExclusaoSimples");
    p.Da_ExclusaoSimples = t("Da_ExclusaoSimples");
    p.In_AtivosExterior = t("In_AtivosExterior");
    p.In_Refis = t("In_Refis");
    p.In_Paes = t("In_Paes");
    p.In_PercentuaisMajorados = t("In_PercentuaisMajorados");
    p.In_IPI = t("In_IPI");
    p.In_ICMS = t("In_ICMS");
    p.In_ConvenioEstado = t("In_ConvenioEstado");
    p.Da_MesInicioConvenioEstado = t("Da_MesInicioConvenioEstado");
    p.In_LimiteConvenioEstado = t("In_LimiteConvenioEstado");
    p.In_ISS = t("In_ISS");
    p.In_ConvenioMunicipio = t("In_ConvenioMunicipio");
    p.Da_MesInicioConvenioMunicipio = t("Da_MesInicioConvenioMunicipio");
    p.In_LimiteConvenioMunicipio = t("In_LimiteConvenioMunicipio");
    p.No_Nome_Empresarial = t("No_Nome_Empresarial");
    p.Co_Natureza_Juridica = t("Co_Natureza_Juridica");
    // The state code is stored upper-cased, whatever case the row holds.
    p.Co_UF_Logradouro = Maiusculas(t("Co_UF_Logradouro"));
    // Amounts are taken from the field itself, not from its text, and converted by MontanteDe.
    p.Va_LimiteME = MontanteDe(r.campo(l, "Va_LimiteME"));
    p.Va_LimiteEPP = MontanteDe(r.campo(l, "Va_LimiteEPP"));
    p.Va_LimiteConvenio = MontanteDe(r.campo(l, "Va_LimiteConvenio"));
}

bool CarregaPerfil(PerfilDeclaracao& perfil, Banco& banco, std::int64_t declaracao) {
    auto r = banco.consulta("SELECT * FROM DECLARACAO WHERE In_Declaracao = ?", declaracao);
    // With no row the result is false, and the profile keeps whatever it held.
    if (r.vazio()) return false;
    CarregaPerfil(perfil, r, 0);
    return true;
}

std::string FichaSimples(const PerfilDeclaracao& perfil) { return FichaSimples(perfil.In_PercentuaisMajorados.str()); }

// Only "0" selects kFichaSimples; any other value, blank included, selects kFichaSimplesMajorada.
std::string FichaSimples(std::string_view percentuaisMajorados) { return percentuaisMajorados == "0" ? std::string(kFichaSimples) : std::string(kFichaSimplesMajorada); }

std::string AnoDeclaracao(const Programa& p, const PerfilDeclaracao& perfil) {
    // Only "1" yields AnoExercicio; any other value, blank included, yields AnoCalendario.
    return perfil.In_SituacaoDeclaracao == "1" ? p.AnoExercicio : p.AnoCalendario;
}

RegrasPerfilLinhas RegrasLinhas(const PerfilDeclaracao& perfil) {
    RegrasPerfilLinhas r;
    // str() keeps the field's padding, so a blank flag reaches the rules as a single space.
    r.enquadramento = perfil.In_Enquadramento.str();
    r.convenioEstado = perfil.In_ConvenioEstado.str();
    r.convenioMunicipio = perfil.In_ConvenioMunicipio.str();
    r.ativosExterior = perfil.In_AtivosExterior.str();
    r.limiteConvenioTexto = Formata(perfil.Va_LimiteConvenio, "###,##0.00");
    return r;
}

}  // namespace velt
