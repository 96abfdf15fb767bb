// Consistency of the delivered database: schema, column orders the program
// relies on, record layouts of the dictionary, code tables and rate tables.
#include "base/moeda.hpp"
#include "store/banco.hpp"

#include "apoio_testes.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using velt::Moeda;

namespace {

struct Coluna {
    std::string nome;
    std::string tipo;
};

// Upper-cases byte by byte. Each char is cast to unsigned char before toupper, because passing a
// negative value (a byte above 127, as in accented UTF-8 text) to toupper is undefined behaviour.
std::string maiusculas(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Returns the table's columns in declaration order, which the positional tests below depend on. An
// unknown table yields an empty vector, and callers read that as "table absent" rather than as an
// error.
std::vector<Coluna> colunas(SQLite::Database& db, const std::string& tabela) {
    std::vector<Coluna> r;
    SQLite::Statement q(db, "SELECT name, type FROM pragma_table_info(?)");
    q.bind(1, tabela);
    while (q.executeStep()) r.push_back({q.getColumn(0).getString(), maiusculas(q.getColumn(1).getString())});
    return r;
}

// Keeps only the names, in the same order as colunas returned them, so vectors can be compared
// whole with EXPECT_EQ.
std::vector<std::string> nomes(const std::vector<Coluna>& cs) {
    std::vector<std::string> r;
    for (const auto& c : cs) r.push_back(c.nome);
    return r;
}

// Size n of a declared TEXT(n), nullopt for other types.
std::optional<int> tamanhoTexto(const std::string& tipo) {
    // rfind with position 0 is a prefix test. stoi reads the digits after "TEXT(" and stops at the
    // closing parenthesis, so "TEXT(14)" gives substr "14)" and then 14. Types like "DOUBLE_INT"
    // return nullopt.
    if (tipo.rfind("TEXT(", 0) != 0) return std::nullopt;
    return std::stoi(tipo.substr(5));
}

// An auto-number: the table's INTEGER PRIMARY KEY declared AUTOINCREMENT.
bool autoNumerada(SQLite::Database& db, const std::string& tabela, const std::string& coluna) {
    SQLite::Statement q(db,
                        "SELECT COUNT(*) FROM pragma_table_info(?1) i, sqlite_master m WHERE m.name = ?1 "
                        "AND i.name = ?2 AND upper(i.type) = 'INTEGER' AND i.pk = 1 "
                        "AND upper(m.sql) LIKE '%AUTOINCREMENT%'");
    q.bind(1, tabela);
    q.bind(2, coluna);
    // True only when the count is exactly 1. A missing table, a missing column or a non-INTEGER
    // key all give 0.
    return q.executeStep() && q.getColumn(0).getInt() == 1;
}

// Zero-pads to at least two digits: 3 gives "03" and 24 gives "24". This matches the Linha_NN
// column names and the two-character Nu_Ordem_Layout values.
std::string doisDigitos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Both bounds are inclusive: linhas("Linha_", 1, 3) gives Linha_01, Linha_02, Linha_03. If de is
// greater than ate, the result is empty.
std::vector<std::string> linhas(const char* prefixo, int de, int ate) {
    std::vector<std::string> r;
    for (int i = de; i <= ate; ++i) r.push_back(prefixo + doisDigitos(i));
    return r;
}

// Appends the parts in the order given, so expected column lists can be built from shared blocks
// such as kIdentidade and kPerfil.
std::vector<std::string> concatena(std::initializer_list<std::vector<std::string>> partes) {
    std::vector<std::string> r;
    for (const auto& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// The delivered database that the read-only fixture opens, found in the pristine folder supplied
// by the test support.
fs::path arquivoPristino() { return velt::teste::pastaPristina() / "VELT2008.mdb"; }

// Tables that belong to a declaration (backup order), without DECLARACAO.
const std::vector<std::string> kTabelasDaDeclaracao = {
    "REPRESENTANTE_RESPONSAVEL", "APURACAO_SIMPLES_04A", "APURACAO_SIMPLES_04B", "PJ_BENS_EXTERIOR",
    "DIRIGENTES_SOCIOS_TITULAR", "DADOS_SIMPLES", "COMPENSACOES", "EXIGIBILIDADE_SUSPENSA",
    "PJ_INFORMACOES_REFIS", "TRANSPORTE"};

// The first 8 columns of DECLARACAO. Followed by the 27 of kPerfil, they fill positions 0 to 34.
const std::vector<std::string> kIdentidade = {"In_Declaracao", "Nu_CNPJ", "In_SituacaoDeclaracao", "Da_AnoCalendario",
                                              "In_Evento", "Da_Evento", "In_Retificadora", "Nu_ReciboRetificadora"};
// 27 profile columns, so the last one, Va_LimiteConvenio, sits at index 8 + 27 - 1 = 34. The
// Va_Limite ones are the only CURRENCY_INT columns allowed.
const std::vector<std::string> kPerfil = {
    "Da_PeriodoInicial", "Da_PeriodoFinal", "In_MesesPeriodo", "Nu_MesesPeriodo", "Nu_PriMesPeriodo",
    "Nu_UltMesPeriodo", "In_FormaTributacao", "In_Enquadramento", "In_CriterioReceita", "In_ExclusaoSimples",
    "Da_ExclusaoSimples", "In_AtivosExterior", "In_Refis", "In_Paes", "In_PercentuaisMajorados", "In_IPI", "In_ICMS",
    "In_ISS", "In_ConvenioEstado", "In_LimiteConvenioEstado", "Da_MesInicioConvenioEstado", "In_ConvenioMunicipio",
    "In_LimiteConvenioMunicipio", "Da_MesInicioConvenioMunicipio", "Va_LimiteME", "Va_LimiteEPP",
    "Va_LimiteConvenio"};
// 19 registration columns at DECLARACAO positions 35 to 53. Form 02 maps its fields 6 to 24 onto
// them, 19 fields for 19 columns.
const std::vector<std::string> kCadastro = {
    "No_Nome_Empresarial", "Co_Natureza_Juridica", "Co_Atividade_Economica", "Co_Tipo_Logradouro", "No_Logradouro",
    "Nu_Numero", "No_Complemento", "No_Bairro", "Co_UF_Logradouro", "Co_Municipio", "Nu_CEP_UF_Logradouro",
    "Nu_DDD_Logradouro", "Nu_Telefone", "Nu_DDD_Fax", "Nu_Fax", "Nu_Caixa_Postal", "Co_UF_Caixa_Postal",
    "Nu_CEP_Caixa_Postal", "No_Email"};
// The complete column list of REPRESENTANTE_RESPONSAVEL, in order. Form 03's fields 6 onward land
// on these by position.
const std::vector<std::string> kRepresentante = {
    "In_Declaracao", "No_Representante", "Nu_CPF_Representante", "Nu_DDD_Telefone_Representante",
    "Nu_Telefone_Representante", "Nu_Ramal_Representante", "Nu_DDD_Fax_Representante", "Nu_Fax_Representante",
    "No_Email_Representante", "No_Responsavel", "Nu_CPF_Responsavel", "Nu_CRC_Responsavel", "Co_UF_CRC_Responsavel",
    "Nu_DDD_Telefone_Responsavel", "Nu_Telefone_Responsavel", "Nu_Ramal_Responsavel", "Nu_DDD_Fax_Responsavel",
    "Nu_Fax_Responsavel", "No_Email_Responsavel"};

// The whole suite shares one read-only connection to the delivered file, opened once in
// SetUpTestSuite. Because it is read-only, no test here can change the file. Tests that write open
// a separate read-write connection on a file obtained from PastaTemporaria.
class BancoEntregue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = std::make_unique<SQLite::Database>(arquivoPristino().string(), SQLite::OPEN_READONLY);
    }
    // Closes the shared connection after the last test of the suite.
    static void TearDownTestSuite() { db_.reset(); }
    static SQLite::Database& db() { return *db_; }

    // Static so it outlives each per-test fixture object; it is null before SetUpTestSuite runs.
    static std::unique_ptr<SQLite::Database> db_;
};
// The out-of-class definition the non-inline static member needs.
std::unique_ptr<SQLite::Database> BancoEntregue::db_;

// ---------------------------------------------------------------------------
// Tables, columns and types
// ---------------------------------------------------------------------------

TEST_F(BancoEntregue, TabelasEColunasQueOProgramaUsaExistem) {
    // Maps each table to the columns the program reads by name. An empty list, as for CB_MOEDA,
    // only proves the table exists. Columns not listed may exist or not.
    const std::map<std::string, std::vector<std::string>> usadas = {
        {"HEADER", {"Versao", "AnoCalendario", "AnoExercicio"}},
        {"ERRO_PENDENCIA", {"Nu_Mensagem", "No_Mensagem", "In_Mensagem", "No_Ficha", "Nu_Ficha", "No_Descricao",
                            "No_Pasta", "Co_Linha", "Co_Coluna", "CO_SEQUENCIA", "CO_ESTABELECIMENTO", "Co_Chave",
                            "No_Campo"}},
        {"Chaves_TXT", {"In_Declaracao", "Co_Chave"}},
        {"TabImpress", {"DeclaSelec", "Nu_Pasta", "Pasta", "In_Selec"}},
        {"DIC_PASTAS", {"Nu_Pasta", "No_Pasta"}},
        {"DIC_FICHAS",
         {"Nu_Ficha", "In_Mensal_Trimestral_Anual", "No_Descricao", "No_Descricao_Impressao", "Nu_Pasta",
          "Nu_Max_Colunas", "Nu_Max_Linhas", "Nu_Pri_Col_Captacaocol1", "Nu_Ult_Col_Captacaocol1",
          "Nu_Pri_Lin_Util_col1", "Nu_Ult_Lin_Util_col1", "Nu_Pri_Lin_Foco_col1", "Nu_Pri_Col_Captacaocol2",
          "Nu_Ult_Col_Captacaocol2", "Nu_Pri_Lin_Util_col2", "Nu_Ult_Lin_Util_col2", "Nu_Pri_Lin_Foco_col2",
          "Nu_Pri_Col_Captacaocol3", "Nu_Ult_Col_Captacaocol3", "Nu_Pri_Lin_Util_col3", "Nu_Ult_Lin_Util_col3",
          "Nu_Pri_Lin_Foco_col3", "Ds_Cabec_Col1", "Ds_Cabec_Col2", "Ds_Cabec_Col3", "No_Tabela",
          "Nu_Tamanho_Registro", "Nu_Pri_Cpo_Tabela", "Nu_Ult_Cpo_Tabela", "Nu_Pri_Cpo_Layout", "Nu_Ult_Cpo_Layout",
          "Nu_Qtd_Colunas"}},
        {"DIC_LINHAS",
         {"Nu_Ficha", "Nu_Linha_Corrida", "Nu_Item", "No_Descricao", "Co_Simbolo", "In_Captacao_Col1",
          "In_Captacao_Col2", "In_Captacao_Col3", "In_Valor_Col1", "In_Valor_Col2", "In_Valor_Col3",
          "Co_Mascara_VCol1", "Co_Mascara_ICol1", "Ds_Total_Col1", "Ds_Transp_Col1", "In_Tipo_Apresentacao",
          "Nu_Ordem_Layout", "Nu_Pos_Inicial", "Nu_Pos_Final", "Nu_Tamanho", "Co_FormatoCol1", "Co_FormatoCol2",
          "Co_FormatoCol3"}},
        {"DIC_MASCARA", {"Co_Mascara", "No_Mascara"}},
        {"DIC_SIMBOLO", {"Co_Simbolo", "No_Simbolo"}},
        {"CB_MENSAGENS", {"CO_MENSAGEM", "No_Mensagem", "In_Mensagem", "IN_LINHA"}},
        {"CB_SITUACAO", {"In_Situacao", "No_Situacao", "No_Situacao_ArqGer"}},
        {"CB_FORMA_TRIBUTACAO", {"In_Tributacao", "No_Tributacao"}},
        {"CB_ENQUADRAMENTO", {"In_Enquadramento", "No_Enquadramento"}},
        {"CB_CRITERIO_RECEITA", {"In_Criterio_Receita", "No_Criterio_Receita"}},
        {"CB_PAMES", {"In_Mes", "No_Nomes"}},
        {"CB_UF", {"Co_UF"}},
        {"CB_PAIS", {"Co_PAIS", "No_PAIS"}},
        {"CB_TIPO_LOGRADOURO", {"Co_Tipo_Logradouro", "No_Tipo_Logradouro"}},
        {"CB_TIPO_BEM", {"Co_Tipo_Classe", "Co_Tipo_Bem", "No_Tipo_Bem"}},
        {"CB_TIPO_PROCESSO", {"In_Tipo_Processo", "In_Ordem"}},
        {"CB_MOTIVO_SUSPENSAO", {"In_Motivo_Suspensao"}},
        {"CB_MOEDA", {}},
        {"CB_NATUREZA_JURIDICA", {"Co_Natureza_Juridica", "No_Natureza_Juridica", "Id_Grupo_Natureza_Juridica"}},
        {"NATUREZA_JURIDICA", {"Co_Natureza_Juridica", "No_Natureza_Juridica", "Id_Grupo_Natureza_Juridica"}},
        {"ATIVIDADE_ECONOMICA", {"Co_Atividade_Economica"}},
        {"CB_PERCENTUAL_BASICO", {"Nu_Meses", "Nu_Faixa", "Va_LimiteInferior", "Va_LimiteSuperior", "PE_ME", "PE_EPP"}},
        {"CB_PERCENTUAL_IPI", {"PE_ME", "PE_EPP"}},
        {"CB_PERCENTUAL_CONVENIOS",
         {"Nu_Inciso", "Pe_ICMS_ME", "Pe_ISS_ME", "Pe_ICMS_EPP", "Pe_ISS_EPP", "Pe_Limite_ICMS", "Pe_Limite_ISS"}},
        {"APURACAO_SIMPLES_04A", {"In_Ficha", "Lin08PercCalc", "Lin11PercCalc", "Lin14PercCalc", "Lin17PercCalc"}},
        {"APURACAO_SIMPLES_04B",
         {"In_Ficha", "Lin07PercCalc", "Lin10PercCalc", "Lin15PercCalc", "Lin18PercCalc", "Lin23PercCalc",
          "Lin26PercCalc", "Lin31PercCalc", "Lin34PercCalc"}},
        {"PJ_INFORMACOES_REFIS", concatena({{"In_Declaracao", "In_Ficha", "In_Mes", "In_Coluna"}, linhas("Linha_", 1, 24)})},
        {"COMPENSACOES", {"In_seq_Reg"}},
        {"EXIGIBILIDADE_SUSPENSA", {"In_seq_Reg"}},
    };
    for (const auto& [tabela, cols] : usadas) {
        auto existentes = nomes(colunas(db(), tabela));
        ASSERT_FALSE(existentes.empty()) << "tabela ausente: " << tabela;
        std::set<std::string> conjunto;
        // Both sides are upper-cased, so "CO_SEQUENCIA" matches a column declared Co_Sequencia.
        // SQLite resolves identifiers without regard to case as well.
        for (const auto& c : existentes) conjunto.insert(maiusculas(c));
        for (const auto& c : cols) EXPECT_TRUE(conjunto.count(maiusculas(c))) << tabela << "." << c;
    }
}

// Unlike the name check above, these lists must match exactly, order included. Inserting, dropping
// or moving a column shifts every index the program uses.
TEST_F(BancoEntregue, OrdemDasColunasQueOProgramaEnderecaPorPosicao) {
    // DECLARACAO: 0-34 identity and profile, 35-53 registration, then the state.
    auto declaracao = nomes(colunas(db(), "DECLARACAO"));
    // The trailing three state columns make 57 in all, at positions 54 to 56.
    EXPECT_EQ(declaracao, concatena({kIdentidade, kPerfil, kCadastro,
                                     {"In_Importacao", "In_Operacao", "In_Decla_Excluida"}}));
    // These two index checks name the exact boundary between profile and registration, giving a
    // clearer failure than the whole-vector comparison.
    EXPECT_EQ(declaracao.at(34), "Va_LimiteConvenio");
    EXPECT_EQ(declaracao.at(35), "No_Nome_Empresarial");

    // Both apuração tables start with these six key columns. In 04A the layout is key at 0-5,
    // Linha_01..Linha_22 at 6-27, four PercCalc columns at 28-31 and In_Ficha at 32.
    const std::vector<std::string> chave04 = {"In_Declaracao", "In_Mes", "In_Coluna", "In_IPI", "In_ICMS", "In_ISS"};
    EXPECT_EQ(nomes(colunas(db(), "APURACAO_SIMPLES_04A")),
              concatena({chave04, linhas("Linha_", 1, 22),
                         {"Lin08PercCalc", "Lin11PercCalc", "Lin14PercCalc", "Lin17PercCalc", "In_Ficha"}}));
    EXPECT_EQ(nomes(colunas(db(), "APURACAO_SIMPLES_04B")),
              concatena({chave04, linhas("Linha_", 1, 40),
                         {"Lin07PercCalc", "Lin10PercCalc", "Lin15PercCalc", "Lin18PercCalc", "Lin23PercCalc",
                          "Lin26PercCalc", "Lin31PercCalc", "Lin34PercCalc", "In_Ficha"}}));
    // Receipt lines: the month at position 1, the five amounts by position.
    struct Recibo { const char* tabela; std::vector<int> pos; std::vector<std::string> esperado; };
    // Positions follow from the layout: Linha_NN sits at index 5 + NN. So Linha_03 is at 8,
    // Linha_19 at 24, and Linha_37 of 04B at 42.
    for (const auto& r : {Recibo{"APURACAO_SIMPLES_04A", {1, 8, 24, 25, 26, 27},
                                 {"In_Mes", "Linha_03", "Linha_19", "Linha_20", "Linha_21", "Linha_22"}},
                          Recibo{"APURACAO_SIMPLES_04B", {1, 8, 42, 43, 44, 45},
                                 {"In_Mes", "Linha_03", "Linha_37", "Linha_38", "Linha_39", "Linha_40"}}}) {
        auto cs = nomes(colunas(db(), r.tabela));
        for (size_t i = 0; i < r.pos.size(); ++i) EXPECT_EQ(cs.at(r.pos[i]), r.esperado[i]) << r.tabela;
    }

    auto dados = colunas(db(), "DADOS_SIMPLES");
    // 3 key columns plus Linha_01..Linha_12 give 15 columns, indices 0 to 14.
    EXPECT_EQ(nomes(dados), concatena({{"In_Declaracao", "In_Trimestre", "In_Coluna"}, linhas("Linha_", 1, 12)}));
    // Indices 3 to 12 are Linha_01 to Linha_10, stored as DOUBLE_INT amounts. Indices 13 and 14
    // are Linha_11 and Linha_12, which are four-character texts. The type rules below exempt them
    // as contagem07.
    for (int p = 3; p <= 12; ++p) EXPECT_EQ(dados.at(p).tipo, "DOUBLE_INT") << dados.at(p).nome;
    EXPECT_EQ(dados.at(13).tipo, "TEXT(4)");
    EXPECT_EQ(dados.at(14).tipo, "TEXT(4)");

    EXPECT_EQ(nomes(colunas(db(), "REPRESENTANTE_RESPONSAVEL")), kRepresentante);
    EXPECT_EQ(nomes(colunas(db(), "DIRIGENTES_SOCIOS_TITULAR")),
              (std::vector<std::string>{"In_Declaracao", "N", "Nu_CPF", "No_PF", "Va_Percentual_Total", "Va_Lucro",
                                        "Va_Rendimentos", "Va_IR_Retido_Fonte"}));
    EXPECT_EQ(nomes(colunas(db(), "COMPENSACOES")),
              (std::vector<std::string>{"In_Declaracao", "N", "In_Mes", "Va_Compensado_Debito", "In_Tipo_Processo",
                                        "Nu_Processo", "In_seq_Reg"}));
    auto exig = nomes(colunas(db(), "EXIGIBILIDADE_SUSPENSA"));
    EXPECT_EQ(exig, (std::vector<std::string>{"In_Declaracao", "N", "In_Mes", "Va_Suspenso_Debito",
                                              "In_Motivo_Suspensao", "In_Tipo_Suspensao", "Nu_Processo", "Nu_Vara",
                                              "No_Municipio", "Co_UF", "In_seq_Reg"}));
    // Index 5 is singled out because TiposDeclarados checks this position for YESNO and form 09
    // maps its truth-value field here.
    EXPECT_EQ(exig.at(5), "In_Tipo_Suspensao");
    auto bens = nomes(colunas(db(), "PJ_BENS_EXTERIOR"));
    // The first column is left out of the name comparison. Its name is taken from the table
    // itself, and the check is only that it is the auto-number key.
    EXPECT_EQ(std::vector<std::string>(bens.begin() + 1, bens.end()),
              (std::vector<std::string>{"In_Declaracao", "Nu_Ordem", "Co_Tipo_Bem", "Co_PAIS", "No_Descricao",
                                        "Va_AnoAnterior", "Va_AnoCalendario", "No_Tipo_Bem", "No_PAIS"}));
    EXPECT_TRUE(autoNumerada(db(), "PJ_BENS_EXTERIOR", bens.at(0)));
    // Columns of the transport memory, whose Va_Transporte cells are the one REAL column allowed.
    EXPECT_EQ(nomes(colunas(db(), "TRANSPORTE")),
              (std::vector<std::string>{"In_Declaracao", "In_Ficha", "Seq_Campo", "In_Periodo", "In_Coluna",
                                        "Va_Transporte"}));
    // Column order matters here: MunicipiosDaCorrecao inserts into this table positionally, with
    // VALUES (?, ?, ?).
    EXPECT_EQ(nomes(colunas(db(), "CB_MUNICIPIO")),
              (std::vector<std::string>{"Co_Municipio", "No_Municipio", "Co_UF"}));
}

// Every column of every user table must be a TEXT(n) or one of these names. INTEGER is reserved
// for auto-number keys, and DOUBLE is reserved for TRANSPORTE.Va_Transporte.
TEST_F(BancoEntregue, TiposDeclaradosSaoOsQueOProgramaConhece) {
    const std::set<std::string> conhecidos = {"YESNO", "BYTE", "INT16", "INT32", "INTEGER",
                                              "CURRENCY_INT", "SINGLE_INT", "DOUBLE_INT", "DOUBLE", "MEMO"};
    // NOT LIKE 'sqlite_%' skips SQLite's internal tables, such as sqlite_sequence, which
    // AUTOINCREMENT creates.
    SQLite::Statement t(db(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (t.executeStep()) {
        std::string tabela = t.getColumn(0).getString();
        for (const auto& c : colunas(db(), tabela)) {
            bool texto = tamanhoTexto(c.tipo).has_value();
            EXPECT_TRUE(texto || conhecidos.count(c.tipo)) << tabela << "." << c.nome << " " << c.tipo;
            if (c.tipo == "INTEGER") {
                EXPECT_TRUE(autoNumerada(db(), tabela, c.nome)) << tabela << "." << c.nome;
            }
            // amounts are counts of ten-thousandths; the transport memory's cells stay REAL
            if (c.tipo == "DOUBLE") {
                // The expected string names the only column allowed to be DOUBLE, so any other
                // DOUBLE column fails with its own name shown.
                EXPECT_EQ(tabela + "." + c.nome, "TRANSPORTE.Va_Transporte");
            }
        }
    }
    // The backup encodes every column of a declaration's tables in a fixed
    // width: no long texts; currency only for the limits of the profile.
    std::vector<std::string> todas = kTabelasDaDeclaracao;
    // DECLARACAO is added here because kTabelasDaDeclaracao leaves it out.
    todas.push_back("DECLARACAO");
    for (const auto& tabela : todas) {
        for (const auto& c : colunas(db(), tabela)) {
            EXPECT_NE(c.tipo, "MEMO") << tabela << "." << c.nome;
            if (c.tipo == "CURRENCY_INT") {
                // The prefix test uses rfind at position 0 and compares to 0u, since rfind returns
                // size_t.
                EXPECT_EQ(c.nome.rfind("Va_Limite", 0), 0u) << tabela << "." << c.nome;
            }
            // Columns count as value columns by name: the Va_ or Linha_ prefix, or PercCalc
            // anywhere in the name.
            bool valor = c.nome.rfind("Va_", 0) == 0 || c.nome.rfind("Linha_", 0) == 0 || c.nome.find("PercCalc") != std::string::npos;
            bool contagem07 = tabela == "DADOS_SIMPLES" && (c.nome == "Linha_11" || c.nome == "Linha_12");
            // DECLARACAO is exempt because its Va_Limite columns are CURRENCY_INT, and the loop
            // that follows checks those.
            if (valor && !contagem07 && tabela != "DECLARACAO") {
                // TRANSPORTE's values must be DOUBLE, and all others must be DOUBLE_INT. For
                // example, APURACAO_SIMPLES_04A.Linha_05 must be DOUBLE_INT.
                EXPECT_EQ(c.tipo, tabela == "TRANSPORTE" ? "DOUBLE" : "DOUBLE_INT") << tabela << "." << c.nome;
            }
        }
    }
    // This is the converse of the rule above: every Va_Limite column of DECLARACAO must be
    // CURRENCY_INT.
    for (const auto& c : colunas(db(), "DECLARACAO")) {
        if (c.nome.rfind("Va_Limite", 0) == 0) {
            EXPECT_EQ(c.tipo, "CURRENCY_INT") << c.nome;
        }
    }
    EXPECT_TRUE(autoNumerada(db(), "DECLARACAO", "In_Declaracao"));
    EXPECT_TRUE(autoNumerada(db(), "COMPENSACOES", "In_seq_Reg"));
    EXPECT_TRUE(autoNumerada(db(), "EXIGIBILIDADE_SUSPENSA", "In_seq_Reg"));
    // This is EXIGIBILIDADE_SUSPENSA.In_Tipo_Suspensao, the truth value that form 09's field 9
    // maps to.
    EXPECT_EQ(colunas(db(), "EXIGIBILIDADE_SUSPENSA").at(5).tipo, "YESNO");
}

// The check has two stages. First it reads each declaration table's foreign key in the schema.
// Then it proves that the cascade actually happens, on a writable file.
TEST_F(BancoEntregue, ExcluirADeclaracaoRemoveAsLinhasDeTodasAsSuasTabelas) {
    for (const auto& tabela : kTabelasDaDeclaracao) {
        // "table", "from" and "to" are quoted because they are SQL keywords. They give the parent
        // table, the child column and the parent column.
        SQLite::Statement q(db(), "SELECT \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list(?)");
        q.bind(1, tabela);
        bool achou = false;
        while (q.executeStep()) {
            // A table may have other foreign keys. Only the one from In_Declaracao to DECLARACAO
            // is required here.
            if (q.getColumn(0).getString() == "DECLARACAO" && q.getColumn(1).getString() == "In_Declaracao") {
                achou = true;
                EXPECT_EQ(q.getColumn(2).getString(), "In_Declaracao") << tabela;
                EXPECT_EQ(q.getColumn(3).getString(), "CASCADE") << tabela;
            }
        }
        EXPECT_TRUE(achou) << "sem chave estrangeira para DECLARACAO: " << tabela;
    }

    velt::teste::PastaTemporaria pasta;
    // Writes go to a separate read-write connection so the shared read-only fixture is left alone.
    SQLite::Database rw(pasta.arquivo("VELT2008.mdb"), SQLite::OPEN_READWRITE);
    rw.exec("PRAGMA foreign_keys = ON");
    // Inserts a declaration with only a CNPJ, leaving every other column to its default. The key
    // comes from In_Declaracao's auto-number.
    auto criaDeclaracao = [&] {
        rw.exec("INSERT INTO DECLARACAO (Nu_CNPJ) VALUES ('11222333000181')");
        return rw.getLastInsertRowid();
    };
    const auto chave = criaDeclaracao();
    // A second declaration shows that the delete removes only rows of the deleted declaration.
    const auto outra = criaDeclaracao();
    for (auto k : {chave, outra}) {
        for (const auto& tabela : kTabelasDaDeclaracao) {
            // Builds the smallest insert each table accepts: In_Declaracao bound to the key, plus
            // any of the listed key-like columns set to 1. For TRANSPORTE this gives "INSERT INTO
            // TRANSPORTE (In_Declaracao, In_Ficha, Seq_Campo, In_Periodo, In_Coluna) VALUES (?, 1,
            // 1, 1, 1)".
            std::string sql = "INSERT INTO " + tabela + " (In_Declaracao";
            std::string valores = ") VALUES (?";
            for (const auto& c : colunas(rw, tabela)) {
                if (c.nome == "In_Mes" || c.nome == "In_Coluna" || c.nome == "In_Trimestre" || c.nome == "Seq_Campo" ||
                    c.nome == "In_Periodo" || c.nome == "In_Ficha") {
                    sql += ", " + c.nome;
                    valores += ", 1";
                }
            }
            // The remaining columns are left out, so they must accept that. If they don't, exec
            // throws and the test fails.
            SQLite::Statement ins(rw, sql + valores + ")");
            ins.bind(1, k);
            ins.exec();
        }
    }
    SQLite::Statement del(rw, "DELETE FROM DECLARACAO WHERE In_Declaracao = ?");
    del.bind(1, chave);
    del.exec();
    for (const auto& tabela : kTabelasDaDeclaracao) {
        // Each table got exactly one row per declaration. After the cascade, the deleted one must
        // have 0 rows and the surviving one still 1.
        for (auto [k, esperado] : {std::pair{chave, 0}, std::pair{outra, 1}}) {
            SQLite::Statement n(rw, "SELECT COUNT(*) FROM " + tabela + " WHERE In_Declaracao = ?");
            n.bind(1, k);
            ASSERT_TRUE(n.executeStep());
            EXPECT_EQ(n.getColumn(0).getInt(), esperado) << tabela << " declaração " << k;
        }
    }
}

// ---------------------------------------------------------------------------
// Record layouts of the dictionary
// ---------------------------------------------------------------------------

struct Ficha {
    // Mirrors the DIC_FICHAS columns fichas() reads. Only the column-1 capture ranges are kept;
    // the col2 and col3 ranges are not loaded.
    std::string numero, periodicidade, tabela;
    // Filled by index from the SELECT, in the order of the inteiros array in fichas().
    int pasta = 0, maxColunas = 0, maxLinhas = 0, priCol = 0, ultCol = 0, priUtil = 0, ultUtil = 0, foco = 0;
    int tamanho = 0, priTabela = 0, ultTabela = 0, priLayout = 0, ultLayout = 0, qtdColunas = 0;
};

struct Campo {
    // numero is Nu_Linha_Corrida and formato is Co_FormatoCol1. The positions and width are
    // measured in characters of the fixed-width record.
    int numero = 0, posInicial = 0, posFinal = 0, tamanho = 0, formato = 0;
    // ordem stays text because the layout query compares Nu_Ordem_Layout against '00'.
    std::string ordem, descricao;
};

// Returns every DIC_FICHAS row keyed by its form number text. A duplicate Nu_Ficha would overwrite
// the earlier row, but FichasDoDicionario checks that the count equals kFichas.
std::map<std::string, Ficha> fichas(SQLite::Database& db) {
    std::map<std::string, Ficha> r;
    SQLite::Statement q(db,
                        "SELECT Nu_Ficha, In_Mensal_Trimestral_Anual, No_Tabela, Nu_Pasta, Nu_Max_Colunas, "
                        "Nu_Max_Linhas, Nu_Pri_Col_Captacaocol1, Nu_Ult_Col_Captacaocol1, Nu_Pri_Lin_Util_col1, "
                        "Nu_Ult_Lin_Util_col1, Nu_Pri_Lin_Foco_col1, Nu_Tamanho_Registro, Nu_Pri_Cpo_Tabela, "
                        "Nu_Ult_Cpo_Tabela, Nu_Pri_Cpo_Layout, Nu_Ult_Cpo_Layout, Nu_Qtd_Colunas FROM DIC_FICHAS");
    while (q.executeStep()) {
        // Aggregate initialisation sets only the three strings; the integers keep their zero
        // defaults until the loop below.
        Ficha f{q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString()};
        // The pointers follow the SELECT's columns 3 to 16 in order, so column 3 + i fills
        // inteiros[i]. Reordering either list without the other would fill the wrong fields
        // without any error.
        int* inteiros[] = {&f.pasta, &f.maxColunas, &f.maxLinhas, &f.priCol, &f.ultCol, &f.priUtil, &f.ultUtil,
                           &f.foco, &f.tamanho, &f.priTabela, &f.ultTabela, &f.priLayout, &f.ultLayout, &f.qtdColunas};
        for (int i = 0; i < 14; ++i) *inteiros[i] = q.getColumn(3 + i).getInt();
        r[f.numero] = f;
    }
    return r;
}

// The fields of a form's record, in the order of the layout query.
std::vector<Campo> camposDoRegistro(SQLite::Database& db, const std::string& ficha) {
    // Takes the form's lines of presentation type 0, 1 or 3 whose layout order is not '00'. They
    // are sorted by running line, then by layout order.
    const std::string sql =
        "SELECT DIC_LINHAS.Nu_Linha_Corrida, DIC_LINHAS.Nu_Ordem_Layout, DIC_LINHAS.Nu_Pos_Inicial, "
        "DIC_LINHAS.Nu_Pos_Final, DIC_LINHAS.Nu_Tamanho, DIC_LINHAS.Co_FormatoCol1, DIC_LINHAS.No_Descricao, "
        "DIC_LINHAS.In_Tipo_Apresentacao FROM DIC_FICHAS INNER JOIN DIC_LINHAS ON DIC_FICHAS.Nu_Ficha = "
        "DIC_LINHAS.Nu_Ficha WHERE DIC_FICHAS.Nu_Ficha = ? AND (DIC_LINHAS.In_Tipo_Apresentacao = 0 OR "
        "DIC_LINHAS.In_Tipo_Apresentacao = 1 OR DIC_LINHAS.In_Tipo_Apresentacao = 3) AND DIC_LINHAS.Nu_Ordem_Layout "
        "<> '00' ORDER BY DIC_LINHAS.Nu_Linha_Corrida, DIC_LINHAS.Nu_Ordem_Layout";
    SQLite::Statement q(db, sql);
    q.bind(1, ficha);
    std::vector<Campo> r;
    while (q.executeStep()) {
        // Types 0 and 1 pass the WHERE clause, but every row returned must be 3. A screen line
        // with a layout order is reported here, and also counted globally by the test below.
        EXPECT_EQ(q.getColumn(7).getInt(), 3) << ficha << ": só campos do registro entram no leiaute";
        // The brace order follows Campo's field order, not the SELECT's. Column 0 fills numero,
        // columns 2-5 the positions, width and format, column 1 ordem and column 6 descricao.
        r.push_back({q.getColumn(0).getInt(), q.getColumn(2).getInt(), q.getColumn(3).getInt(),
                     q.getColumn(4).getInt(), q.getColumn(5).getInt(), q.getColumn(1).getString(),
                     q.getColumn(6).getString()});
    }
    return r;
}

// 13 forms. FichasDoDicionario requires DIC_FICHAS to hold exactly this many.
const std::vector<std::string> kFichas = {"01", "02", "03", "04A", "04B", "05", "06",
                                          "07", "08", "09", "10", "80A", "80B"};

// Checks each form's record, field by field: fields are numbered 1..n without gaps, and each
// layout order is the two-digit field number. Each field starts where the previous one ended. For
// example, widths 3, 5, 14 start at 1, 4, 9 and end at 3, 8, 22.
TEST_F(BancoEntregue, CamposDoRegistroNumeradosSemLacunasEContiguos) {
    auto fs_ = fichas(db());
    for (const auto& numero : kFichas) {
        SCOPED_TRACE("ficha " + numero);
        ASSERT_TRUE(fs_.count(numero));
        const Ficha& f = fs_.at(numero);
        auto campos = camposDoRegistro(db(), numero);
        ASSERT_FALSE(campos.empty());
        int pos = 1;
        for (size_t i = 0; i < campos.size(); ++i) {
            const Campo& c = campos[i];
            EXPECT_EQ(c.numero, static_cast<int>(i) + 1);
            EXPECT_EQ(c.ordem, doisDigitos(c.numero));
            EXPECT_EQ(c.posInicial, pos) << "campo " << c.numero;
            EXPECT_EQ(c.posFinal, c.posInicial + c.tamanho - 1) << "campo " << c.numero;
            EXPECT_GT(c.tamanho, 0);
            EXPECT_FALSE(c.descricao.empty()) << "campo " << c.numero;
            pos += c.tamanho;
        }
        // Field widths must sum to the declared record size minus 2. A record declared as 1024
        // must therefore have fields totalling 1022.
        EXPECT_EQ(pos - 1, f.tamanho - 2) << "soma das larguras";
        EXPECT_LE(f.tamanho, 1024);
        // Last field: the integrity code, right after the last value field.
        EXPECT_EQ(campos.back().tamanho, 10);
        EXPECT_EQ(campos.back().formato, 0);
        // The integrity field comes right after the last value field, so its number is ultLayout +
        // 1.
        EXPECT_EQ(campos.back().numero, f.ultLayout + 1);
        // The key: 24 characters in fields 1-5 (forms 01 to 03) or 1-6.
        const int camposChave = (numero == "01" || numero == "02" || numero == "03") ? 5 : 6;
        int larguraChave = 0;
        for (int i = 0; i < camposChave; ++i) larguraChave += campos[i].tamanho;
        EXPECT_EQ(larguraChave, 24);
        if (numero != "01") {
            // Except in form 01, value fields start right after the key. So priLayout is 6 for
            // forms 02 and 03, and 7 for the others.
            EXPECT_EQ(f.priLayout, camposChave + 1);
        }
    }
    // Screen lines are never fields of the record.
    SQLite::Statement tela(db(), "SELECT COUNT(*) FROM DIC_LINHAS WHERE In_Tipo_Apresentacao <> 3 AND Nu_Ordem_Layout <> '00'");
    ASSERT_TRUE(tela.executeStep());
    EXPECT_EQ(tela.getColumn(0).getInt(), 0);
}

TEST_F(BancoEntregue, LarguraDosCamposFixosIgualAosRegistrosDoArquivo) {
    // Collects the widths of fields numbered de to ate, both bounds inclusive, in layout order.
    auto larguras = [&](const std::string& ficha, int de, int ate) {
        std::vector<int> r;
        for (const auto& c : camposDoRegistro(db(), ficha))
            if (c.numero >= de && c.numero <= ate) r.push_back(c.tamanho);
        return r;
    };
    // R01 as the fixed builder writes it.
    EXPECT_EQ(larguras("01", 1, 28), (std::vector<int>{3, 5, 14, 1, 1, 12, 1, 4, 4, 4, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1,
                                                        1, 1, 2, 1, 1, 1, 2, 1}));
    // Form 02: the registration fields of the REC line.
    EXPECT_EQ(larguras("02", 6, 24), (std::vector<int>{150, 4, 7, 2, 40, 6, 50, 50, 2, 4, 8, 4, 8, 4, 8, 6, 2, 8, 115}));
    // Form 03: the representative as in the RECREP line.
    EXPECT_EQ(larguras("03", 6, 13), (std::vector<int>{150, 11, 4, 8, 5, 4, 8, 115}));
}

// Format codes this file treats as value formats. A field with one of them must land on a
// DOUBLE_INT or SINGLE_INT column.
bool formatoDeValor(int codigo) {
    static const std::set<int> v = {10, 11, 12, 13, 15, 16, 17, 32, 34};
    return v.count(codigo) > 0;
}

// Field priLayout + k maps to column priTabela + k. Since fields number from 1, it is element
// priLayout + k - 1 of campos. In 04A, priLayout is 7 and In_IPI is column 3, so field 10 lands on
// column 3 + 3 = 6, which is Linha_01.
TEST_F(BancoEntregue, CamposDeValorApontamColunasDoTipoCerto) {
    auto fs_ = fichas(db());
    for (const auto& numero : kFichas) {
        SCOPED_TRACE("ficha " + numero);
        const Ficha& f = fs_.at(numero);
        auto cols = colunas(db(), f.tabela);
        ASSERT_FALSE(cols.empty()) << f.tabela;
        ASSERT_LE(f.priTabela, f.ultTabela);
        // Guards the positional at() calls below: the column range must lie inside the table.
        ASSERT_LT(f.ultTabela, static_cast<int>(cols.size()));
        if (numero == "01") {
            // R01 is built field by field: the range is the profile of DECLARACAO.
            EXPECT_EQ(cols.at(f.priTabela).nome, "Nu_CNPJ");
            EXPECT_EQ(cols.at(f.ultTabela).nome, "Da_MesInicioConvenioMunicipio");
            continue;
        }
        auto campos = camposDoRegistro(db(), numero);
        // The column range and field range must have the same length, or fields and columns would
        // be out of step.
        ASSERT_EQ(f.ultTabela - f.priTabela, f.ultLayout - f.priLayout) << "faixa de colunas x faixa de campos";
        for (int k = 0; k <= f.ultLayout - f.priLayout; ++k) {
            const Campo& c = campos.at(f.priLayout + k - 1);
            const Coluna& col = cols.at(f.priTabela + k);
            SCOPED_TRACE("campo " + std::to_string(c.numero) + " -> " + col.nome + " " + col.tipo);
            // A format-0 field, such as the integrity code, has no column. Inside the mapped range
            // it would shift every later field.
            EXPECT_NE(c.formato, 0) << "formato 0 não consome coluna";
            EXPECT_FALSE(autoNumerada(db(), f.tabela, col.nome));
            if (formatoDeValor(c.formato)) {
                EXPECT_TRUE(col.tipo == "DOUBLE_INT" || col.tipo == "SINGLE_INT");
            } else if (col.tipo == "YESNO") {
                EXPECT_EQ(c.tamanho, 1);
                EXPECT_TRUE(c.formato == 4 || c.formato == 22);
            } else {
                // Whatever is neither a value nor a truth value must be TEXT(n). The ASSERT stops
                // at any other type.
                auto n = tamanhoTexto(col.tipo);
                ASSERT_TRUE(n.has_value());
                EXPECT_LE(*n, c.tamanho) << "um texto mais longo que o campo estouraria o registro";
            }
        }
    }
    // Field numbers the import checks use, and the columns they must land on.
    struct Esperado { const char* ficha; int campo; const char* coluna; };
    const Esperado esperados[] = {
        {"02", 6, "No_Nome_Empresarial"}, {"02", 7, "Co_Natureza_Juridica"}, {"02", 8, "Co_Atividade_Economica"},
        {"02", 9, "Co_Tipo_Logradouro"}, {"02", 10, "No_Logradouro"}, {"02", 14, "Co_UF_Logradouro"},
        {"02", 15, "Co_Municipio"}, {"02", 16, "Nu_CEP_UF_Logradouro"}, {"02", 17, "Nu_DDD_Logradouro"},
        {"02", 21, "Nu_Caixa_Postal"}, {"02", 22, "Co_UF_Caixa_Postal"}, {"02", 23, "Nu_CEP_Caixa_Postal"},
        {"02", 24, "No_Email"},
        {"03", 6, "No_Representante"}, {"03", 7, "Nu_CPF_Representante"}, {"03", 12, "Nu_Fax_Representante"},
        {"03", 14, "No_Responsavel"}, {"03", 15, "Nu_CPF_Responsavel"}, {"03", 16, "Nu_CRC_Responsavel"},
        {"03", 17, "Co_UF_CRC_Responsavel"}, {"03", 18, "Nu_DDD_Telefone_Responsavel"},
        {"03", 22, "Nu_Fax_Responsavel"}, {"03", 23, "No_Email_Responsavel"},
        {"04A", 7, "In_IPI"}, {"04A", 8, "In_ICMS"}, {"04A", 9, "In_ISS"}, {"04A", 10, "Linha_01"},
        {"04A", 17, "Linha_08"}, {"04A", 31, "Linha_22"},
        {"04B", 7, "In_IPI"}, {"04B", 15, "Linha_06"}, {"04B", 16, "Linha_07"}, {"04B", 18, "Linha_09"},
        {"04B", 19, "Linha_10"}, {"04B", 49, "Linha_40"},
        {"05", 7, "Co_Tipo_Bem"}, {"05", 8, "Co_PAIS"}, {"05", 9, "No_Descricao"}, {"05", 10, "Va_AnoAnterior"},
        {"05", 11, "Va_AnoCalendario"},
        {"06", 7, "Nu_CPF"}, {"06", 8, "No_PF"}, {"06", 9, "Va_Percentual_Total"}, {"06", 10, "Va_Lucro"},
        {"06", 11, "Va_Rendimentos"}, {"06", 12, "Va_IR_Retido_Fonte"},
        {"07", 7, "Linha_01"}, {"07", 15, "Linha_09"}, {"07", 17, "Linha_11"}, {"07", 18, "Linha_12"},
        {"08", 7, "Va_Compensado_Debito"}, {"08", 8, "In_Tipo_Processo"}, {"08", 9, "Nu_Processo"},
        {"09", 7, "Va_Suspenso_Debito"}, {"09", 8, "In_Motivo_Suspensao"}, {"09", 9, "In_Tipo_Suspensao"},
        {"09", 10, "Nu_Processo"}, {"09", 11, "Nu_Vara"}, {"09", 12, "No_Municipio"}, {"09", 13, "Co_UF"},
        {"10", 7, "Linha_01"}, {"10", 30, "Linha_24"},
        {"80A", 7, "Lin08PercCalc"}, {"80A", 10, "Lin17PercCalc"}, {"80B", 7, "Lin07PercCalc"},
        {"80B", 14, "Lin34PercCalc"},
    };
    // Each expected column is found with the same offset arithmetic as above. For example, 09
    // field 13 gives 3 + 13 - 7 = 9, which is Co_UF.
    for (const auto& e : esperados) {
        const Ficha& f = fs_.at(e.ficha);
        auto cols = colunas(db(), f.tabela);
        EXPECT_EQ(cols.at(f.priTabela + e.campo - f.priLayout).nome, e.coluna) << e.ficha << " campo " << e.campo;
    }
    // The format-code exception of form 09 (a truth value) sits at position 5.
    auto campos09 = camposDoRegistro(db(), "09");
    // For form 09, field 9 lands on EXIGIBILIDADE_SUSPENSA index 5, and campos09.at(8) is that
    // field, since field numbers start at 1.
    EXPECT_EQ(fs_.at("09").priTabela + 9 - fs_.at("09").priLayout, 5);
    EXPECT_EQ(campos09.at(8).formato, 4);
}

TEST_F(BancoEntregue, FichasDoDicionarioCoerentesComTabelasETelas) {
    SQLite::Statement p(db(), "SELECT Nu_Pasta, No_Pasta FROM DIC_PASTAS ORDER BY Nu_Pasta");
    std::vector<std::string> pastas;
    std::set<int> codigosPasta;
    while (p.executeStep()) {
        codigosPasta.insert(p.getColumn(0).getInt());
        pastas.push_back(p.getColumn(1).getString());
    }
    // The three folder names, in the order of their codes.
    EXPECT_EQ(pastas, (std::vector<std::string>{"Cadastro", "Simples", "Informações"}));

    auto fs_ = fichas(db());
    EXPECT_EQ(fs_.size(), kFichas.size());
    // Forms drawn as a grid on screen. All other forms must declare zero grid columns.
    const std::set<std::string> grade = {"04A", "04B", "07", "10"};
    for (const auto& [numero, f] : fs_) {
        SCOPED_TRACE("ficha " + numero);
        // Each form's folder must be one listed in DIC_PASTAS.
        EXPECT_TRUE(codigosPasta.count(f.pasta));
        EXPECT_EQ(f.qtdColunas, 1);
        auto cols = nomes(colunas(db(), f.tabela));
        ASSERT_FALSE(cols.empty()) << f.tabela;
        std::set<std::string> conjunto(cols.begin(), cols.end());
        // Only form 07 is annual: every annual form gets a DADOS_SIMPLES row.
        if (numero == "07") {
            EXPECT_EQ(f.periodicidade, "A");
        } else {
            // An empty periodicity is accepted for non-grid forms. Only "M" triggers the monthly
            // column check below.
            EXPECT_TRUE(f.periodicidade == "M" || f.periodicidade.empty()) << f.periodicidade;
        }
        if (f.periodicidade == "M") {
            EXPECT_TRUE(conjunto.count("In_Mes") && conjunto.count("In_Coluna") && conjunto.count("In_Ficha"));
        }
        if (!grade.count(numero)) {
            EXPECT_EQ(f.maxColunas, 0);
            continue;
        }
        // Grid: caption, symbol and the value columns (12 months or one).
        EXPECT_EQ(f.maxColunas, f.periodicidade == "M" ? 14 : 3);
        EXPECT_EQ(f.priCol, 2);
        EXPECT_EQ(f.ultCol, f.periodicidade == "M" ? 13 : 2);
        // Counts the screen lines, types 0 and 1, in running order. Any line with a non-zero item
        // must have its Linha_NN column in the form's table.
        SQLite::Statement l(db(),
                            "SELECT Nu_Linha_Corrida, Nu_Item, In_Captacao_Col1 FROM DIC_LINHAS WHERE Nu_Ficha = ? "
                            "AND In_Tipo_Apresentacao IN (0, 1) ORDER BY Nu_Linha_Corrida");
        l.bind(1, numero);
        int total = 0, priItem = 0, ultItem = 0;
        std::set<int> captadas;
        while (l.executeStep()) {
            ++total;
            int corrida = l.getColumn(0).getInt();
            if (l.getColumn(1).getInt() != 0) {
                // 0 marks "no item line seen yet", so priItem keeps the first running number that
                // has an item.
                if (!priItem) priItem = corrida;
                ultItem = corrida;
                EXPECT_TRUE(conjunto.count("Linha_" + doisDigitos(l.getColumn(1).getInt())))
                    << "item " << l.getColumn(1).getInt();
            }
            if (l.getColumn(2).getInt() == 1) captadas.insert(corrida);
        }
        // maxLinhas is the number of screen lines. priUtil and ultUtil are the first and last
        // lines that carry an item.
        EXPECT_EQ(f.maxLinhas, total);
        EXPECT_EQ(f.priUtil, priItem);
        EXPECT_EQ(f.ultUtil, ultItem);
        ASSERT_FALSE(captadas.empty());
        // A std::set is ordered, so begin() is the lowest running number among the lines captured
        // in column 1.
        EXPECT_EQ(f.foco, *captadas.begin()) << "o foco vai para a primeira linha digitada";
    }
}

// ---------------------------------------------------------------------------
// Code tables
// ---------------------------------------------------------------------------

std::vector<std::vector<std::string>> consulta(SQLite::Database& db, const std::string& sql) {
    // Runs any query and returns every cell as text, row by row, so expected tables can be written
    // as nested string literals.
    SQLite::Statement q(db, sql);
    std::vector<std::vector<std::string>> r;
    while (q.executeStep()) {
        std::vector<std::string> linha;
        for (int i = 0; i < q.getColumnCount(); ++i) linha.push_back(q.getColumn(i).getString());
        r.push_back(linha);
    }
    return r;
}

TEST_F(BancoEntregue, TabelasDeCodigosTemAsLinhasQueOProgramaLe) {
    using L = std::vector<std::vector<std::string>>;
    EXPECT_EQ(consulta(db(), "SELECT Versao, AnoCalendario, AnoExercicio FROM HEADER"),
              (L{{"VELT2008100", "2007", "2008"}}));
    // The situation codes must be 0 to 6 with no gaps, since element i must hold code i. The
    // file-name text may use only upper-case letters, digits and hyphens.
    auto situacoes = consulta(db(), "SELECT In_Situacao, No_Situacao, No_Situacao_ArqGer FROM CB_SITUACAO ORDER BY 1");
    ASSERT_EQ(situacoes.size(), 7u);
    for (size_t i = 0; i < situacoes.size(); ++i) {
        EXPECT_EQ(situacoes[i][0], std::to_string(i));
        const auto& arq = situacoes[i][2];
        EXPECT_FALSE(arq.empty());
        for (char c : arq) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') << arq;
    }
    EXPECT_EQ(situacoes[0][1], "Normal");
    EXPECT_EQ(situacoes[5][1], "Cisão Total");
    EXPECT_EQ(consulta(db(), "SELECT In_Enquadramento, No_Enquadramento FROM CB_ENQUADRAMENTO ORDER BY 1"),
              (L{{"0", ""}, {"1", "Microempresa"}, {"2", "Empresa de Pequeno Porte"}}));
    EXPECT_EQ(consulta(db(), "SELECT In_Criterio_Receita, No_Criterio_Receita FROM CB_CRITERIO_RECEITA ORDER BY 1"),
              (L{{"1", "Caixa"}, {"2", "Competência"}}));
    EXPECT_EQ(consulta(db(), "SELECT In_Tributacao FROM CB_FORMA_TRIBUTACAO"), (L{{"1"}}));
    auto meses = consulta(db(), "SELECT In_Mes, No_Nomes FROM CB_PAMES ORDER BY In_Mes");
    ASSERT_EQ(meses.size(), 13u);
    EXPECT_EQ(meses[0], (std::vector<std::string>{"00", ""}));  // "no month": an empty text in the lists
    EXPECT_EQ(meses[3], (std::vector<std::string>{"03", "Março"}));
    // The month list of a period, as the program asks for it.
    EXPECT_EQ(consulta(db(), "SELECT In_Mes FROM CB_PAMES WHERE (CAST(In_Mes AS INTEGER) <= 6 AND "
                             "CAST(In_Mes AS INTEGER) >= 3) OR In_Mes = '00' ORDER BY In_Mes"),
              (L{{"00"}, {"03"}, {"04"}, {"05"}, {"06"}}));
    // Sorted by In_Ordem, the order used for display, not by the code itself.
    EXPECT_EQ(consulta(db(), "SELECT In_Tipo_Processo, No_Tipo_Processo FROM CB_TIPO_PROCESSO ORDER BY In_Ordem"),
              (L{{"0", "Sem Processo"}, {"1", "Processo Administrativo"}, {"2", "DComp"}}));
    // Seven reasons, ordered by code. The first has empty text, and the last is "Outros".
    auto motivos = consulta(db(), "SELECT In_Motivo_Suspensao, No_Motivo_Suspensao FROM CB_MOTIVO_SUSPENSAO ORDER BY 1");
    ASSERT_EQ(motivos.size(), 7u);
    EXPECT_EQ(motivos[0][1], "");
    EXPECT_EQ(motivos[5][1], "Depósito Administrativo do Montante Integral");
    EXPECT_EQ(motivos[6][1], "Outros");
    EXPECT_EQ(consulta(db(), "SELECT COUNT(*) FROM ATIVIDADE_ECONOMICA WHERE Co_Atividade_Economica = '0000000'"),
              (L{{"1"}}));
    EXPECT_EQ(consulta(db(), "SELECT COUNT(*) FROM CB_UF"), (L{{"27"}}));
    EXPECT_FALSE(consulta(db(), "SELECT * FROM CB_MOEDA").empty());
    EXPECT_FALSE(consulta(db(), "SELECT * FROM CB_TIPO_LOGRADOURO").empty());

    // Legal natures and asset types: every group or class has its '0000' node
    // and every entry belongs to one.
    for (const auto& [tabela, grupo, codigo] :
         {std::tuple{"CB_NATUREZA_JURIDICA", "Id_Grupo_Natureza_Juridica", "Co_Natureza_Juridica"},
          std::tuple{"NATUREZA_JURIDICA", "Id_Grupo_Natureza_Juridica", "Co_Natureza_Juridica"},
          std::tuple{"CB_TIPO_BEM", "Co_Tipo_Classe", "Co_Tipo_Bem"}}) {
        SCOPED_TRACE(tabela);
        // Identifiers cannot be bound as parameters, so the fixed names are concatenated into the
        // SQL.
        std::string t(tabela), g(grupo), c(codigo);
        EXPECT_EQ(consulta(db(), "SELECT COUNT(*) FROM (SELECT " + g + " FROM " + t + " WHERE " + c +
                                     " = '0000' GROUP BY " + g + " HAVING COUNT(*) <> 1)"),
                  (L{{"0"}}));
        EXPECT_EQ(consulta(db(), "SELECT COUNT(*) FROM " + t + " a WHERE NOT EXISTS (SELECT 1 FROM " + t + " b WHERE b." +
                                     g + " = a." + g + " AND b." + c + " = '0000')"),
                  (L{{"0"}}));
        EXPECT_GT(std::stoi(consulta(db(), "SELECT COUNT(*) FROM " + t + " WHERE " + c + " <> '0000'")[0][0]), 0);
    }
    EXPECT_EQ(consulta(db(), "SELECT No_Natureza_Juridica FROM CB_NATUREZA_JURIDICA WHERE Co_Natureza_Juridica = '2062'"),
              (L{{"Sociedade Empresária Limitada"}}));
}

// Each of the four municipalities is either already present with the same name and UF, or can be
// inserted. It works on a writable file, so inserts never touch the fixture.
TEST_F(BancoEntregue, MunicipiosDaCorrecaoDeInicioPresentesOuInseriveis) {
    const std::vector<std::vector<std::string>> corrigidos = {
        {"1178", "FIGUEIRAO", "MS"}, {"1184", "IPIRANGA DO NORTE", "MT"},
        {"1186", "ITANHANGA", "MT"}, {"1188", "AROEIRAS DO ITAIM", "PI"}};
    velt::teste::PastaTemporaria pasta;
    SQLite::Database rw(pasta.arquivo("VELT2008.mdb"), SQLite::OPEN_READWRITE);
    for (const auto& m : corrigidos) {
        SQLite::Statement q(rw, "SELECT Co_Municipio, No_Municipio, Co_UF FROM CB_MUNICIPIO WHERE Co_Municipio = ?");
        q.bind(1, m[0]);
        if (q.executeStep()) {
            EXPECT_EQ(q.getColumn(1).getString(), m[1]);
            EXPECT_EQ(q.getColumn(2).getString(), m[2]);
            continue;
        }
        // Inserted positionally, as the start-up correction does.
        SQLite::Statement ins(rw, "INSERT INTO CB_MUNICIPIO VALUES (?, ?, ?)");
        for (int i = 0; i < 3; ++i) ins.bind(i + 1, m[i]);
        // exec returns the number of rows changed, so exactly one new row is expected.
        EXPECT_EQ(ins.exec(), 1);
        SQLite::Statement volta(rw, "SELECT No_Municipio, Co_UF FROM CB_MUNICIPIO WHERE Co_Municipio = ?");
        volta.bind(1, m[0]);
        ASSERT_TRUE(volta.executeStep());
        EXPECT_EQ(volta.getColumn(0).getString(), m[1]);
        EXPECT_EQ(volta.getColumn(1).getString(), m[2]);
    }
    // Municipalities installed after 2007 are not offered.
    EXPECT_EQ(consulta(db(), "SELECT COUNT(*) FROM CB_MUNICIPIO WHERE Co_Municipio IN ('1180', '1190', '1196')"),
              (std::vector<std::vector<std::string>>{{"0"}}));
}

TEST_F(BancoEntregue, Pais105ExisteMasAListaDePaisesNaoOOferece) {
    using L = std::vector<std::vector<std::string>>;
    EXPECT_EQ(consulta(db(), "SELECT No_PAIS FROM CB_PAIS WHERE Co_PAIS = '105'"), (L{{"BRASIL"}}));
    // The same filter the country list uses. Co_Pais and Co_PAIS name the same column, because
    // SQLite identifiers ignore case.
    auto lista = consulta(db(), "SELECT Co_Pais FROM CB_PAIS WHERE Co_Pais <> '105' ORDER BY No_PAIS");
    EXPECT_GT(lista.size(), 100u);
    for (const auto& l : lista) EXPECT_NE(l[0], "105");
}

// ---------------------------------------------------------------------------
// Rate tables
// ---------------------------------------------------------------------------

Moeda decimal(const char* texto) { return *Moeda::deTextoPonto(texto); }

// Reads an amount column as a Moeda. The type check runs first, so a value stored as REAL is
// reported, not rounded silently.
Moeda lido(const SQLite::Column& c) {
    EXPECT_EQ(c.getType(), SQLITE_INTEGER) << "um montante é uma contagem de décimos de milésimo";
    return velt::MoedaDaColuna(c);
}

// Every rate and bound is compared by its raw count with bruto(), so equality is exact, with no
// floating-point tolerance.
TEST_F(BancoEntregue, PercentuaisEFaixasSaoDecimaisExatos) {
    struct Faixa { int n; const char* inf; const char* sup; const char* me; const char* epp; };
    const Faixa faixas[] = {
        {1, "0", "60000", "3", "5.4"},             {2, "60000.01", "90000", "4", "5.4"},
        {3, "90000.01", "120000", "5", "5.4"},     {4, "120000.01", "240000", "5.4", "5.4"},
        {5, "240000.01", "360000", "5.8", "5.8"},  {6, "360000.01", "480000", "6.2", "6.2"},
        {7, "480000.01", "600000", "6.6", "6.6"},  {8, "600000.01", "720000", "7", "7"},
        {9, "720000.01", "840000", "7.4", "7.4"},  {10, "840000.01", "960000", "7.8", "7.8"},
        {11, "960000.01", "1080000", "8.2", "8.2"}, {12, "1080000.01", "1200000", "8.6", "8.6"},
        {13, "1200000.01", "1320000", "9", "9"},   {14, "1320000.01", "1440000", "9.4", "9.4"},
        {15, "1440000.01", "1560000", "9.8", "9.8"}, {16, "1560000.01", "1680000", "10.2", "10.2"},
        {17, "1680000.01", "1800000", "10.6", "10.6"}, {18, "1800000.01", "1920000", "11", "11"},
        {19, "1920000.01", "2040000", "11.4", "11.4"}, {20, "2040000.01", "2160000", "11.8", "11.8"},
        {21, "2160000.01", "2280000", "12.2", "12.2"}, {22, "2280000.01", "2400000", "12.6", "12.6"},
        {23, "2400000.01", "999999999999.99", "15.12", "15.12"},
    };
    SQLite::Statement q(db(), "SELECT Nu_Meses, Nu_Faixa, Va_LimiteInferior, Va_LimiteSuperior, PE_ME, PE_EPP "
                              "FROM CB_PERCENTUAL_BASICO ORDER BY Nu_Faixa");
    size_t i = 0;
    std::optional<Moeda> superiorAnterior;
    while (q.executeStep()) {
        // The ASSERT stops at an extra row, and the check after the loop catches missing rows.
        // Together they require exactly 23 bands.
        ASSERT_LT(i, std::size(faixas));
        const Faixa& f = faixas[i++];
        SCOPED_TRACE("faixa " + std::to_string(f.n));
        EXPECT_EQ(q.getColumn(0).getInt(), 12);
        EXPECT_EQ(q.getColumn(1).getInt(), f.n);
        EXPECT_EQ(lido(q.getColumn(2)).bruto(), decimal(f.inf).bruto());
        EXPECT_EQ(lido(q.getColumn(3)).bruto(), decimal(f.sup).bruto());
        EXPECT_EQ(lido(q.getColumn(4)).bruto(), decimal(f.me).bruto());
        EXPECT_EQ(lido(q.getColumn(5)).bruto(), decimal(f.epp).bruto());
        // Bands must touch at cent resolution: each lower bound is the previous upper bound plus
        // 0.01, for example 60000 then 60000.01. No amount can fall in a gap or an overlap.
        if (superiorAnterior) {
            EXPECT_EQ(lido(q.getColumn(2)).bruto(), (*superiorAnterior + decimal("0.01")).bruto());
        }
        superiorAnterior = lido(q.getColumn(3));
    }
    EXPECT_EQ(i, std::size(faixas));
    // Above 2 400 000: the last band increased by 20 %.
    EXPECT_EQ((decimal("12.6") * decimal("1.2")).bruto(), decimal("15.12").bruto());

    // The band query, with the amount bound as in the program: each bound
    // belongs to exactly one band.
    struct Caso { const char* receita; int faixa; };
    // These cases probe both sides of several bounds. 60000.00 falls in band 1 because BETWEEN
    // includes its ends, while 60000.01 falls in band 2.
    for (const auto& c : {Caso{"0", 1}, Caso{"60000.00", 1}, Caso{"60000.01", 2}, Caso{"240000.00", 4},
                          Caso{"240000.01", 5}, Caso{"720000.00", 8}, Caso{"2400000.00", 22},
                          Caso{"2400000.01", 23}, Caso{"50000000.00", 23}}) {
        SQLite::Statement r(db(), "SELECT Nu_Faixa FROM CB_PERCENTUAL_BASICO WHERE Nu_Meses = 12 AND ? BETWEEN "
                                  "Va_LimiteInferior AND Va_LimiteSuperior");
        // The amount is bound through velt::Banco::liga, the way the program binds it, so the
        // comparison with the stored bounds behaves as in the program.
        velt::Banco::liga(r, 1, decimal(c.receita));
        ASSERT_TRUE(r.executeStep()) << c.receita;
        EXPECT_EQ(r.getColumn(0).getInt(), c.faixa) << c.receita;
        // A second row would mean the amount sits in two bands.
        EXPECT_FALSE(r.executeStep()) << c.receita;
    }

    SQLite::Statement ipi(db(), "SELECT PE_ME, PE_EPP FROM CB_PERCENTUAL_IPI");
    ASSERT_TRUE(ipi.executeStep());
    EXPECT_EQ(lido(ipi.getColumn(0)).bruto(), decimal("0.5").bruto());
    EXPECT_EQ(lido(ipi.getColumn(1)).bruto(), decimal("0.5").bruto());
    EXPECT_FALSE(ipi.executeStep()) << "só a primeira linha é lida";

    // Expected values for incisos 1 and 2. The six entries follow the SELECT's columns after
    // Nu_Inciso.
    const std::vector<std::vector<const char*>> convenios = {{"1", "1", "2.5", "2.5", "1", "1"},
                                                             {"0.5", "0.5", "2", "0.5", "0.5", "0.5"}};
    SQLite::Statement cv(db(), "SELECT Nu_Inciso, Pe_ICMS_ME, Pe_ISS_ME, Pe_ICMS_EPP, Pe_ISS_EPP, Pe_Limite_ICMS, "
                               "Pe_Limite_ISS FROM CB_PERCENTUAL_CONVENIOS ORDER BY Nu_Inciso");
    for (int inciso = 1; inciso <= 2; ++inciso) {
        ASSERT_TRUE(cv.executeStep());
        EXPECT_EQ(cv.getColumn(0).getInt(), inciso);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(lido(cv.getColumn(k + 1)).bruto(), decimal(convenios[inciso - 1][k]).bruto())
                << "inciso " << inciso << " coluna " << k + 1;
    }
    EXPECT_FALSE(cv.executeStep());
}

// ---------------------------------------------------------------------------
// Reproducible build
// ---------------------------------------------------------------------------

// Schema and every row, with the storage class of each value.
std::string despejo(const fs::path& arquivo) {
    SQLite::Database db(arquivo.string(), SQLite::OPEN_READONLY);
    std::ostringstream out;
    SQLite::Statement m(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
    std::vector<std::string> tabelas;
    while (m.executeStep()) {
        out << m.getColumn(0).getString() << ' ' << m.getColumn(1).getString() << '\n'
            << m.getColumn(2).getString() << '\n';
        // Only tables are dumped row by row; indexes and triggers appear through their SQL text
        // alone.
        if (m.getColumn(0).getString() == "table") tabelas.push_back(m.getColumn(1).getString());
    }
    for (const auto& t : tabelas) {
        out << "-- " << t << '\n';
        // The table name is quoted so names that are keywords, or contain unusual characters,
        // still parse.
        SQLite::Statement q(db, "SELECT * FROM \"" + t + "\" ORDER BY rowid");
        while (q.executeStep()) {
            for (int i = 0; i < q.getColumnCount(); ++i) {
                const auto& c = q.getColumn(i);
                char real[40];
                if (c.isNull()) {
                    out << "NULL";
                } else if (c.isInteger()) {
                    out << "i:" << c.getInt64();
                } else if (c.isFloat()) {
                    // %.17g prints enough significant digits to round-trip any double, so two
                    // reals dump the same only if they are bit-identical.
                    std::snprintf(real, sizeof real, "r:%.17g", c.getDouble());
                    out << real;
                } else {
                    out << "t:" << c.getString();
                }
                out << '|';
            }
            out << '\n';
        }
    }
    return out.str();
}

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string.
std::string lerArquivo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BancoEntregueConstrucao, ConstruirDuasVezesDaOMesmoConteudo) {
    // VELT_CRIABANCO, if set, overrides the tool's path. Otherwise the path is relative to the
    // pristine folder.
    const char* doAmbiente = std::getenv("VELT_CRIABANCO");
    fs::path ferramenta = doAmbiente ? fs::path(doAmbiente)
                                     : velt::teste::pastaPristina() / ".." / ".." / "bin" / "velt2008-criabanco";
    ASSERT_TRUE(fs::exists(ferramenta)) << ferramenta;
    const fs::path fonte = VELT_FONTE_DIR;
    velt::teste::PastaTemporaria a(false), b(false);
    // Builds the database twice from the same inputs into two separate temporary folders.
    for (const auto* pasta : {&a, &b}) {
        // Every path is wrapped in double quotes so spaces survive the shell. The tool's standard
        // output is sent to /dev/null, a POSIX shell redirect.
        std::string cmd = "\"" + ferramenta.string() + "\" --esquema \"" + (fonte / "dados" / "esquema.sql").string() +
                          "\" --tabelas \"" + (fonte / "dados" / "tabelas").string() + "\" --publicos \"" +
                          std::string(VELT_DADOS_PUBLICOS_DIR) + "\" --carga-publica \"" +
                          (fonte / "dados" / "carga_publica.sql").string() + "\" --saida \"" +
                          pasta->caminho().string() + "\" > /dev/null";
        // std::system returns 0 only when the tool exits successfully. The failure message prints
        // the full command.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    const std::string d1 = despejo(a.caminho() / "VELT2008.mdb");
    // A dump over 100000 characters shows that the build actually loaded data, not just an empty
    // schema.
    EXPECT_GT(d1.size(), 100000u);
    // Comparing dumps first gives a readable difference in content. The byte comparisons then also
    // require identical page layout.
    EXPECT_EQ(d1, despejo(b.caminho() / "VELT2008.mdb"));
    EXPECT_TRUE(lerArquivo(a.caminho() / "VELT2008.mdb") == lerArquivo(b.caminho() / "VELT2008.mdb"))
        << "os dois arquivos diferem byte a byte";
    // The companion .mdw file must also be byte-identical across the two builds.
    EXPECT_TRUE(lerArquivo(a.caminho() / "VELT2008.mdw") == lerArquivo(b.caminho() / "VELT2008.mdw"));
}

}  // namespace
