// Restoring copies: the replacement question, the open declaration, lines the
// restore ignores, the version check, and failures that leave the database as it was.
#include "apoio_copia.hpp"

#include "../import/apoio_importacao.hpp"
#include "backup/grava_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/recupera_copia.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// The CNPJ passed to `declaracaoSimples` for the fixture's declaration.
constexpr const char* kCnpj = "11222333000181";

// Each test starts with one declaration, holding a partner whose `Va_Lucro` is -1.5, whose copy is
// in `destino` and which was renamed after the copy.
struct RecuperacaoCopia : ::testing::Test {
    Instalacao i;
    fs::path destino = i.pasta.caminho() / "destino";
    std::int64_t chave = 0;
    std::vector<std::string> retratoCopia;  // the declaration as the copy holds it

    void SetUp() override {
        chave = declaracaoSimples(*i.p, kCnpj);
        // The value is dereferenced straight from `Moeda::deTextoPonto`, so the parse of "-1.5"
        // must succeed.
        i.p->banco->executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF, Va_Lucro) "
                            "VALUES (?, 1, '11144477735', 'SÓCIO UM', ?)",
                            chave, *Moeda::deTextoPonto("-1.5"));
        // Taken before the copy and before the rename, so a restored declaration must equal it.
        retratoCopia = retratoDeclaracao(*i.p, chave);
        ASSERT_EQ(GravaCopias(*i.p, i.ui, {destino, "C:", {}}, {chave}).feitas, 1);
        // The declaration changes after its copy was written.
        i.p->banco->executa("UPDATE DECLARACAO SET No_Nome_Empresarial = 'ALTERADA DEPOIS DA COPIA'");
    }
    // Lists only `destino`, where the fixture wrote its copy.
    std::vector<CopiaListada> lista() { return ListaCopias(*i.p->banco, *i.p->mensagens, destino); }
    ResultadoCopias recupera(const std::vector<CopiaListada>& copias, std::initializer_list<int> respostas = {},
                             const OpcoesRecuperacao& opcoes = {}) {
        // The dialog record is cleared and the answers are queued in order, one per question the
        // restore asks.
        i.ui.limpa();
        i.ui.roteiro(respostas);
        return RecuperaCopias(*i.p, i.ui, copias, opcoes);
    }
    // Keys in ascending order, so tests can count declarations and read the single one.
    std::vector<std::int64_t> chaves() {
        std::vector<std::int64_t> r;
        auto st = i.p->banco->prepara("SELECT In_Declaracao FROM DECLARACAO ORDER BY In_Declaracao");
        while (st.executeStep()) r.push_back(st.getColumn(0).getInt64());
        return r;
    }
    // The copy of `linhas` edited and signed again, as the only copy of the folder.
    std::vector<CopiaListada> copiaEditada(const std::function<void(std::vector<std::string>&)>& edita) {
        auto copias = lista();
        auto linhas = linhasDe(leBytes(copias.at(0).arquivo));
        edita(linhas);
        gravaBytes(copias[0].arquivo, reassina(linhas));
        return lista();
    }
};

TEST_F(RecuperacaoCopia, RespostaAPerguntaDeSubstituicao) {
    struct Caso {
        int resposta;
        bool substituida;
        bool parada;
    };
    // The cases share one fixture, and `Sim` runs last, since it alone changes the database.
    for (const Caso c : {Caso{Resposta::Nao, false, false}, Caso{Resposta::Cancelar, false, true},
                         Caso{Resposta::Sim, true, false}}) {
        SCOPED_TRACE(c.resposta);
        const auto antes = retratoDeclaracao(*i.p, chave);
        const auto copias = lista();
        // The one copy is listed twice. The first answer goes to its replacement question, and
        // `Nao` to a second question if one is asked; after `Cancelar` the second entry is not
        // processed, so `parada` is set.
        const auto r = recupera({copias[0], copias[0]}, {c.resposta, Resposta::Nao});
        EXPECT_EQ(r.parada, c.parada);
        // The first message is the replacement question, and its text shows the current
        // declaration's changed name.
        EXPECT_EQ(i.ui.codigos().at(0), "101330");
        EXPECT_NE(i.ui.textos()[0].find("ALTERADA DEPOIS DA COPIA"), std::string::npos);
        const auto ks = chaves();
        ASSERT_EQ(ks.size(), 1u);
        if (c.substituida) {
            // Replacement makes a new declaration, with a new key, holding the copy's contents.
            EXPECT_NE(ks[0], chave);
            EXPECT_EQ(retratoDeclaracao(*i.p, ks[0]), retratoCopia);
            EXPECT_EQ(i.ui.textos().back(), "Declaração recuperada com sucesso.");
        } else {
            EXPECT_EQ(ks[0], chave);
            EXPECT_EQ(retratoDeclaracao(*i.p, chave), antes);
        }
    }
    // The restored declaration is settled.
    EXPECT_EQ(i.p->banco->ContaDeclaracoes(), 1);
}

TEST_F(RecuperacaoCopia, DeclaracaoAusenteRecuperadaSemPergunta) {
    i.p->banco->ExcluiDeclaracao(chave);
    const auto r = recupera(lista());
    EXPECT_EQ(r.feitas, 1);
    // A single message with an empty code: only the success notice, and no replacement question.
    EXPECT_EQ(i.ui.codigos(), std::vector<std::string>{""});
    ASSERT_EQ(chaves().size(), 1u);
    EXPECT_EQ(retratoDeclaracao(*i.p, chaves()[0]), retratoCopia);
}

TEST_F(RecuperacaoCopia, RecuperarSobreADeclaracaoAbertaAFecha) {
    ASSERT_TRUE(CarregaPerfil(i.p->DeclaracaoAberta, *i.p->banco, chave));
    // `o.mostrada` points at the stored profile, so the restore can see that the declaration it
    // replaces is the one shown.
    GuardaPerfil(*i.p);  // as the command frame does around the dialog
    OpcoesRecuperacao o;
    o.mostrada = &i.p->PerfilGuardado;
    EXPECT_EQ(recupera(lista(), {Resposta::Sim}, o).feitas, 1);
    RestauraPerfil(*i.p);
    // After the profile is restored, no declaration is open, because the one shown was replaced.
    EXPECT_FALSE(i.p->DeclaracaoAberta.aberta());
}

TEST_F(RecuperacaoCopia, LinhasDeTabelasAcimaDe11SaoIgnoradas) {
    const auto copias = copiaEditada([](std::vector<std::string>& l) {
        // A line starting "12" after the second line and one starting "45" before the last; the
        // restore must skip both and yield exactly the copied declaration.
        l.insert(l.begin() + 2, "12" + std::string(30, '9'));
        l.insert(l.end() - 1, "45QUALQUER COISA");
    });
    ASSERT_EQ(copias.size(), 1u);
    EXPECT_EQ(recupera(copias, {Resposta::Sim}).feitas, 1);
    ASSERT_EQ(chaves().size(), 1u);
    EXPECT_EQ(retratoDeclaracao(*i.p, chaves()[0]), retratoCopia);
}

TEST_F(RecuperacaoCopia, OutraVersaoDaBaseRecusada) {
    // Eleven characters of the first line, from position 18, are replaced and the copy is signed
    // again; the listing keeps it.
    const auto copias = copiaEditada([](std::vector<std::string>& l) { l[0].replace(18, 11, "VELT2007100"); });
    ASSERT_EQ(copias.size(), 1u);
    const auto antes = retratoBanco(*i.p);
    EXPECT_EQ(recupera(copias).feitas, 0);
    EXPECT_EQ(i.ui.textos(), std::vector<std::string>{"A versão da base de dados gravada\né diferente da versão "
                                                      "atual.\n\nRecuperação da declaração atual cancelada!"});
    // Refused with the version message alone, and the whole database unchanged.
    EXPECT_EQ(retratoBanco(*i.p), antes);
}

TEST_F(RecuperacaoCopia, FalhaNaLeituraDeixaOBancoComoEstava) {
    struct Caso {
        const char* nome;
        std::function<void(std::vector<std::string>&)> edita;
    };
    // Each edit leaves the copy signed but unreadable when restored.
    const Caso casos[] = {
        {"número inválido numa linha de sócio",
         [](std::vector<std::string>& l) {
             for (auto& x : l)
                 if (x.starts_with("06")) x[x.size() - 3] = 'X';
         }},
        {"linha curta", [](std::vector<std::string>& l) { l[2].resize(20); }},
        {"sem a linha da declaração", [](std::vector<std::string>& l) { l.erase(l.begin() + 1); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto copias = copiaEditada(c.edita);
        if (copias.empty()) continue;  // a copy without its DECLARACAO line is not even listed
        const auto antes = retratoBanco(*i.p);
        // `Sim` goes to the replacement question and `Nao` to the offer to continue, so the
        // restore stops with nothing done.
        const auto r = recupera({copias[0], copias[0]}, {Resposta::Sim, Resposta::Nao});
        EXPECT_EQ(r.feitas, 0);
        EXPECT_TRUE(r.parada);
        ASSERT_EQ(i.ui.exibidas().size(), 2u);
        EXPECT_NE(i.ui.textos()[1].find("Deseja continuar com a recuperação da cópia de segurança?"),
                  std::string::npos);
        EXPECT_EQ(retratoBanco(*i.p), antes);
        // `copiaEditada` edits the copy in place, so a fresh copy is written for the next case.
        fs::remove_all(destino);
        ASSERT_EQ(GravaCopias(*i.p, i.ui, {destino, "C:", {}}, {chave}).feitas, 1);
    }
}

TEST_F(RecuperacaoCopia, CopiaAlteradaDepoisDeListadaRecusada) {
    const auto copias = lista();
    std::string bytes = leBytes(copias[0].arquivo);
    // One digit of the partner's CPF changes after listing, without signing again.
    bytes[bytes.find("11144477735")] = '9';
    gravaBytes(copias[0].arquivo, bytes);
    EXPECT_EQ(recupera(copias).feitas, 0);
    // One message only, with code "101110", and nothing is restored.
    EXPECT_EQ(i.ui.codigos(), std::vector<std::string>{"101110"});
}

}  // namespace

namespace {

// A copy written (and signed) over contents no declaration can have is refused
// with its reason, and the database stays as it was.
TEST(RecuperacaoConteudo, ConteudoImpossivelRecusado) {
    // `muda` alters the declaration before its copy; `edita`, when set, alters the copy's lines,
    // which are then signed again.
    struct Caso {
        const char* nome;
        std::function<void(Banco&, std::int64_t)> muda;              // the declaration before its copy
        std::function<void(std::vector<std::string>&)> edita = {};  // the copy's lines, signed again
        const char* motivo;
    };
    const Caso casos[] = {
        {"CNPJ de 14 zeros",
         [](Banco& b, std::int64_t) { b.executa("UPDATE DECLARACAO SET Nu_CNPJ = '00000000000000'"); }, {},
         "CNPJ inválido"},
        {"mês 13",
         [](Banco& b, std::int64_t k) {
             // The rows of month 1 of both tables are moved to month 13.
             for (const char* t : {"APURACAO_SIMPLES_04A", "APURACAO_SIMPLES_04B"})
                 b.executa(std::string("UPDATE ") + t + " SET In_Mes = 13 WHERE In_Declaracao = ? AND In_Mes = 1", k);
         },
         {}, "mês inválido"},
        {"mil sócios",
         [](Banco& b, std::int64_t k) {
             // A thousand partner rows, all valid on their own.
             for (int n = 1; n <= 1000; ++n)
                 b.executa("INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF, Va_Lucro) "
                           "VALUES (?, ?, '11144477735', 'SÓCIO', 0)",
                           k, n);
         },
         {}, "linhas em DIRIGENTES_SOCIOS_TITULAR"},
        {"linha mensal repetida", [](Banco&, std::int64_t) {},
         [](std::vector<std::string>& l) {
             // The first line starting "03" or "04" is inserted again right before itself;
             // `return` keeps it to a single duplicate.
             for (size_t n = 0; n < l.size(); ++n)
                 if (l[n].starts_with("03") || l[n].starts_with("04")) {
                     l.insert(l.begin() + static_cast<std::ptrdiff_t>(n), l[n]);
                     return;
                 }
         },
         "linhas repetidas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own installation, so one case's change does not reach the next.
        Instalacao i;
        const std::int64_t chave = declaracaoCompleta(*i.p, i.ui);
        c.muda(*i.p->banco, chave);
        const fs::path destino = i.pasta.caminho() / "destino";
        ASSERT_EQ(GravaCopias(*i.p, i.ui, {destino, "C:", {}}, {chave}).feitas, 1);
        auto copias = ListaCopias(*i.p->banco, *i.p->mensagens, destino);
        ASSERT_EQ(copias.size(), 1u);
        if (c.edita) {
            auto linhas = linhasDe(leBytes(copias[0].arquivo));
            c.edita(linhas);
            gravaBytes(copias[0].arquivo, reassina(linhas));
            copias = ListaCopias(*i.p->banco, *i.p->mensagens, destino);
            ASSERT_EQ(copias.size(), 1u);
        }
        const auto antes = retratoBanco(*i.p);
        i.ui.limpa();
        // `Sim` answers the replacement question, so the refusal comes from reading the contents.
        i.ui.roteiro({Resposta::Sim});
        EXPECT_EQ(RecuperaCopias(*i.p, i.ui, copias).feitas, 0);
        ASSERT_FALSE(i.ui.textos().empty());
        // The last message must state that the contents are invalid and name the case's reason.
        EXPECT_NE(i.ui.textos().back().find("tem conteúdo inválido"), std::string::npos) << i.ui.textos().back();
        EXPECT_NE(i.ui.textos().back().find(c.motivo), std::string::npos) << i.ui.textos().back();
        EXPECT_EQ(retratoBanco(*i.p), antes);
    }
}

}  // namespace
