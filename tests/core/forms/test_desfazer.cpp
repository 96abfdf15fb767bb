// Undo and redo steps of the form windows: a grid cell put back through the
// entry road with every computed line following, a registration field with the
// municipality a new state cleared, list rows included, changed and deleted
// and brought back with their identity.
#include "../calc/apoio_calculo.hpp"
#include "forms/desfazer.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

// Types a text into a cell as the grid does and records its step.
PassoGrade digita(AmbienteCalculo& a, ModeloFicha& m, int item, int coluna, const std::string& texto) {
    const int l = m.linhaDoItem(item);
    const std::string antes = TextoParaEdicao(m, l, coluna);
    EXPECT_TRUE(EntraValor(*a.ctx, m, l, coluna, texto).aceita) << texto;
    auto passo = RegistraPassoGrade(m, l, coluna, antes);
    EXPECT_TRUE(passo.has_value());
    return passo.value_or(PassoGrade{});
}

// Every value cell of the form, line by line (texts as the cells hold them,
// the typed cell compared by value).
std::vector<std::vector<std::string>> valores(const ModeloFicha& m) {
    std::vector<std::vector<std::string>> r;
    for (int l = 0; l < m.quantidadeLinhas(); ++l) {
        r.emplace_back();
        for (int c = kPrimeiraColunaValor; c <= m.ultimaColuna; ++c) r.back().push_back(TextoParaEdicao(m, l, c));
    }
    return r;
}

}  // namespace

TEST(DesfazerGrade, DesfazerAtravesDoRecalculoRestauraCadaLinhaCalculada) {
    AmbienteCalculo a;
    a.declara({{"In_ICMS", "1"}, {"In_ConvenioEstado", "1"}, {"Da_MesInicioConvenioEstado", "01"}});
    ModeloFicha m = a.abre("04A");
    // January and February typed and the cursor moved on, as the window does
    digita(a, m, 1, 2, "100.000,00");
    RecalculaAoMover(*a.ctx, m, 3);
    digita(a, m, 2, 3, "90.000,00");
    RecalculaAoMover(*a.ctx, m, 4);
    const auto antes = valores(m);

    // more revenue in January passes the ME limit in February: bands and rates change in both months
    const PassoGrade passo = digita(a, m, 1, 2, "180.000,00");
    RecalculaAoMover(*a.ctx, m, 3);
    const auto depois = valores(m);
    ASSERT_NE(antes, depois);
    EXPECT_EQ(passo.antes, "100000,00");
    EXPECT_EQ(passo.depois, "180000,00");

    EXPECT_TRUE(AplicaPassoGrade(*a.ctx, m, passo, true).aceita);
    EXPECT_EQ(valores(m), antes);
    EXPECT_TRUE(AplicaPassoGrade(*a.ctx, m, passo, false).aceita);
    EXPECT_EQ(valores(m), depois);
}

TEST(DesfazerGrade, CaixaDoMesDesfeitaRecalculaOsMeses) {
    AmbienteCalculo a;
    a.declara({{"In_ICMS", "1"}, {"In_ConvenioEstado", "1"}, {"Da_MesInicioConvenioEstado", "01"}});
    ModeloFicha m = a.abre("04A");
    digita(a, m, 1, 2, "100.000,00");
    digita(a, m, 1, 3, "200.000,00");
    RecalculaAoMover(*a.ctx, m, 2);
    const auto antes = valores(m);

    const PassoIndicador passo{"04A", 2, IndicadorMes::ICMS, true};
    ASSERT_TRUE(MarcaIndicadorMes(*a.ctx, m, 2, IndicadorMes::ICMS, true));
    RecalculaAoMover(*a.ctx, m, 2);
    const auto depois = valores(m);
    ASSERT_NE(antes, depois);
    EXPECT_EQ(m.meses[1].icms, "1");

    EXPECT_TRUE(AplicaPassoIndicador(*a.ctx, m, passo, true));
    EXPECT_EQ(m.meses[1].icms, "0");
    EXPECT_EQ(valores(m), antes);
    EXPECT_TRUE(AplicaPassoIndicador(*a.ctx, m, passo, false));
    EXPECT_EQ(valores(m), depois);

    // a box the month cannot use any more is not set
    m.caixas = {};
    a.p->DeclaracaoAberta.In_ICMS = "0";
    m.colunaAplicada = 99;
    EXPECT_FALSE(AplicaPassoIndicador(*a.ctx, m, passo, true));
}

TEST(DesfazerGrade, TextoIgualNaoEPassoESinalNaoEPerguntadoDeNovo) {
    AmbienteCalculo a;
    a.declara();
    ModeloFicha m = a.abre("04A");
    const int l1 = m.linhaDoItem(1);
    EXPECT_FALSE(RegistraPassoGrade(m, l1, 2, TextoParaEdicao(m, l1, 2)));

    // a negative value that was confirmed comes back without the question
    m.linhas.aLinhas[static_cast<size_t>(l1)].regraSinal = "2";
    a.ui.roteiro({Resposta::Sim});
    ASSERT_TRUE(EntraValor(*a.ctx, m, l1, 2, "-5,00").aceita);
    const PassoGrade passo = digita(a, m, 1, 2, "7,00");
    a.ui.limpa();
    EXPECT_TRUE(AplicaPassoGrade(*a.ctx, m, passo, true).aceita);
    EXPECT_EQ(TextoParaEdicao(m, l1, 2), "-5,00");
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{});
}

TEST(DesfazerCadastro, UFDesfeitaTrazDeVoltaOMunicipio) {
    AmbienteCalculo a;
    const int64_t k = a.declara();
    const CampoCadastro& uf = *CampoPorColuna("Co_UF_Logradouro");
    const CampoCadastro& municipio = *CampoPorColuna("Co_Municipio");
    ASSERT_TRUE(GravaCampoCadastro(*a.p->banco, a.p->DeclaracaoAberta, k, uf, "SP").aceito);
    ASSERT_TRUE(GravaCampoCadastro(*a.p->banco, a.p->DeclaracaoAberta, k, municipio, "7107").aceito);

    const ResultadoCampo r = GravaCampoCadastro(*a.p->banco, a.p->DeclaracaoAberta, k, uf, "RJ");
    const auto passo = RegistraPassoCadastro(uf, "SP", "7107", r);
    ASSERT_TRUE(passo);
    EXPECT_TRUE(passo->municipioLimpo);

    EXPECT_TRUE(AplicaPassoCadastro(*a.p, a.p->DeclaracaoAberta, k, *passo, true, "Ficha 02").aceito);
    EXPECT_EQ(LeCampoCadastro(*a.p->banco, k, uf), "SP");
    EXPECT_EQ(LeCampoCadastro(*a.p->banco, k, municipio), "7107");
    EXPECT_EQ(a.p->DeclaracaoAberta.Co_UF_Logradouro.aparado(), "SP");
    EXPECT_TRUE(AplicaPassoCadastro(*a.p, a.p->DeclaracaoAberta, k, *passo, false, "Ficha 02").aceito);
    EXPECT_EQ(LeCampoCadastro(*a.p->banco, k, uf), "RJ");
    EXPECT_EQ(LeCampoCadastro(*a.p->banco, k, municipio), "");

    // refused or unchanged values are no step
    EXPECT_FALSE(RegistraPassoCadastro(uf, "RJ", "", GravaCampoCadastro(*a.p->banco, a.p->DeclaracaoAberta, k, uf, "ZZ")));
    EXPECT_FALSE(RegistraPassoCadastro(uf, "RJ", "", GravaCampoCadastro(*a.p->banco, a.p->DeclaracaoAberta, k, uf, "rj")));
}

namespace {

CamposLinha socio(const std::string& cpf, const std::string& nome, const std::string& lucro) {
    return {{"Nu_CPF", cpf}, {"No_PF", nome}, {"Va_Percentual_Total", "50"}, {"Va_Lucro", lucro},
            {"Va_Rendimentos", "0"}, {"Va_IR_Retido_Fonte", "0"}};
}

struct Socios : AmbienteCalculo {
    Socios() {
        declara();
        ctx = ContextoDaDeclaracao(*p, p->DeclaracaoAberta);
        lista = std::make_unique<ListaFicha>(*p->banco, *DefinicaoDaLista("06"), p->DeclaracaoAberta.In_Declaracao);
        lista->carrega();
    }
    CamposLinha linha(int64_t id) { return lista->linhas().at(static_cast<size_t>(lista->indiceDoId(id))).campos; }
    // The window's road: confirm, then record the step with the row as saved.
    PassoLista confirma(const CamposLinha& c, int64_t id) {
        CamposLinha antes = id ? linha(id) : CamposLinha{};
        const auto r = ConfirmaLinha(*lista, ctx, c, id);
        EXPECT_FALSE(r.recusa);
        return {"06", id ? OperacaoLista::Alteracao : OperacaoLista::Inclusao, ids.de(r.id), antes, linha(r.id)};
    }
    PassoLista exclui(int64_t id) {
        PassoLista p{"06", OperacaoLista::Exclusao, ids.de(id), linha(id), {}};
        lista->exclui(id);
        p.linha->existe = false;
        return p;
    }
    std::vector<std::string> nomes() {
        std::vector<std::string> r;
        for (const auto& l : lista->linhas()) r.push_back(l.texto("No_PF") + "/" + l.texto("Va_Lucro"));
        return r;
    }
    ContextoLista ctx;
    std::unique_ptr<ListaFicha> lista;
    IdentidadesLinhas ids;
};

}  // namespace

TEST(DesfazerLista, IncluirAlterarExcluirIdaEVoltaSeguemALinha) {
    Socios s;
    const PassoLista inclusao = s.confirma(socio("12345678909", "ANA", "100"), 0);
    const PassoLista alteracao = s.confirma(socio("12345678909", "ANA MARIA", "200"), inclusao.linha->id);
    const PassoLista exclusao = s.exclui(inclusao.linha->id);
    ASSERT_TRUE(s.nomes().empty());
    const std::vector<const PassoLista*> passos{&inclusao, &alteracao, &exclusao};
    const std::vector<std::vector<std::string>> estados{{}, {"ANA/100"}, {"ANA MARIA/200"}, {}};

    // undone from the last: the deleted row comes back with a new rowid and the change follows it
    for (int i = 2; i >= 0; --i) {
        EXPECT_FALSE(AplicaPassoLista(*s.lista, s.ctx, *passos[static_cast<size_t>(i)], true));
        EXPECT_EQ(s.nomes(), estados[static_cast<size_t>(i)]) << i;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(AplicaPassoLista(*s.lista, s.ctx, *passos[static_cast<size_t>(i)], false));
        EXPECT_EQ(s.nomes(), estados[static_cast<size_t>(i) + 1]) << i;
    }
}

TEST(DesfazerLista, LinhaDeVoltaPassaPelosChecks) {
    Socios s;
    const PassoLista inclusao = s.confirma(socio("12345678909", "ANA", "100"), 0);
    const PassoLista exclusao = s.exclui(inclusao.linha->id);
    // meanwhile another partner took the CPF: the deleted row cannot come back
    s.confirma(socio("12345678909", "OUTRO", "1"), 0);
    const auto r = AplicaPassoLista(*s.lista, s.ctx, exclusao, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->codigo, "001530");
    EXPECT_EQ(s.nomes(), std::vector<std::string>{"OUTRO/1"});
    EXPECT_FALSE(exclusao.linha->existe);
}
