/*
 * Builds rows for tests directly in the SQLite database. InsereLinha writes a parameterized INSERT
 * from a column map and binds each value. A value is bound as an amount when the schema marks its
 * column as one and the text parses with a dot, otherwise as text. InsereDeclaracao merges the
 * caller's columns over DeclaracaoPadrao before inserting. InsereDozeMeses04A fills twelve monthly
 * rows of form 04A with amounts derived from the month and a seed.
 */
#include "construtor_declaracao.hpp"

#include "store/banco.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <optional>

namespace velt::teste {

CamposDeclaracao DeclaracaoPadrao() {
    return {{"Nu_CNPJ", "11222333000181"}, {"In_SituacaoDeclaracao", "0"}, {"Da_AnoCalendario", "2007"},
            {"In_Evento", "0"},           {"Da_Evento", "00000000"},      {"In_Retificadora", "0"},
            {"Nu_ReciboRetificadora", "000000000000"},                    {"Da_PeriodoInicial", "0101"},
            {"Da_PeriodoFinal", "3112"},  {"In_MesesPeriodo", "111111111111"}, {"Nu_MesesPeriodo", "12"},
            {"Nu_PriMesPeriodo", "1"},    {"Nu_UltMesPeriodo", "12"},     {"In_FormaTributacao", "1"},
            {"In_Enquadramento", "1"},    {"In_CriterioReceita", "1"},    {"In_ExclusaoSimples", "0"},
            {"Da_ExclusaoSimples", "0000"}, {"In_AtivosExterior", "0"},   {"In_Refis", "0"},
            {"In_Paes", "0"},             {"In_PercentuaisMajorados", "0"}, {"In_IPI", "0"},
            {"In_ICMS", "0"},             {"In_ISS", "0"},                {"In_ConvenioEstado", "0"},
            {"In_LimiteConvenioEstado", "0"}, {"Da_MesInicioConvenioEstado", "00"},
            {"In_ConvenioMunicipio", "0"}, {"In_LimiteConvenioMunicipio", "0"},
            {"Da_MesInicioConvenioMunicipio", "00"},                      {"Va_LimiteME", "240000"},
            {"Va_LimiteEPP", "2400000"},  {"Va_LimiteConvenio", "1200000"},
            {"No_Nome_Empresarial", "EMPRESA DE TESTE LTDA"}};
}

std::int64_t InsereLinha(Banco& banco, const std::string& tabela, const Campos& campos) {
    std::string colunas, marcas;
    // std::map iterates in key order, and the bind loop walks the same map, so placeholder i
    // always matches column i.
    for (const auto& [coluna, valor] : campos) {
        colunas += (colunas.empty() ? "" : ", ") + coluna;
        marcas += marcas.empty() ? "?" : ", ?";
    }
    // Names come from the test itself; values are bound.
    SQLite::Statement st(banco.db(), "INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + marcas + ")");
    // an amount written with "." is stored as amounts are; any other text as it is
    const auto& tipos = banco.colunas(tabela);
    int i = 1;
    for (const auto& par : campos) {
        const std::string& coluna = par.first;
        const std::string& valor = par.second;
        // A column missing from the schema's list, or not of an amount type, is bound as text.
        const auto c = std::find_if(tipos.begin(), tipos.end(), [&](const Coluna& t) { return t.nome == coluna; });
        // A value in an amount column that does not parse with a dot also falls back to text.
        const auto m = c != tipos.end() && ehMontante(c->tipo) ? Moeda::deTextoPonto(valor) : std::nullopt;
        if (m) Banco::liga(st, i++, *m);
        else st.bind(i++, valor);
    }
    st.exec();
    // Read on the same connection right after exec, so this is the insert's own row id.
    return banco.db().getLastInsertRowid();
}

std::int64_t InsereDeclaracao(Banco& banco, const CamposDeclaracao& campos) {
    CamposDeclaracao c = DeclaracaoPadrao();
    // The caller's values replace defaults of the same name and add any new columns.
    for (const auto& [k, v] : campos) c[k] = v;
    return InsereLinha(banco, "DECLARACAO", c);
}

void InsereDozeMeses04A(Banco& banco, std::int64_t declaracao, int semente) {
    for (int mes = 1; mes <= 12; ++mes) {
        // declaracao, mes and mes + 1 bind In_Declaracao, In_Mes and In_Coluna, so month 1 lands
        // in column 2; the indicators and In_Ficha are literals.
        auto st = banco.prepara("INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, In_IPI, "
                                "In_ICMS, In_ISS, Linha_01, Linha_02, Linha_03, Linha_04, Linha_05, Linha_06, "
                                "Linha_07, Linha_08, Linha_09, Linha_10, Linha_19, In_Ficha) VALUES (?, ?, ?, '0', "
                                "'1', '0', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '04A')",
                                declaracao, mes, mes + 1);
        // Placeholders 4 to 13 are Linha_01 to Linha_10; in month 3 with seed 0 they get the whole
        // amounts 3000 to 3009.
        for (int l = 0; l < 10; ++l) Banco::liga(st, 4 + l, Moeda::deInteiro(1000 * mes + l + semente));
        Banco::liga(st, 14, Moeda::deBruto((1000 * mes + semente) * 1000));  // a tenth of line 01
        st.exec();
    }
}

}  // namespace velt::teste
