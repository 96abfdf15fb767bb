/*
 * Holds the rules of the new-declaration dialog as calls over the RegistroNova record. The window
 * reports each typed change (Digita*, Altera*) and each field exit (Sai*), and each call returns a
 * Reacao that tells the window what to show and whether to keep the focus. The *Aceito_ members
 * hold the last value that passed the checks, so a refused entry can be rolled back. Every change
 * of start or end date goes through AcertaPeriodo. It recomputes the month flags and limits,
 * resets both agreement months and increments versaoMeses_ so the month lists are reloaded.
 */
#include "lifecycle/registro_nova.hpp"

#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/mensagens.hpp"
#include "base/validacao.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace velt {

namespace {
const char* const kTitulo = "Nova Declaração";

// Reads n digits from pos as an integer. A string that is too short, or any non-digit, gives 0:
// numero("1503", 2, 2) is 3 and numero("15a3", 2, 2) is 0.
int numero(const std::string& s, size_t pos, size_t n) {
    if (s.size() < pos + n) return 0;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// True only for a string of exactly n characters that are all decimal digits.
bool digitos(const std::string& s, size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// February has 29 days in years divisible by 4, except centuries not divisible by 400. A month
// outside 1..12 gives 0.
int diasDoMes(int mes, int ano) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0)) return 29;
    return mes >= 1 && mes <= 12 ? dias[mes - 1] : 0;
}
}  // namespace

std::string RegistroNova::mesesPeriodo() const {
    std::string s;
    for (const auto& m : meses) s += m;
    return s;
}

Periodo CalculaPeriodo(const std::string& inicioInformado, const std::string& fim) {
    // An empty or blank start is taken as "0101". A start that is not blank is used untrimmed.
    const std::string inicio = apara(inicioInformado).empty() ? "0101" : inicioInformado;
    Periodo p;
    p.meses.fill("0");
    // Months are the mm part of the ddmm texts, and an unreadable one reads as 0.
    const int mesInicio = numero(inicio, 2, 2), mesFim = numero(fim, 2, 2);
    // The range is inclusive and clamped to 1..12. Start "1503" and end "3006" flag months 3 to 6,
    // giving a count of 4, first month 3 and last month 6. An end before the start flags nothing
    // and leaves all three at 0.
    for (int m = std::max(mesInicio, 1); m <= std::min(mesFim, 12); ++m) {
        p.meses[static_cast<size_t>(m - 1)] = "1";
        ++p.Nu_MesesPeriodo;
        if (p.Nu_PriMesPeriodo == 0) p.Nu_PriMesPeriodo = m;
        p.Nu_UltMesPeriodo = m;
    }
    // The limit months run to December whatever the end is. A start on day 01 counts its own month
    // and a later day does not: "0103" gives 12-3+1 = 10, while "1503" gives 12-3 = 9.
    int n = numero(inicio, 0, 2) == 1 ? 12 - mesInicio + 1 : 12 - mesInicio;
    // For a December start after day 01, n comes out as 0 and is raised to one month.
    if (n == 0) n = 1;
    // The limits are per counted month. With 10 months they are ME 200000, EPP 2000000 and
    // agreement 600000.
    p.Va_LimiteME = Moeda::deInteiro(n * 20000LL);
    p.Va_LimiteEPP = Moeda::deInteiro(n * 200000LL);
    p.Va_LimiteConvenio = Moeda::deInteiro(n * 60000LL);
    return p;
}

// Every computed period field replaces the record's own; nothing is merged.
void Atualiza_Periodo(RegistroNova& r) {
    const Periodo p = CalculaPeriodo(r.Da_PeriodoInicial, r.Da_PeriodoFinal);
    r.meses = p.meses;
    r.Nu_MesesPeriodo = p.Nu_MesesPeriodo;
    r.Nu_PriMesPeriodo = p.Nu_PriMesPeriodo;
    r.Nu_UltMesPeriodo = p.Nu_UltMesPeriodo;
    r.Va_LimiteME = p.Va_LimiteME;
    r.Va_LimiteEPP = p.Va_LimiteEPP;
    r.Va_LimiteConvenio = p.Va_LimiteConvenio;
}

bool TestaCNPJ(const std::string& cnpj) { return CNPJValido(apara(cnpj)); }

// The twelve-zero text is refused before ValidaReciboRetificadora runs.
bool TestaRecibo(const std::string& recibo) {
    return recibo.size() == 12 && recibo != "000000000000" && ValidaReciboRetificadora(recibo);
}

// The year used for date checks and labels is the calendar year, taken once at construction.
FormularioNova::FormularioNova(Programa& p) : p_(p), ano_(p.AnoCalendario) {}

int FormularioNova::mensagem(const std::string& codigo, int botoes, const std::vector<std::string>& args) {
    return p_.mensagens->ExibeMensagem(codigo, botoes, kTitulo, args);
}

bool FormularioNova::dataValida(const std::string& ddmm) const {
    // The ddmm is checked as a full date with the year appended. An empty text from ValidaData
    // counts as valid.
    return digitos(ddmm, 4) && ValidaData(ddmm + ano_).empty();
}

int FormularioNova::compara(const std::string& a, const std::string& b) const {
    return ComparaDatas(a + ano_, b + ano_);
}

void FormularioNova::DigitaCNPJ(const std::string& d) { r.Nu_CNPJ = d; }

// An empty field clears the CNPJ and is accepted, leaving cnpjAceito_ unchanged. A wrong length or
// a failed test puts the last accepted CNPJ back into both the record and the field, and keeps the
// focus.
Reacao FormularioNova::SaiCNPJ(const std::string& d) {
    if (d.empty()) {
        r.Nu_CNPJ.clear();
        return {true, d};
    }
    if (d.size() != 14 || !TestaCNPJ(d)) {
        mensagem(msg::CnpjInvalido, Botoes::OkErro);
        r.Nu_CNPJ = cnpjAceito_;
        return {false, cnpjAceito_, true};
    }
    cnpjAceito_ = d;
    r.Nu_CNPJ = d;
    return {true, d};
}

// The record may hold a refused value, because DigitaCNPJ writes every change into it. This
// restores the accepted one.
std::string FormularioNova::RestauraCNPJ() {
    r.Nu_CNPJ = cnpjAceito_;
    return cnpjAceito_;
}

void FormularioNova::DigitaRecibo(const std::string& d) { r.Nu_ReciboRetificadora = d; }

// A refused receipt is not rolled back to an earlier value, unlike the CNPJ: it is blanked and the
// focus stays.
Reacao FormularioNova::SaiRecibo(const std::string& d) {
    if (d.empty()) {
        r.Nu_ReciboRetificadora.clear();
        return {true, ""};
    }
    if (!TestaRecibo(d)) {
        mensagem(msg::ReciboRetificadaInvalido, Botoes::OkErro);
        r.Nu_ReciboRetificadora.clear();
        return {false, "", true};
    }
    r.Nu_ReciboRetificadora = d;
    return {true, d};
}

// Input that is not yet four digits is accepted unchecked, so typing can go on. A complete value
// must be a valid date, not after the end and not after a set exclusion date. Any failure returns
// the last accepted start with the focus kept.
Reacao FormularioNova::AlteraInicio(const std::string& ddmm) {
    if (!digitos(ddmm, 4)) return {true, ddmm};
    const Reacao volta{false, inicioAceito_, true};
    if (!dataValida(ddmm)) {
        mensagem(msg::DataPeriodoInvalida, Botoes::OkErro);
        return volta;
    }
    // compara gives 1 when the first date is later, so start "1507" against end "3006" is refused.
    if (compara(ddmm, r.Da_PeriodoFinal) == 1) {
        mensagem(msg::InicioPosteriorAoTermino, Botoes::OkErro);
        return volta;
    }
    // "0000" marks no exclusion, so the comparison is skipped for it.
    if (digitos(r.Da_ExclusaoSimples, 4) && r.Da_ExclusaoSimples != "0000" &&
        compara(ddmm, r.Da_ExclusaoSimples) == 1) {
        mensagem(msg::InicioPosteriorAosEfeitosExclusao, Botoes::OkErro, {p_.AnoExercicio});
        return volta;
    }
    inicioAceito_ = ddmm;
    return {true, ddmm};
}

Reacao FormularioNova::SaiInicio(const std::string& ddmm) {
    // Leaving an unchanged field does nothing, not even the January notice.
    if (ddmm == r.Da_PeriodoInicial) return {true, ddmm};
    if (!dataValida(ddmm)) {
        mensagem(msg::DataPeriodoInvalida, Botoes::OkErro);
        inicioAceito_ = r.Da_PeriodoInicial;
        return {false, r.Da_PeriodoInicial, true};
    }
    // A value that never went through the change rules (typed at once) is checked here too.
    if (ddmm != inicioAceito_) {
        // On refusal, both the field and inicioAceito_ go back to the start stored in the record,
        // not to the last value accepted while typing.
        Reacao a = AlteraInicio(ddmm);
        if (!a.aceito) {
            a.valor = r.Da_PeriodoInicial;
            inicioAceito_ = r.Da_PeriodoInicial;
            return a;
        }
    }
    // The notice only informs; the start is still stored.
    if (ddmm != "0101") mensagem(msg::PeriodoNaoComecaEmJaneiro, Botoes::OkInformacao);
    r.Da_PeriodoInicial = ddmm;
    inicioAceito_ = ddmm;
    // The record takes the new start before AcertaPeriodo, so the period is computed from it.
    AcertaPeriodo();
    return {true, ddmm};
}

// An unchanged end returns early, so the agreement months are not reset and versaoMeses_ is not
// incremented.
void FormularioNova::defineFim(const std::string& ddmm) {
    if (r.Da_PeriodoFinal == ddmm) return;
    r.Da_PeriodoFinal = ddmm;
    AcertaPeriodo();
}

Reacao FormularioNova::AlteraMesExclusao(const std::string& mm) {
    // The exclusion month is compared against the start, so the start must be complete first.
    // focoNoInicio sends the focus to the start field.
    if (!digitos(r.Da_PeriodoInicial, 4)) {
        mensagem(msg::InformeInicioAntesDaExclusao, Botoes::OkErro);
        r.Da_ExclusaoSimples.clear();
        Reacao re{false, "", false};
        re.focoNoInicio = true;
        return re;
    }
    // Fewer than two characters counts as cleared. With the box still checked, the end goes back
    // to the default "3006".
    if (mm.size() < 2) {
        r.Da_ExclusaoSimples.clear();
        if (r.In_ExclusaoSimples == "1") defineFim("3006");
        return {true, mm};
    }
    const Reacao volta{false, mesExclusaoAceito_, true};
    const int mes = numero(mm, 0, 2);
    // Only January to June pass while typing. Prefixing day 01 makes "01mm" a full date for
    // validation.
    if (!digitos(mm, 2) || !dataValida("01" + mm) || mes > 6) {
        mensagem(msg::DataPeriodoInvalida, Botoes::OkErro);
        return volta;
    }
    // The effects must fall strictly after the start: 2 means day 01 of the month is earlier than
    // the start, 0 means it is the start itself.
    const int c = compara("01" + mm, r.Da_PeriodoInicial);
    if (c == 2) {
        mensagem(mm == "01" ? msg::ExclusaoEmJaneiroComInicioPosterior : msg::EfeitosExclusaoAntesDoInicio,
                 Botoes::OkErro);
        return volta;
    }
    if (c == 0) {
        mensagem(msg::EfeitosExclusaoNoInicio, Botoes::OkErro);
        return volta;
    }
    r.Da_PeriodoFinal = "01" + mm;  // for the moment; the end is fixed on leaving
    r.Da_ExclusaoSimples = "01" + mm;
    return {true, mm};
}

Reacao FormularioNova::SaiMesExclusao(const std::string& mm) {
    // There is nothing to check while the box is cleared or the field is empty.
    if (r.In_ExclusaoSimples != "1" || mm.empty()) return {true, mm};
    // The typing rules run again when the value was never accepted, or when the record no longer
    // holds it as "01mm".
    if (mm != mesExclusaoAceito_ || r.Da_ExclusaoSimples != "01" + mm) {
        Reacao a = AlteraMesExclusao(mm);
        if (!a.aceito) return a;
    }
    const int mes = numero(mm, 0, 2);
    // The end below is set in month mes - 1 of this year, so leaving accepts only February to
    // June.
    if (!digitos(mm, 2) || mes < 2 || mes > 6) {
        mensagem(msg::DataPeriodoInvalida, Botoes::OkErro);
        return {false, mesExclusaoAceito_, true};
    }
    r.Da_ExclusaoSimples = "01" + mm;
    const int anterior = mes - 1;
    // The end is the last day of the month before the exclusion. Month "04" gives "3103", and
    // month "03" gives "2902" in a leap year and "2802" otherwise.
    const std::string fim = fmt::format("{:02}", diasDoMes(anterior, std::stoi(ano_))) + fmt::format("{:02}", anterior);
    r.Da_PeriodoFinal.clear();  // the provisional "01mm" always counts as a change
    defineFim(fim);
    mesExclusaoAceito_ = mm;
    return {true, mm};
}

// estado true resets the state agreement fields to their defaults, false resets the municipal
// ones.
void FormularioNova::limpaConvenio(bool estado) {
    if (estado) {
        r.In_ConvenioEstado = "0";
        r.Da_MesInicioConvenioEstado = "00";
        r.In_LimiteConvenioEstado = "0";
    } else {
        r.In_ConvenioMunicipio = "0";
        r.Da_MesInicioConvenioMunicipio = "00";
        r.In_LimiteConvenioMunicipio = "0";
    }
}

// Each box writes "1" or "0" to its flag. Clearing Retificadora, ExclusaoSimples, ICMS or ISS also
// resets what depends on it. Checking an agreement box whose parent is unchecked is ignored and
// writes nothing.
void FormularioNova::MarcaCaixa(Caixa c, bool m) {
    const std::string v = m ? "1" : "0";
    switch (c) {
        case Caixa::Retificadora:
            r.In_Retificadora = v;
            if (!m) r.Nu_ReciboRetificadora.clear();
            break;
        case Caixa::ExclusaoSimples:
            r.In_ExclusaoSimples = v;
            if (m) {
                mensagem(msg::InformeMesEfeitosExclusao, Botoes::OkInformacao);
            } else {
                // Clearing the exclusion restores the defaults: no exclusion date, no accepted
                // month, and the end back to "3006" with the period recomputed.
                r.Da_ExclusaoSimples = "0000";
                mesExclusaoAceito_.clear();
                defineFim("3006");
            }
            break;
        case Caixa::AtivosExterior:
            r.In_AtivosExterior = v;
            if (m) mensagem(msg::IncluiraFichaAtivosExterior, Botoes::OkInformacao);
            break;
        case Caixa::Refis: r.In_Refis = v; break;
        case Caixa::Paes: r.In_Paes = v; break;
        case Caixa::IPI: r.In_IPI = v; break;
        case Caixa::PercentuaisMajorados: r.In_PercentuaisMajorados = v; break;
        case Caixa::ICMS:
            r.In_ICMS = v;
            if (!m) limpaConvenio(true);
            break;
        case Caixa::ConvenioEstado:
            // Checking is ignored without ICMS; clearing always resets the whole state agreement
            // group.
            if (m && r.In_ICMS != "1") return;
            if (m) r.In_ConvenioEstado = "1";
            else limpaConvenio(true);
            break;
        case Caixa::LimiteConvenioEstado:
            if (m && r.In_ConvenioEstado != "1") return;
            r.In_LimiteConvenioEstado = v;
            break;
        case Caixa::ISS:
            r.In_ISS = v;
            if (!m) limpaConvenio(false);
            break;
        case Caixa::ConvenioMunicipio:
            if (m && r.In_ISS != "1") return;
            if (m) r.In_ConvenioMunicipio = "1";
            else limpaConvenio(false);
            break;
        case Caixa::LimiteConvenioMunicipio:
            if (m && r.In_ConvenioMunicipio != "1") return;
            r.In_LimiteConvenioMunicipio = v;
            break;
    }
}

bool FormularioNova::marcada(Caixa c) const {
    switch (c) {
        case Caixa::Retificadora: return r.In_Retificadora == "1";
        case Caixa::ExclusaoSimples: return r.In_ExclusaoSimples == "1";
        case Caixa::AtivosExterior: return r.In_AtivosExterior == "1";
        case Caixa::Refis: return r.In_Refis == "1";
        case Caixa::Paes: return r.In_Paes == "1";
        case Caixa::IPI: return r.In_IPI == "1";
        case Caixa::PercentuaisMajorados: return r.In_PercentuaisMajorados == "1";
        case Caixa::ICMS: return r.In_ICMS == "1";
        case Caixa::ConvenioEstado: return r.In_ConvenioEstado == "1";
        case Caixa::LimiteConvenioEstado: return r.In_LimiteConvenioEstado == "1";
        case Caixa::ISS: return r.In_ISS == "1";
        case Caixa::ConvenioMunicipio: return r.In_ConvenioMunicipio == "1";
        case Caixa::LimiteConvenioMunicipio: return r.In_LimiteConvenioMunicipio == "1";
    }
    return false;
}

// Only the four agreement boxes depend on another box; every other box is always enabled.
bool FormularioNova::habilitada(Caixa c) const {
    switch (c) {
        case Caixa::ConvenioEstado: return r.In_ICMS == "1";
        case Caixa::LimiteConvenioEstado: return r.In_ConvenioEstado == "1";
        case Caixa::ConvenioMunicipio: return r.In_ISS == "1";
        case Caixa::LimiteConvenioMunicipio: return r.In_ConvenioMunicipio == "1";
        default: return true;
    }
}

// With the agreement unchecked, the stored month comes back unchanged and accepted. Empty text
// means "00", no month. Any other month must be among MesesConvenio for the current period.
// Otherwise the message shows the period's first and last month as two digits, and the field keeps
// the focus with the stored month.
Reacao FormularioNova::DefineMesConvenio(bool estado, const std::string& mm) {
    std::string& campo = estado ? r.Da_MesInicioConvenioEstado : r.Da_MesInicioConvenioMunicipio;
    Reacao re{true, campo};
    if (!mesConvenioHabilitado(estado)) return re;
    const std::string valor = mm.empty() ? "00" : mm;
    if (valor != "00") {
        // The list is queried on each call, so it follows the current start and end.
        const auto meses = MesesConvenio();
        const bool doPeriodo = std::any_of(meses.begin(), meses.end(), [&](const auto& m) { return m.first == valor; });
        if (!doPeriodo) {
            const Periodo per = CalculaPeriodo(r.Da_PeriodoInicial, r.Da_PeriodoFinal);
            mensagem(msg::MesInicioConvenioInvalido, Botoes::OkErro, {fmt::format("{:02d}", per.Nu_PriMesPeriodo),
                                                fmt::format("{:02d}", per.Nu_UltMesPeriodo)});
            re.aceito = false;
            re.mantemFoco = true;
            return re;
        }
    }
    campo = valor;
    re.valor = valor;
    return re;
}

bool FormularioNova::mesConvenioHabilitado(bool estado) const {
    return (estado ? r.In_ConvenioEstado : r.In_ConvenioMunicipio) == "1";
}

void FormularioNova::AcertaPeriodo() {
    Atualiza_Periodo(r);
    // Both agreement months go back to "00" because the new period may no longer contain them.
    r.Da_MesInicioConvenioEstado = "00";
    r.Da_MesInicioConvenioMunicipio = "00";
    ++versaoMeses_;
}

std::vector<std::pair<std::string, std::string>> FormularioNova::MesesConvenio() const {
    std::vector<std::pair<std::string, std::string>> meses;
    const Periodo per = CalculaPeriodo(r.Da_PeriodoInicial, r.Da_PeriodoFinal);
    // The database supplies the months between the period's first and last month. With an empty
    // period both bounds are 0.
    const auto linhas = p_.banco->consulta(p_.banco->FonteMesesPeriodo(per.Nu_PriMesPeriodo, per.Nu_UltMesPeriodo));
    for (size_t i = 0; i < linhas.tamanho(); ++i)
        meses.emplace_back(apara(linhas.texto(i, "In_Mes")), apara(linhas.texto(i, "No_Nomes")));
    return meses;
}

// Every condition must hold. For the two choice fields, "0" and empty both mean nothing chosen,
// and an agreement that is not "0" needs a month other than "00".
bool FormularioNova::OkHabilitado() const {
    if (!TestaCNPJ(r.Nu_CNPJ)) return false;
    if (!dataValida(r.Da_PeriodoInicial) || compara(r.Da_PeriodoInicial, r.Da_PeriodoFinal) == 1) return false;
    if (r.In_ExclusaoSimples == "1" && (r.Da_ExclusaoSimples.size() != 4 || r.Da_ExclusaoSimples == "0000"))
        return false;
    if (r.In_Enquadramento == "0" || r.In_Enquadramento.empty()) return false;
    if (r.In_CriterioReceita == "0" || r.In_CriterioReceita.empty()) return false;
    if (r.In_ConvenioEstado != "0" && r.Da_MesInicioConvenioEstado == "00") return false;
    if (r.In_ConvenioMunicipio != "0" && r.Da_MesInicioConvenioMunicipio == "00") return false;
    if (r.In_Retificadora == "1" && apara(r.Nu_ReciboRetificadora).empty()) return false;
    return true;
}

std::string FormularioNova::rotuloAno() const { return "/" + ano_ + "  a"; }

// ddmm "3006" gives "30/06/" followed by the year; a text of any other length gives an empty text.
std::string FormularioNova::fimTexto() const {
    if (r.Da_PeriodoFinal.size() != 4) return {};
    return r.Da_PeriodoFinal.substr(0, 2) + "/" + r.Da_PeriodoFinal.substr(2, 2) + "/" + ano_;
}

}  // namespace velt
