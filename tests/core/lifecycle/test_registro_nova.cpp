// Field rules of the new-declaration dialog: period and limits, CNPJ, receipt,
// start date, exclusion month, dependent boxes and the OK rule.
#include "apoio_ciclo.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

// Each row gives a start and an end as DDMM text, then the expected month mask, month count, first
// and last month, and the three limits. In this table the ME limit is 20000 per month from the
// start month to December, and a start after day 01 drops its own month: 01/01 gives 12 × 20000 =
// 240000, 15/03 gives 9 × 20000 = 180000, and 01/06 gives 7 × 20000 = 140000. EPP is ten times ME
// and the agreement limit is three times ME. The end moves only the mask and the last month, so
// 31/03 still gives 240000.
TEST(Periodo, MesesELimites) {
    struct Caso {
        const char *inicio, *fim, *meses;
        int n, pri, ult;
        int64_t me, epp, conv;
    } casos[] = {
        {"0101", "3006", "111111000000", 6, 1, 6, 240000, 2400000, 720000},
        {"1503", "3006", "001111000000", 4, 3, 6, 180000, 1800000, 540000},
        {"", "3006", "111111000000", 6, 1, 6, 240000, 2400000, 720000},  // empty start counts as 01/01
        {"0106", "3006", "000001000000", 1, 6, 6, 140000, 1400000, 420000},
        {"0101", "3103", "111000000000", 3, 1, 3, 240000, 2400000, 720000},
        {"1512", "3112", "000000000001", 1, 12, 12, 20000, 200000, 60000},  // 12 - 12 = 0 becomes 1
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + "-" + c.fim);
        Periodo p = CalculaPeriodo(c.inicio, c.fim);
        std::string meses;
        // The mask is rebuilt from p.meses one character per month, January first, so a mismatch
        // shows the whole twelve-month string.
        for (auto& m : p.meses) meses += m;
        EXPECT_EQ(meses, c.meses);
        EXPECT_EQ(p.Nu_MesesPeriodo, c.n);
        EXPECT_EQ(p.Nu_PriMesPeriodo, c.pri);
        EXPECT_EQ(p.Nu_UltMesPeriodo, c.ult);
        EXPECT_EQ(p.Va_LimiteME, Moeda::deInteiro(c.me));
        EXPECT_EQ(p.Va_LimiteEPP, Moeda::deInteiro(c.epp));
        EXPECT_EQ(p.Va_LimiteConvenio, Moeda::deInteiro(c.conv));
    }
}

TEST(RegistroNova, CnpjERecibo) {
    ProgramaCiclo t;
    FormularioNova f(*t.p);
    // kCnpjA is accepted first, so every refused value below has a last accepted CNPJ to fall back
    // to.
    EXPECT_TRUE(f.SaiCNPJ(kCnpjA).aceito);
    // branch "0000" with right check digits, wrong check digit, too short
    for (const char* ruim : {"11222333000009", "11222333000182", "1122233300018"}) {
        // The UI log is cleared each round, so each refusal must show exactly the one code 000010.
        t.ui.limpa();
        // The bad text is typed before the field is left. This way the check that SaiCNPJ puts
        // kCnpjA back, in both the reaction and the record, is not true by default.
        f.DigitaCNPJ(ruim);
        Reacao re = f.SaiCNPJ(ruim);
        EXPECT_FALSE(re.aceito) << ruim;
        EXPECT_TRUE(re.mantemFoco);
        EXPECT_EQ(re.valor, kCnpjA);  // last accepted back
        EXPECT_EQ(f.r.Nu_CNPJ, kCnpjA);
        EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{"000010"});
    }
    EXPECT_TRUE(f.SaiCNPJ("").aceito);  // an empty field is left alone

    // The receipt field applies only to a rectifying declaration, so the box is checked before any
    // receipt is tried.
    f.MarcaCaixa(Caixa::Retificadora, true);
    const std::string bom = reciboValido("1234567890");
    EXPECT_TRUE(f.SaiRecibo(bom).aceito);
    EXPECT_EQ(f.r.Nu_ReciboRetificadora, bom);
    // The middle case keeps the first eleven characters of a valid receipt and bumps the last
    // digit by one modulo ten. A final '7' becomes '8' and a '9' becomes '0', so the receipt
    // differs only in its last digit.
    for (const std::string& ruim : {std::string("000000000000"), bom.substr(0, 11) + char('0' + (bom[11] - '0' + 1) % 10),
                                   std::string("12345")}) {
        t.ui.limpa();
        // Unlike the CNPJ, a refused receipt is not replaced by the last good one. The reaction
        // value and the record field both end empty, with code 000191.
        Reacao re = f.SaiRecibo(ruim);
        EXPECT_FALSE(re.aceito) << ruim;
        EXPECT_EQ(re.valor, "");
        EXPECT_EQ(f.r.Nu_ReciboRetificadora, "");
        EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{"000191"});
    }
    // A valid receipt is stored again, so unchecking the box below is shown to clear a filled
    // field.
    f.SaiRecibo(bom);
    f.MarcaCaixa(Caixa::Retificadora, false);
    EXPECT_EQ(f.r.In_Retificadora, "0");
    EXPECT_EQ(f.r.Nu_ReciboRetificadora, "");
}

TEST(RegistroNova, DataInicial) {
    ProgramaCiclo t;
    FormularioNova f(*t.p);
    // "3202" is not a date and is refused with 000040. "0107" is a date past 30/06 and is refused
    // with a different code, 000050.
    Reacao re = f.AlteraInicio("3202");
    EXPECT_FALSE(re.aceito);
    EXPECT_EQ(t.ui.codigos().back(), "000040");
    re = f.AlteraInicio("0107");  // after 30/06
    EXPECT_FALSE(re.aceito);
    EXPECT_EQ(t.ui.codigos().back(), "000050");
    t.ui.limpa();
    EXPECT_TRUE(f.AlteraInicio("1503").aceito);
    // After AlteraInicio and SaiInicio the only code shown is 000060. The period then starts in
    // month 3 with ME limit 180000, matching the period table.
    EXPECT_TRUE(f.SaiInicio("1503").aceito);
    EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{"000060"});
    EXPECT_EQ(f.r.Nu_PriMesPeriodo, 3);
    EXPECT_EQ(f.r.Va_LimiteME, Moeda::deInteiro(180000));
    t.ui.limpa();
    EXPECT_TRUE(f.SaiInicio("1503").aceito);  // unchanged: nothing
    EXPECT_TRUE(t.ui.codigos().empty());
    // A malformed start is refused with 000040 when the field is left, and the reaction returns
    // the last accepted start, "1503".
    re = f.SaiInicio("15");
    EXPECT_FALSE(re.aceito);
    EXPECT_EQ(re.valor, "1503");
    EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{"000040"});
}

TEST(RegistroNova, MesDaExclusao) {
    ProgramaCiclo t;
    FormularioNova f(*t.p);
    // Checking the exclusion box alone already shows 000080.
    f.MarcaCaixa(Caixa::ExclusaoSimples, true);
    EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{"000080"});
    t.ui.limpa();
    // With no start date the month cannot be checked, so the reaction asks for focus on the start
    // field and shows 001558.
    Reacao re = f.AlteraMesExclusao("04");  // no start yet
    EXPECT_TRUE(re.focoNoInicio);
    EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{"001558"});

    f.AlteraInicio("0101");
    f.SaiInicio("0101");
    t.ui.limpa();
    // With start 01/01 and exclusion month 04, the exclusion date becomes 01/04. The end moves to
    // the last day of the month before, 31/03, which narrows the mask to January to March.
    EXPECT_TRUE(f.AlteraMesExclusao("04").aceito);
    EXPECT_TRUE(f.SaiMesExclusao("04").aceito);
    EXPECT_EQ(f.r.Da_ExclusaoSimples, "0104");
    EXPECT_EQ(f.r.Da_PeriodoFinal, "3103");
    EXPECT_EQ(f.fimTexto(), "31/03/2007");
    EXPECT_EQ(f.r.mesesPeriodo(), "111000000000");
    EXPECT_TRUE(t.ui.codigos().empty());

    // refused months keep the last accepted one
    struct Caso {
        const char *inicio, *mes, *codigo;
    } casos[] = {{"0101", "07", "000040"}, {"0101", "13", "000040"}, {"0101", "01", "001557"},
                 {"1503", "01", "001555"}, {"1503", "03", "001556"}, {"0105", "05", "001557"}};
    // Each case uses a fresh form that first accepts month 06, so a refusal must give back "06".
    // Months 07 and 13 get 000040. A month before a mid-month start (01 after 15/03) gets 001555.
    // The month of a mid-month start (03 after 15/03) gets 001556. The month of a start on day 01
    // (01 after 01/01, 05 after 01/05) gets 001557.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.mes);
        FormularioNova g(*t.p);
        g.MarcaCaixa(Caixa::ExclusaoSimples, true);
        g.AlteraInicio(c.inicio);
        g.SaiInicio(c.inicio);
        g.AlteraMesExclusao("06");
        g.SaiMesExclusao("06");
        t.ui.limpa();
        re = g.AlteraMesExclusao(c.mes);
        EXPECT_FALSE(re.aceito);
        EXPECT_EQ(re.valor, "06");
        EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{c.codigo});
    }

    // a start after the exclusion date is refused
    t.ui.limpa();
    // f still holds start 01/01, exclusion 01/04 and end 31/03, so 15/04 lies past both the end
    // and the exclusion date.
    re = f.AlteraInicio("1504");
    EXPECT_FALSE(re.aceito);
    EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{"000050"});  // after the end 31/03 first
    // clearing the box gives the whole period back
    f.MarcaCaixa(Caixa::ExclusaoSimples, false);
    EXPECT_EQ(f.r.Da_ExclusaoSimples, "0000");
    EXPECT_EQ(f.r.Da_PeriodoFinal, "3006");
    EXPECT_EQ(f.r.Nu_UltMesPeriodo, 6);
}

TEST(RegistroNova, InicioDepoisDaExclusao) {
    ProgramaCiclo t;
    FormularioNova f(*t.p);
    f.AlteraInicio("0101");
    f.SaiInicio("0101");
    f.MarcaCaixa(Caixa::ExclusaoSimples, true);
    f.AlteraMesExclusao("03");
    // the end stays 01/03 while the month is being typed; a start after 01/03 and before the end
    f.r.Da_PeriodoFinal = "3006";
    t.ui.limpa();
    EXPECT_FALSE(f.AlteraInicio("1503").aceito);
    EXPECT_EQ(t.ui.codigos(), std::vector<std::string>{"000090"});
    // Only the code and the presence of "2008" in the first message text are checked.
    EXPECT_NE(t.ui.textos().front().find("2008"), std::string::npos);
}

TEST(RegistroNova, CaixasDependentesERegraOk) {
    ProgramaCiclo t;
    FormularioNova f(*t.p);
    // The state agreement box stays disabled until ICMS is checked, and checking it anyway leaves
    // In_ConvenioEstado at "0".
    EXPECT_FALSE(f.habilitada(Caixa::ConvenioEstado));
    f.MarcaCaixa(Caixa::ConvenioEstado, true);  // not possible without ICMS
    EXPECT_EQ(f.r.In_ConvenioEstado, "0");
    // preenche fills the fields that OK needs, so the OK rule holds before any dependent box is
    // set.
    preenche(f, kCnpjA);
    EXPECT_TRUE(f.OkHabilitado());

    f.MarcaCaixa(Caixa::ICMS, true);
    f.MarcaCaixa(Caixa::ConvenioEstado, true);
    f.MarcaCaixa(Caixa::LimiteConvenioEstado, true);
    EXPECT_FALSE(f.OkHabilitado());  // agreement month still "00"
    // Each entry is a code and name pair: "00" first, then one entry per month of the period, so
    // index 3 is March.
    auto meses = f.MesesConvenio();
    ASSERT_EQ(meses.size(), 7u);  // "00" and January to June
    EXPECT_EQ(meses[0].first, "00");
    EXPECT_EQ(meses[3].second, "Março");
    f.DefineMesConvenio(true, "03");
    EXPECT_TRUE(f.OkHabilitado());
    // Unchecking ICMS clears the agreement box, its start month and its limit box together.
    f.MarcaCaixa(Caixa::ICMS, false);  // clears the whole agreement
    EXPECT_EQ(f.r.In_ConvenioEstado, "0");
    EXPECT_EQ(f.r.Da_MesInicioConvenioEstado, "00");
    EXPECT_EQ(f.r.In_LimiteConvenioEstado, "0");

    // The municipal agreement depends on ISS the way the state one depends on ICMS.
    // DefineMesConvenio with false sets the municipal month.
    f.MarcaCaixa(Caixa::ISS, true);
    f.MarcaCaixa(Caixa::ConvenioMunicipio, true);
    f.DefineMesConvenio(false, "02");
    EXPECT_TRUE(f.OkHabilitado());
    f.AlteraInicio("1502");
    f.SaiInicio("1502");  // a new period resets both agreement months
    EXPECT_EQ(f.r.Da_MesInicioConvenioMunicipio, "00");
    EXPECT_FALSE(f.OkHabilitado());
    // The municipal month is set again after the reset, so it does not hold OK off in the checks
    // that follow.
    f.DefineMesConvenio(false, "02");

    f.MarcaCaixa(Caixa::Retificadora, true);
    EXPECT_FALSE(f.OkHabilitado());  // receipt blank
    f.SaiRecibo(reciboValido("1234567890"));
    EXPECT_TRUE(f.OkHabilitado());
    // Criterion "0" blocks OK, and "2" is set back before the next check.
    f.DefineCriterio("0");
    EXPECT_FALSE(f.OkHabilitado());
    f.DefineCriterio("2");
    f.MarcaCaixa(Caixa::ExclusaoSimples, true);
    EXPECT_FALSE(f.OkHabilitado());  // no exclusion month yet
    // AtivosExterior is checked only through the last code shown, 000100.
    f.MarcaCaixa(Caixa::AtivosExterior, true);
    EXPECT_EQ(t.ui.codigos().back(), "000100");
}

TEST(RegistroNova, MesDoConvenioForaDoPeriodoRecusado) {
    ProgramaCiclo t;
    FormularioNova f(*t.p);
    preenche(f, kCnpjA, "0103");  // period from March
    f.MarcaCaixa(Caixa::ICMS, true);
    f.MarcaCaixa(Caixa::ConvenioEstado, true);
    // The inputs are non-digits, a single digit, 13, February before the March start, and a text
    // with SQL punctuation. Each is refused with 000095 and the stored month stays "00".
    for (const char* mm : {"AB", "5", "13", "02", "'; DROP TABLE DECLARACAO; --"}) {
        SCOPED_TRACE(mm);
        t.ui.limpa();
        const Reacao r = f.DefineMesConvenio(true, mm);
        EXPECT_FALSE(r.aceito);
        EXPECT_EQ(f.r.Da_MesInicioConvenioEstado, "00");
        ASSERT_EQ(t.ui.codigos(), std::vector<std::string>{"000095"});
        EXPECT_NE(t.ui.textos()[0].find("(de 03 a 06)"), std::string::npos);  // the period ends in June until the end is typed
    }
    // With the state agreement box checked and its month "00", OK stays off until a month inside
    // the period is set.
    EXPECT_FALSE(f.OkHabilitado());
    EXPECT_TRUE(f.DefineMesConvenio(true, "03").aceito);
    EXPECT_EQ(f.r.Da_MesInicioConvenioEstado, "03");
    EXPECT_TRUE(f.OkHabilitado());
}
