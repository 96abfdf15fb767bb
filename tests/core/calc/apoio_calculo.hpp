#pragma once
// Test support of the calculation and form tests: a started program on a
// throw-away folder, a declaration row inserted with plain statements, its
// profile loaded, and helpers to set and read cells.
#include "apoio_testes.hpp"
#include "calc/contexto.hpp"
#include "calc/recalculo.hpp"
#include "forms/carga_ficha.hpp"
#include "shell/inicializacao.hpp"
#include "shell/programa.hpp"
#include "store/credenciais.hpp"
#include "store/perfil.hpp"

#include <map>
#include <memory>
#include <string>

namespace velt::teste {

// Profile columns of the inserted declaration (column of DECLARACAO -> value).
using CamposDeclaracao = std::map<std::string, std::string>;

inline CamposDeclaracao DeclaracaoPadrao() {
    return {{"Nu_CNPJ", "11222333000181"}, {"In_SituacaoDeclaracao", "0"}, {"Da_AnoCalendario", "2007"},
            {"In_Evento", "0"},           {"In_Retificadora", "0"},       {"Da_PeriodoInicial", "0101"},
            {"Da_PeriodoFinal", "3112"},  {"In_MesesPeriodo", "111111111111"}, {"Nu_MesesPeriodo", "12"},
            {"Nu_PriMesPeriodo", "1"},    {"Nu_UltMesPeriodo", "12"},     {"In_FormaTributacao", "1"},
            {"In_Enquadramento", "1"},    {"In_CriterioReceita", "1"},    {"In_ExclusaoSimples", "0"},
            {"In_AtivosExterior", "0"},   {"In_Refis", "0"},              {"In_Paes", "0"},
            {"In_PercentuaisMajorados", "0"}, {"In_IPI", "0"},            {"In_ICMS", "0"},
            {"In_ISS", "0"},              {"In_ConvenioEstado", "0"},     {"In_ConvenioMunicipio", "0"},
            {"Va_LimiteME", "240000"},    {"Va_LimiteEPP", "2400000"},    {"Va_LimiteConvenio", "1200000"},
            {"No_Nome_Empresarial", "EMPRESA DE TESTE LTDA"}};
}

class AmbienteCalculo {
public:
    AmbienteCalculo() {
        p = std::make_unique<Programa>();
        p->CaminhoPrograma = pasta.caminho();
        p->credenciais = MontaCredenciais();
        CarregaPrograma(*p, ui);
        ctx = std::make_unique<ContextoCalculo>(*p);
    }

    // Inserts a declaration (defaults overridden by `campos`) and opens its profile.
    int64_t declara(const CamposDeclaracao& campos = {}) {
        CamposDeclaracao c = DeclaracaoPadrao();
        for (const auto& [k, v] : campos) c[k] = v;
        std::string sql = "INSERT INTO DECLARACAO (", marcas;
        for (const auto& [k, v] : c) {
            sql += (marcas.empty() ? "" : ", ") + k;
            marcas += marcas.empty() ? "?" : ", ?";
        }
        SQLite::Statement st(p->banco->db(), sql + ") VALUES (" + marcas + ")");
        int i = 1;
        for (const auto& [k, v] : c) st.bind(i++, v);
        st.exec();
        const int64_t id = p->banco->db().getLastInsertRowid();
        CarregaPerfil(p->DeclaracaoAberta, *p->banco, id);
        return id;
    }

    // The form opened as on screen.
    ModeloFicha abre(const std::string& ficha) {
        return AbreFicha(*ctx, 1, PeriodicidadeDaFicha(ficha), ficha, false);
    }

    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;
    std::unique_ptr<ContextoCalculo> ctx;
};

// Cell of line `item` in value column `coluna` (2 = first month of the period).
inline std::string& celula(ModeloFicha& m, int item, int coluna) { return m.celula(m.linhaDoItem(item), coluna); }

}  // namespace velt::teste
