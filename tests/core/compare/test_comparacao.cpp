// Comparing two declarations: an original and its rectifying one, a declaration
// and its own file (.txt or .DEC), and the comparisons that cannot be made.
#include "apoio_testes.hpp"

#include "base/validacao.hpp"
#include "compare/comparacao_declaracoes.hpp"
#include "compare/programa_temporario.hpp"
#include "decfile/contexto_gravacao.hpp"
#include "decfile/geracao_arquivo.hpp"
#include "decfile/lista_fichas_gravacao.hpp"
#include "import/leitura.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

using namespace velt;
using namespace velt::teste;

namespace {

// Lines of the import fixture with every form (Windows-1252, without line ends):
// 0 header, 1 R01, 4-9 R04 (months 1-6), 12-13 R06, 25 T9.
std::vector<std::string> linhasCompletas() {
    std::ifstream f(std::string(VELT_FONTE_DIR) + "/tests/core/import/arquivos/completa.txt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<std::string> linhas;
    std::string l;
    while (std::getline(ss, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    return linhas;
}

void troca(std::string& linha, size_t pos, const std::string& texto) { linha.replace(pos - 1, texto.size(), texto); }

std::string grava(const PastaTemporaria& pasta, const std::string& nome, const std::vector<std::string>& linhas) {
    std::ofstream f(pasta.arquivo(nome), std::ios::binary | std::ios::trunc);
    for (const auto& l : linhas) f << l << "\r\n";
    return pasta.arquivo(nome);
}

// The rectifying declaration of the fixture: the type flag in every record key
// and the receipt of the declaration it rectifies.
std::vector<std::string> retificadora(std::vector<std::string> l) {
    const std::string recibo = NumeroReciboRetificacao("1234567890");
    troca(l[0], 21, "1");
    troca(l[0], 152, recibo.substr(0, 10));
    troca(l[1], 25, recibo);
    for (size_t i = 1; i + 1 < l.size(); ++i) troca(l[i], 24, "1");
    troca(l.back(), 21, "1");
    return l;
}

std::string descreve(const DiferencaItem& i) {
    return i.registro + "|" + i.item + "|" + i.periodo + "|" + i.antes.value_or("(ausente)") + "|" +
           i.depois.value_or("(ausente)");
}

// The typed differences (the program's computed lines left out), as "form|row|item|month|before|after".
std::vector<std::string> digitadas(const ComparacaoDeclaracoes& c) {
    std::vector<std::string> v;
    for (const auto& f : c.fichas)
        for (const auto& i : f.itens)
            if (!i.calculado) v.push_back(f.ficha + "|" + descreve(i));
    return v;
}

// Every difference, for the failure messages.
std::string todas(const ComparacaoDeclaracoes& c) {
    std::string s;
    for (const auto& f : c.fichas)
        for (const auto& i : f.itens) s += f.ficha + "|" + descreve(i) + (i.calculado ? " (calculada)\n" : "\n");
    for (const auto& m : c.simples)
        s += m.nome + " " + (m.antes ? TextoMontante(*m.antes) : "-") + " " + (m.depois ? TextoMontante(*m.depois) : "-") + "\n";
    return s;
}

std::set<int> mesesComSimplesAlterado(const ComparacaoDeclaracoes& c) {
    std::set<int> m;
    for (const auto& s : c.simples)
        if (s.mudou()) m.insert(s.mes);
    return m;
}

class Comparacao : public ::testing::Test {
protected:
    void SetUp() override {
        p = iniciaEm(pasta, ui);
        original = importa(grava(pasta, "original.txt", linhasCompletas()));
    }
    std::int64_t importa(const std::string& arquivo) {
        const auto r = LerDisquete(*p, ui, arquivo);
        EXPECT_TRUE(r.importada) << arquivo;
        return r.chave;
    }
    // The rectifying declaration with two months' revenue and one partner's income changed.
    std::vector<std::string> alterada() {
        auto l = retificadora(linhasCompletas());
        troca(l[5], 28, "00000000099900");    // February, line 01
        troca(l[8], 28, "00000000077700");    // May, line 01
        troca(l[13], 208, "00000000500000");  // second partner, taxable income
        return l;
    }

    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p;
    std::int64_t original = 0;
};

TEST_F(Comparacao, RetificadoraListaAsDuasReceitasOSocioEOSimplesDosMeses) {
    const std::vector<std::string> esperadas = {
        "04A||01.Receita Bruta de Prestação de Serviços no Mês|Fevereiro|2.000,00|999,00",
        "04A||01.Receita Bruta de Prestação de Serviços no Mês|Maio|5.000,00|777,00",
        "06|529.982.247-25|Rendimentos tributáveis|" + std::string("|2.000,00|5.000,00"),
        // the agreement's instalment (form 10, line 09) is a line the person may type
        // over: an import keeps the value the file carries, so it is no difference
    };
    const std::int64_t retificada = importa(grava(pasta, "retificadora.txt", alterada()));
    // in the program's database, and read from the file in a scratch folder: the same differences
    for (const bool doArquivo : {false, true}) {
        SCOPED_TRACE(doArquivo ? "arquivo" : "banco");
        const ComparacaoDeclaracoes c =
            doArquivo ? ComparaComArquivo(*p, original, pasta.arquivo("retificadora.txt"), pastaPristina())
                      : ComparaDeclaracoes(*p, original, *p, retificada);
        EXPECT_FALSE(c.iguais());
        EXPECT_EQ(digitadas(c), esperadas);
        // the six months are listed; the Simples due may change only where the revenue did
        EXPECT_EQ(c.simples.size(), 6u);
        for (const int mes : mesesComSimplesAlterado(c)) EXPECT_TRUE(mes == 2 || mes == 5) << todas(c);
        EXPECT_EQ(c.primeira.tipo, "Original");
        EXPECT_EQ(c.segunda.tipo, "Retificadora");
        EXPECT_EQ(c.segunda.recibo, NumeroReciboRetificacao("1234567890"));
        EXPECT_EQ(c.segunda.arquivo.empty(), !doArquivo);
        EXPECT_EQ(c.itemSimples, "19.Simples Devido no Mês");
        // the month's totals follow the typed revenue, flagged as computed
        bool total = false;
        for (const auto& f : c.fichas)
            for (const auto& i : f.itens)
                if (i.item == "03.Receita Bruta Total no Mês" && i.periodo == "Fevereiro") total = i.calculado;
        EXPECT_TRUE(total);
        // the forms in dictionary order, named by the dictionary
        ASSERT_GE(c.fichas.size(), 2u);
        EXPECT_EQ(c.fichas.front().pasta, "Simples");
        EXPECT_EQ(c.fichas.front().descricao, "Ficha 04A - Demonstração das Receitas e do Simples a Pagar");
    }
}

TEST_F(Comparacao, DeclaracaoIgualAoSeuArquivoTxtEAoDecGravado) {
    const ComparacaoDeclaracoes txt = ComparaComArquivo(*p, original, pasta.arquivo("original.txt"), pastaPristina());
    EXPECT_TRUE(txt.iguais()) << (txt.fichas.empty() ? "" : descreve(txt.fichas.front().itens.front()));
    EXPECT_EQ(txt.quantidade(), 0u);
    ASSERT_EQ(txt.simples.size(), 6u);
    for (const auto& s : txt.simples) EXPECT_FALSE(s.mudou()) << s.nome;

    ContextoGravacao ctx(*p->banco, *p->dicionario, ui);
    ctx.declaracao = original;
    ctx.AnoCalendario = p->AnoCalendario;
    ctx.AnoExercicio = p->AnoExercicio;
    ASSERT_TRUE(CarregaContextoGravacao(ctx));
    ctx.fichas = ListaFichasGravacao(ctx.perfil, *p->dicionario);
    const auto arq = GeraArquivoDeclaracao(ctx, "11222333");
    ASSERT_TRUE(arq.has_value());
    {
        std::ofstream f(pasta.arquivo("11222333.DEC"), std::ios::binary);
        f << arq->bytes;
    }
    const ComparacaoDeclaracoes dec = ComparaComArquivo(*p, original, pasta.arquivo("11222333.DEC"), pastaPristina());
    EXPECT_TRUE(dec.iguais()) << (dec.fichas.empty() ? "" : dec.fichas.front().ficha + " " +
                                                               descreve(dec.fichas.front().itens.front()));
}

TEST_F(Comparacao, SocioDeUmSoLadoListaSeusCamposComOOutroLadoAusente) {
    auto l = linhasCompletas();
    l.erase(l.begin() + 12);  // the first partner
    const ComparacaoDeclaracoes c = ComparaComArquivo(*p, original, grava(pasta, "sem_socio.txt", l), pastaPristina());
    EXPECT_EQ(digitadas(c).size(), 6u) << todas(c);  // CPF, name, percentage and three amounts
    const auto f = std::find_if(c.fichas.begin(), c.fichas.end(), [](const auto& x) { return x.ficha == "06"; });
    ASSERT_NE(f, c.fichas.end()) << todas(c);
    ASSERT_FALSE(f->itens.empty());
    for (const auto& i : f->itens) {
        EXPECT_EQ(i.registro, "111.444.777-35");
        EXPECT_TRUE(i.antes.has_value());
        EXPECT_FALSE(i.depois.has_value());
    }
    EXPECT_EQ(f->itens[0].antes, "111.444.777-35");  // the CPF field itself
}

TEST_F(Comparacao, ComparacoesImpossiveisDizemPorqueENaoTocamOBanco) {
    auto outroCnpj = linhasCompletas();
    const std::string outro = "11444777000161";
    for (size_t i = 1; i + 1 < outroCnpj.size(); ++i) troca(outroCnpj[i], 9, outro);
    troca(outroCnpj[0], 22, outro);
    troca(outroCnpj.back(), 3, outro);
    const std::int64_t daOutra = importa(grava(pasta, "outra.txt", outroCnpj));
    grava(pasta, "lixo.txt", {"NAO E UMA DECLARACAO"});
    const int antes = p->banco->ContaDeclaracoes();

    struct Caso {
        const char* nome;
        std::function<void()> compara;
        int codigo;
        const char* trecho;
    };
    const std::vector<Caso> casos = {
        {"chave inexistente", [&] { ComparaDeclaracoes(*p, original, *p, 999); }, 2, "Declaração 999 não encontrada."},
        {"outro CNPJ", [&] { ComparaDeclaracoes(*p, original, *p, daOutra); }, 2, "empresas diferentes"},
        {"arquivo ausente", [&] { ComparaComArquivo(*p, original, pasta.arquivo("nada.DEC"), pastaPristina()); }, 4,
         "não encontrado"},
        {"arquivo que não é declaração",
         [&] { ComparaComArquivo(*p, original, pasta.arquivo("lixo.txt"), pastaPristina()); }, 4,
         "não pôde ser lido como declaração"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        try {
            caso.compara();
            ADD_FAILURE() << "sem erro";
        } catch (const ErroComparacao& e) {
            EXPECT_EQ(e.codigo(), caso.codigo);
            EXPECT_NE(std::string(e.what()).find(caso.trecho), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(p->banco->ContaDeclaracoes(), antes);
}

}  // namespace
