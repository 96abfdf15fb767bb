/*
 * Builds the shared setup for verification tests: a Programa started in a temporary folder, with
 * declaration 1 written row by row and its profile loaded into DeclaracaoAberta. Tests change that
 * data with sql, which reloads the profile. They run VerificaDeclaracao through verifica and read
 * back the items it recorded in ERRO_PENDENCIA with itens or codigos. restaura puts the clean
 * declaration back between cases, and ConfereCasos chains restaura, sql, verifica and tem for each
 * row of a case table.
 */
#include "declaracao_teste.hpp"

#include "construtor_declaracao.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "store/estado_verificacao.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace velt::teste {

// pasta_ and ui_ are declared before p_, so both already exist when iniciaEm receives them.
DeclaracaoTeste::DeclaracaoTeste() {
    p_ = iniciaEm(pasta_, ui_);
    // A throw-away file: no need to wait for the disk after every statement.
    banco().db().exec("PRAGMA synchronous = OFF");
    insereDeclaracao();
}

void DeclaracaoTeste::insereDeclaracao() {
    auto& b = banco();
    // The inserts share one transaction. If one throws before commit, the Transaction destructor
    // rolls back, and no partial declaration is left.
    SQLite::Transaction t(b.db());
    InsereDeclaracao(b, {{"In_Declaracao", "1"},
                         {"Da_AnoCalendario", "0"},
                         {"Va_LimiteConvenio", "0"},
                         {"No_Nome_Empresarial", "EMPRESA MODELO LTDA"},
                         {"Co_Natureza_Juridica", "2062"},
                         {"Co_Atividade_Economica", "4711301"},
                         {"Co_Tipo_Logradouro", "01"},
                         {"No_Logradouro", "RUA DAS FLORES"},
                         {"Nu_Numero", "100"},
                         {"No_Bairro", "CENTRO"},
                         {"Co_UF_Logradouro", "SP"},
                         {"Co_Municipio", "0790"},
                         {"Nu_CEP_UF_Logradouro", "01001000"},
                         {"Nu_DDD_Logradouro", "11"},
                         {"Nu_Telefone", "32223333"},
                         {"No_Email", "contato@empresa.com.br"}});
    b.executa(
        "INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao, No_Representante, Nu_CPF_Representante, "
        "Nu_DDD_Telefone_Representante, Nu_Telefone_Representante, No_Email_Representante, No_Responsavel, "
        "Nu_CPF_Responsavel, Nu_DDD_Telefone_Responsavel, Nu_Telefone_Responsavel, No_Email_Responsavel) VALUES "
        "(1, 'JOSE DA SILVA', '11144477735', '11', '32224444', 'jose@empresa.com.br', 'MARIA SOUZA', '52998224725', "
        "'11', '32225555', 'maria@contabil.com.br')");
    // One form 04A row per month, 1 to 12, with the month bound to the placeholder.
    for (int mes = 1; mes <= 12; ++mes)
        b.executa("INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, In_IPI, In_ICMS, In_ISS, "
                  "In_Ficha) VALUES (1, ?, 1, '0', '0', '0', '04A')",
                  mes);
    b.executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF, Va_Percentual_Total, Va_Lucro, "
              "Va_Rendimentos, Va_IR_Retido_Fonte) VALUES (1, 1, '11144477735', 'JOSE DA SILVA', ?, ?, 0, 0)",
              Moeda::deInteiro(100), Moeda::deInteiro(1000));
    // The profile is read only after commit, so it sees the whole declaration.
    t.commit();
    CarregaPerfil(p_->DeclaracaoAberta, b, 1);
}

void DeclaracaoTeste::sql(const std::vector<std::string>& comandos) {
    // Each statement goes through MontantesEmBruto before it runs. The profile is reloaded once
    // after all of them, so DeclaracaoAberta matches the changed rows.
    for (const auto& c : comandos) banco().executa(MontantesEmBruto(c));
    CarregaPerfil(p_->DeclaracaoAberta, banco(), 1);
}

// Deletes only the rows of key 1 in DECLARACAO and TRANSPORTE, then insereDeclaracao writes the
// clean data again.
void DeclaracaoTeste::restaura() {
    banco().executa("DELETE FROM DECLARACAO WHERE In_Declaracao = 1");
    banco().executa("DELETE FROM TRANSPORTE WHERE In_Declaracao = 1");
    insereDeclaracao();
}

int DeclaracaoTeste::verifica(ChamadorVerificacao* chamador) {
    // With no caller given, a default ChamadorVerificacao stands in; the driver's return value is
    // passed back unchanged.
    ChamadorVerificacao nenhum;
    return VerificaDeclaracao(*p_, p_->DeclaracaoAberta, chamador ? *chamador : nenhum);
}

namespace {
// Reads each result row into an ItemTeste; the code is bound as the query's parameter only when it
// is non-empty. A NULL Co_Coluna leaves coluna empty, while Co_Linha is read in every row.
std::vector<ItemTeste> le(Banco& b, const std::string& sql, const std::string& codigo = {}) {
    auto r = codigo.empty() ? b.consulta(sql) : b.consulta(sql, codigo);
    std::vector<ItemTeste> v;
    for (size_t i = 0; i < r.tamanho(); ++i) {
        ItemTeste it;
        it.codigo = r.texto(i, "Nu_Mensagem");
        it.ficha = r.texto(i, "No_Ficha");
        it.classe = r.texto(i, "In_Mensagem");
        it.texto = r.texto(i, "No_Mensagem");
        it.sequencia = r.texto(i, "CO_SEQUENCIA");
        it.linha = static_cast<int>(inteiroDe(r.campo(i, "Co_Linha")));
        if (!ehNulo(r.campo(i, "Co_Coluna"))) it.coluna = static_cast<int>(inteiroDe(r.campo(i, "Co_Coluna")));
        v.push_back(it);
    }
    return v;
}
}  // namespace

// Uses the same query as the driver, so the order matches the list it shows.
std::vector<ItemTeste> DeclaracaoTeste::itens() { return le(banco(), ConsultaPendencias); }

std::vector<ItemTeste> DeclaracaoTeste::itens(const std::string& codigo) {
    // rowid order is the order in which the items were recorded.
    return le(banco(), "SELECT * FROM ERRO_PENDENCIA WHERE Nu_Mensagem = ? ORDER BY rowid", codigo);
}

std::vector<std::string> DeclaracaoTeste::codigos() {
    std::vector<std::string> c;
    for (const auto& i : le(banco(), "SELECT * FROM ERRO_PENDENCIA ORDER BY rowid")) c.push_back(i.codigo);
    return c;
}

void ConfereCasos(DeclaracaoTeste& d, const std::vector<Caso>& casos) {
    for (const auto& c : casos) {
        // SCOPED_TRACE adds the case name to any failure inside the loop body. restaura before
        // each case keeps one case's changes out of the next.
        SCOPED_TRACE(c.nome);
        d.restaura();
        d.sql(c.sql);
        d.verifica();
        EXPECT_EQ(d.tem(c.codigo), c.esperado) << c.nome << ": " << c.codigo;
    }
}

}  // namespace velt::teste
