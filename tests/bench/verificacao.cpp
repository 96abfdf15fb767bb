// Verifying the largest declaration the forms allow: 999 rows in each list form
// (05, 06, 08, 09), twelve months of the Simples computation and of Refis.
#include "construtor_declaracao.hpp"
#include "apoio_testes.hpp"
#include "piso_leitura.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "verify/verificacao.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace velt;
using namespace velt::teste;

namespace {

// The largest declaration, built once in its own program and folder under key 1. The verification
// benchmark and the read floor both use it.
struct DeclaracaoMaxima {
    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;

    DeclaracaoMaxima() {
        p = iniciaEm(pasta, ui);
        Banco& b = *p->banco;
        SQLite::Transaction t(b.db());
        // The key is given explicitly as 1 so that the literal child rows, CarregaPerfil and
        // PisoLeitura can all refer to it.
        InsereDeclaracao(b, {{"In_Declaracao", "1"},
                             {"Da_AnoCalendario", "0"},
                             {"In_AtivosExterior", "1"},
                             {"In_Refis", "1"},
                             {"In_IPI", "1"},
                             {"In_ICMS", "1"},
                             {"In_ISS", "1"},
                             {"In_ConvenioEstado", "1"},
                             {"In_ConvenioMunicipio", "1"},
                             {"No_Nome_Empresarial", "EMPRESA MODELO LTDA"},
                             {"Co_Natureza_Juridica", "2062"},
                             {"Co_Tipo_Logradouro", "01"},
                             {"No_Logradouro", "RUA DAS FLORES"},
                             {"Co_UF_Logradouro", "SP"},
                             {"Co_Municipio", "0790"},
                             {"Nu_CEP_UF_Logradouro", "01001000"}});
        b.executa("INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao, No_Representante, Nu_CPF_Representante, "
                  "No_Responsavel, Nu_CPF_Responsavel) VALUES (1, 'JOSE DA SILVA', '11144477735', 'MARIA SOUZA', "
                  "'52998224725')");
        // One 04A column and one Refis row for each month. In_IPI is "1" in odd months and "0" in
        // even ones. Linha_05 grows with the month, reaching 250000·12 = 3000000 in December.
        // Refis Linha_01 is 10 except in months 3, 6, 9 and 12, where mes % 3 is 0.
        for (int mes = 1; mes <= 12; ++mes) {
            b.executa("INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, In_IPI, In_ICMS, In_ISS, "
                      "Linha_05, Linha_08, Linha_19, Linha_20, Linha_21) VALUES (1, ?, 1, ?, '1', '0', ?, 3.5, 1000, "
                      "300, 200)",
                      mes, std::string(mes % 2 ? "1" : "0"), 250000.0 * mes);
            b.executa("INSERT INTO PJ_INFORMACOES_REFIS (In_Declaracao, In_Ficha, In_Mes, In_Coluna, Linha_01) "
                      "VALUES (1, '10', ?, 1, ?)",
                      mes, mes % 3 ? 10.0 : 0.0);
        }
        for (int n = 1; n <= 999; ++n) {
            // A two-digit month from n: n = 1 gives "02", n = 11 gives "12" and n = 12 gives "01",
            // so the 999 rows cycle through all twelve months.
            const std::string mm = (n % 12 + 1 < 10 ? "0" : "") + std::to_string(n % 12 + 1);
            // Every 50th asset gets type "9999" and every 40th the description "X"; all the others
            // share the same values.
            b.executa("INSERT INTO PJ_BENS_EXTERIOR (In_Declaracao, Nu_Ordem, Co_Tipo_Bem, Co_PAIS, No_Descricao, "
                      "Va_AnoAnterior, Va_AnoCalendario, No_Tipo_Bem, No_PAIS) VALUES (1, ?, ?, '249', ?, 0, ?, "
                      "'CASA', 'ESTADOS UNIDOS')",
                      n, std::string(n % 50 ? "0102" : "9999"), std::string(n % 40 ? "IMOVEL" : "X"), 100.0 * n);
            // Every 30th partner gets a CPF whose last digit differs from the rest.
            b.executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF, Va_Percentual_Total, "
                      "Va_Lucro, Va_Rendimentos, Va_IR_Retido_Fonte) VALUES (1, ?, ?, 'SOCIO DA EMPRESA', 0.1, 10, 5, 0)",
                      n, std::string(n % 30 ? "11144477735" : "11144477736"));
            // Odd n gets process type "2" with a 24-digit number; even n gets type "1" with a
            // 15-digit number.
            b.executa("INSERT INTO COMPENSACOES (In_Declaracao, N, In_Mes, Va_Compensado_Debito, In_Tipo_Processo, "
                      "Nu_Processo) VALUES (1, ?, ?, 0.3, ?, ?)",
                      n, mm, std::string(n % 2 ? "2" : "1"),
                      std::string(n % 2 ? "123451234500030713004093" : "100001234562045"));
            // Every 25th suspension row gets the state "XX" instead of "SP".
            b.executa("INSERT INTO EXIGIBILIDADE_SUSPENSA (In_Declaracao, N, In_Mes, Va_Suspenso_Debito, "
                      "In_Motivo_Suspensao, In_Tipo_Suspensao, Nu_Processo, Nu_Vara, No_Municipio, Co_UF) VALUES "
                      "(1, ?, ?, 0.2, '1', 0, '123', '1', 'SAO PAULO', ?)",
                      n, mm, std::string(n % 25 ? "SP" : "XX"));
        }
        t.commit();
        // Loads declaration 1's profile into DeclaracaoAberta, which VerificaDeclaracao reads in
        // the benchmark.
        CarregaPerfil(p->DeclaracaoAberta, b, 1);
    }
};

DeclaracaoMaxima& declaracaoMaxima() {
    static DeclaracaoMaxima d;
    return d;
}

void BM_VerificaDeclaracaoMaxima(benchmark::State& state) {
    DeclaracaoMaxima& d = declaracaoMaxima();
    // The caller window is created once and reused by every iteration.
    ChamadorVerificacao janela;
    int itens = 0;
    for (auto _ : state) {
        itens = VerificaDeclaracao(*d.p, d.p->DeclaracaoAberta, janela);
        benchmark::DoNotOptimize(itens);
    }
    // itens holds the last iteration's result, and erros is read from the program's verification
    // state after the loop.
    state.counters["itens"] = itens;
    state.counters["erros"] = d.p->verificacao.TotalErros;
}
BENCHMARK(BM_VerificaDeclaracaoMaxima)->Unit(benchmark::kMillisecond);

// The floor: every row of the declaration read once.
void BM_PisoLeitura(benchmark::State& state) {
    DeclaracaoMaxima& d = declaracaoMaxima();
    // The reader is built once for key 1; only le() is timed.
    PisoLeitura piso(*d.p->banco, 1);
    for (auto _ : state) benchmark::DoNotOptimize(piso.le());
}
BENCHMARK(BM_PisoLeitura)->Unit(benchmark::kMillisecond);

}  // namespace
