#pragma once
// The working record of the new-declaration dialog (RegistroNova) and every
// rule of its fields: CNPJ, receipt, start date, exclusion month, the boxes and
// their dependencies, the period (Atualiza_Periodo, AcertaPeriodo) and the OK
// rule. The window (and the command line) only pass the user's actions here.
#include "base/moeda.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velt {

struct Programa;

struct RegistroNova {
    std::int64_t In_Declaracao = 0;
    std::string Nu_CNPJ;
    std::string In_SituacaoDeclaracao = "0";
    std::string In_Evento = "0";
    std::string Da_Evento = "00000000";
    std::string In_Retificadora = "0";
    std::string Nu_ReciboRetificadora;
    std::string Da_PeriodoInicial;
    std::string Da_PeriodoFinal = "3006";
    std::array<std::string, 12> meses{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    int Nu_MesesPeriodo = 0;
    int Nu_PriMesPeriodo = 0;
    int Nu_UltMesPeriodo = 0;
    std::string In_FormaTributacao = "1";
    std::string In_Enquadramento = "0";
    std::string In_CriterioReceita = "0";
    std::string In_ExclusaoSimples = "0";
    std::string Da_ExclusaoSimples = "0000";
    std::string In_AtivosExterior = "0";
    std::string In_Refis = "0";
    std::string In_Paes = "0";
    std::string In_PercentuaisMajorados = "0";
    std::string In_IPI = "0";
    std::string In_ICMS = "0";
    std::string In_ConvenioEstado = "0";
    std::string Da_MesInicioConvenioEstado = "00";
    std::string In_LimiteConvenioEstado = "0";
    std::string In_ISS = "0";
    std::string In_ConvenioMunicipio = "0";
    std::string Da_MesInicioConvenioMunicipio = "00";
    std::string In_LimiteConvenioMunicipio = "0";
    Moeda Va_LimiteME, Va_LimiteEPP, Va_LimiteConvenio;

    // The twelve month flags joined (In_MesesPeriodo).
    std::string mesesPeriodo() const;
};

// Month flags, month counts and limits of a period (start and end ddmm; an
// empty start counts as "0101").
struct Periodo {
    std::array<std::string, 12> meses;
    int Nu_MesesPeriodo = 0, Nu_PriMesPeriodo = 0, Nu_UltMesPeriodo = 0;
    Moeda Va_LimiteME, Va_LimiteEPP, Va_LimiteConvenio;
};
Periodo CalculaPeriodo(const std::string& inicio, const std::string& fim);
// Atualiza_Periodo: the period of the record's dates into the record.
void Atualiza_Periodo(RegistroNova& r);

// The CNPJ test of the dialog (trimmed, 14 characters, branch not "0000", check digits).
bool TestaCNPJ(const std::string& cnpj);
// The receipt number of the rectified declaration.
bool TestaRecibo(const std::string& recibo);

// What the window does with a field after an event: the text the field shows
// afterwards and whether it keeps the focus.
struct Reacao {
    bool aceito = true;
    std::string valor;
    bool mantemFoco = false;
    bool focoNoInicio = false;  // the focus goes to the start date instead
};

// The check boxes of the dialog.
enum class Caixa {
    Retificadora, ExclusaoSimples, AtivosExterior, Refis, Paes, IPI, PercentuaisMajorados,
    ICMS, ConvenioEstado, LimiteConvenioEstado, ISS, ConvenioMunicipio, LimiteConvenioMunicipio
};

// The dialog's state and field rules. Messages go through the program's
// message service with the title "Nova Declaração".
class FormularioNova {
public:
    explicit FormularioNova(Programa& p);

    RegistroNova r;

    // CNPJ: every change is kept in the record; on leaving, a value that fails
    // the test shows msg::CnpjInvalido and the last accepted CNPJ comes back.
    void DigitaCNPJ(const std::string& digitos);
    Reacao SaiCNPJ(const std::string& digitos);
    // Before "Cancelar" runs: the last accepted CNPJ back into the record.
    std::string RestauraCNPJ();

    // Receipt: kept while typed; checked on leaving (msg::ReciboRetificadaInvalido: blanked, focus kept).
    void DigitaRecibo(const std::string& digitos);
    Reacao SaiRecibo(const std::string& digitos);

    // Start date (ddmm) while typed, and on leaving the field.
    Reacao AlteraInicio(const std::string& ddmm);
    Reacao SaiInicio(const std::string& ddmm);

    // Exclusion month (mm) while typed, and on leaving the field.
    Reacao AlteraMesExclusao(const std::string& mm);
    Reacao SaiMesExclusao(const std::string& mm);

    // A box checked or cleared, with its messages and dependent controls.
    void MarcaCaixa(Caixa c, bool marcada);
    bool marcada(Caixa c) const;
    bool habilitada(Caixa c) const;

    void DefineEnquadramento(const std::string& codigo) { r.In_Enquadramento = codigo; }
    void DefineCriterio(const std::string& codigo) { r.In_CriterioReceita = codigo; }
    // Start month of the state (estado true) or municipal agreement ("00" none).
    // A text that is not a month of the period is refused with msg::MesInicioConvenioInvalido.
    Reacao DefineMesConvenio(bool estado, const std::string& mm);
    bool mesConvenioHabilitado(bool estado) const;

    // AcertaPeriodo: period recomputed, month lists reloaded, both agreement months "00".
    void AcertaPeriodo();
    // Months offered by the agreement lists: "00" and the months of the period, with their names.
    std::vector<std::pair<std::string, std::string>> MesesConvenio() const;
    // Incremented whenever the month lists must be reloaded.
    int versaoMeses() const { return versaoMeses_; }

    // The OK rule.
    bool OkHabilitado() const;

    // "/2007  a" and the end date dd/mm/yyyy of the labels.
    std::string rotuloAno() const;
    std::string fimTexto() const;
    const std::string& ano() const { return ano_; }
    const std::string& inicioAceito() const { return inicioAceito_; }
    const std::string& mesExclusaoAceito() const { return mesExclusaoAceito_; }
    Programa& programa() { return p_; }

private:
    int mensagem(const std::string& codigo, int botoes, const std::vector<std::string>& args = {});
    bool dataValida(const std::string& ddmm) const;
    // 0 equal, 1 a later than b, 2 a earlier than b (ddmm in the declaration's year).
    int compara(const std::string& a, const std::string& b) const;
    void defineFim(const std::string& ddmm);
    void limpaConvenio(bool estado);

    Programa& p_;
    std::string ano_;
    std::string cnpjAceito_;
    std::string inicioAceito_;
    std::string mesExclusaoAceito_;
    int versaoMeses_ = 0;
};

}  // namespace velt
