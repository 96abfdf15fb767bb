/*
 * Computes the rate of a Simples rate line. It adds a basic rate, picked by line code and
 * accumulated revenue, to the IPI rate and the state and municipal convênio rates from the rate
 * tables. Each of these is switched on or off by the month flags, the limit flags and the convênio
 * start months in the profile.
 */
#include "calc/percentual.hpp"

#include "calc/formula.hpp"
#include "calc/tabelas_percentuais.hpp"
#include "store/perfil.hpp"

namespace velt {

namespace {

const Moeda kLimiteMicro = Moeda::deInteiro(240000);
const Moeda kLimitePequena = Moeda::deInteiro(2400000);

Moeda basico(TabelasPercentuais& t, const EntradaPercentual& e) {
    // Codes 7, 8 and 10 above 240000 of revenue take band 4, and codes 11, 14, 15, 18, 23 and 26
    // above 2400000 take band 22. Codes 17, 31 and 34 always follow the revenue, and any other
    // code gives 0.
    switch (e.codigo) {
        case 7: case 8: case 10:
            return e.receitaAcumulada > kLimiteMicro ? t.basicoDaFaixa(e.coluna, 4)
                                                     : t.basicoDaReceita(e.coluna, e.receitaAcumulada);
        case 11: case 14: case 15: case 18: case 23: case 26:
            return e.receitaAcumulada > kLimitePequena ? t.basicoDaFaixa(e.coluna, 22)
                                                       : t.basicoDaReceita(e.coluna, e.receitaAcumulada);
        case 17: case 31: case 34: return t.basicoDaReceita(e.coluna, e.receitaAcumulada);
        default: return Moeda{};
    }
}

bool terminaEm(const std::string& s, const char* fim) {
    const std::string f(fim);
    return s.size() >= f.size() && s.compare(s.size() - f.size(), f.size(), f) == 0;
}

// The convênio starting in `mesInicio` ("07") applies in `mes`.
bool convenioVigente(const std::string& indicador, const std::string& mesInicio, int mes) {
    return indicador == "1" && ValInteiro(mesInicio) <= mes;
}

}  // namespace

Moeda CalculaPercentual(TabelasPercentuais& t, const PerfilDeclaracao& perfil, const EntradaPercentual& e) {
    const Fator fator = e.majoracao >= Moeda::deInteiro(30) ? Fator{15, 1} : Fator{1, 0};
    const Moeda base = basico(t, e);
    const Moeda ipi = e.ipi == "1" ? t.ipi(e.coluna) : Moeda{};

    Moeda icms, iss, limICMS, limISS;
    // The convênio rates depend on how many of ICMS and ISS are flagged. A column ending in "ME"
    // takes the ME rates and one ending in "PP" (as "PE_EPP") the EPP rates; any other column gets
    // no rates, though its limits are still taken.
    const int n = (e.icms == "1" ? 1 : 0) + (e.iss == "1" ? 1 : 0);
    if (n > 0) {
        const auto c = t.convenio(n);
        if (terminaEm(e.coluna, "ME")) {
            icms = c.icmsME;
            iss = c.issME;
        } else if (terminaEm(e.coluna, "PP")) {
            icms = c.icmsEPP;
            iss = c.issEPP;
        }
        limICMS = c.limiteICMS;
        limISS = c.limiteISS;
    }
    if (e.icms != "1") icms = limICMS = Moeda{};
    if (e.iss != "1") iss = limISS = Moeda{};
    if (e.limiteICMS == "0") limICMS = Moeda{};
    if (e.limiteISS == "0") limISS = Moeda{};
    // A convênio counts only when its indicator is "1" and its start month is not after this
    // month: start "07" in month 6 zeroes that tax's rate and its limit.
    if (!convenioVigente(perfil.In_ConvenioEstado.str(), perfil.Da_MesInicioConvenioEstado.str(), e.mes))
        icms = limICMS = Moeda{};
    if (!convenioVigente(perfil.In_ConvenioMunicipio.str(), perfil.Da_MesInicioConvenioMunicipio.str(), e.mes))
        iss = limISS = Moeda{};

    // The majoração factor raises the basic, IPI, ICMS and ISS rates but not the limit rates.
    return base * fator + (ipi * fator) * e.fatorIPI + (icms * fator) * e.fatorICMS + (iss * fator) * e.fatorISS +
           limICMS * e.fatorICMS + limISS * e.fatorISS;
}

}  // namespace velt
