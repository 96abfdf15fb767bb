// The declarations view: states kept by the operations, stale marking by the
// data, the cache's recovery, the filters and the CSV export.
#include "apoio_testes.hpp"
#include "construtor_declaracao.hpp"
#include "recibo_teste.hpp"

#include "decfile/arquivo_recibo.hpp"
#include "painel/csv_painel.hpp"
#include "painel/estado_painel.hpp"
#include "painel/lote.hpp"
#include "painel/painel.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// The fixture builds a program over a temporary folder with a scripted UI and connects the panel
// to it. ui and pasta are declared before p, so both exist when the constructor's initializer
// passes them to iniciaEm.
struct Painel : ::testing::Test {
    Painel() : p(iniciaEm(pasta, ui)) { LigaPainel(*p); }

    // A declaration that verifies without errors and can be written.
    std::int64_t completa(const std::string& cnpj, const std::string& nome) {
        // Inserts a declaration with the fields this test relies on to verify without errors. It
        // also adds one representative row and one partner row, each keyed by the returned
        // declaration key.
        const auto d = InsereDeclaracao(
            *p->banco, {{"Nu_CNPJ", cnpj}, {"No_Nome_Empresarial", nome}, {"In_FormaTributacao", "6"},
                        {"In_CriterioReceita", "0"}, {"In_ICMS", "1"}, {"In_ISS", "1"},
                        {"Co_Natureza_Juridica", "2062"}, {"Co_Atividade_Economica", "0000000"},
                        {"Co_Tipo_Logradouro", "01"}, {"No_Logradouro", "RUA DAS FLORES"}, {"Nu_Numero", "100"},
                        {"No_Bairro", "CENTRO"}, {"Co_UF_Logradouro", "SP"}, {"Co_Municipio", "7107"},
                        {"Nu_CEP_UF_Logradouro", "01001000"}, {"Nu_DDD_Logradouro", "0011"},
                        {"Nu_Telefone", "32223333"}, {"No_Email", "contato@exemplo.com.br"}, {"In_Importacao", "0"}});
        InsereLinha(*p->banco, "REPRESENTANTE_RESPONSAVEL",
                    {{"In_Declaracao", std::to_string(d)}, {"No_Representante", "JOSE DA SILVA"},
                     {"Nu_CPF_Representante", "12345678909"}, {"No_Responsavel", "MARIA SOUZA"},
                     {"Nu_CPF_Responsavel", "98765432100"}});
        InsereLinha(*p->banco, "DIRIGENTES_SOCIOS_TITULAR",
                    {{"In_Declaracao", std::to_string(d)}, {"N", "1"}, {"Nu_CPF", "12345678909"},
                     {"No_PF", "JOSE DA SILVA"}, {"Va_Percentual_Total", "100"}, {"Va_Lucro", "0"},
                     {"Va_Rendimentos", "0"}, {"Va_IR_Retido_Fonte", "0"}});
        return d;
    }
    // A declaration whose forms 03 and 06 are missing: verification finds errors.
    std::int64_t incompleta(const std::string& cnpj, const std::string& nome) {
        // Only CNPJ and name are set, so verification reports errors and writing is refused.
        return InsereDeclaracao(*p->banco, {{"Nu_CNPJ", cnpj}, {"No_Nome_Empresarial", nome}});
    }
    // Panel rows are computed as of the date hoje, given as DDMMYYYY text. A missing row records a
    // failure and returns a default row so the test can go on.
    LinhaPainel linha(std::int64_t d, const std::string& hoje = "15052008") {
        for (auto& l : LinhasPainel(*p, hoje))
            if (l.declaracao == d) return l;
        ADD_FAILURE() << "sem linha " << d;
        return {};
    }
    // An empty declaration list runs the operation on every declaration, as the batches without a
    // list below show: one result for one declaration and two for two.
    std::vector<ResultadoLote> lote(OperacaoLote op, std::vector<std::int64_t> ds = {}, fs::path pasta = {}) {
        PedidoLote pedido;
        pedido.operacao = op;
        pedido.declaracoes = std::move(ds);
        pedido.pasta = std::move(pasta);
        return ExecutaLote(*p, ui, pedido);
    }

    InteracaoRoteirizada ui;
    PastaTemporaria pasta;
    std::unique_ptr<Programa> p;
};

TEST_F(Painel, OsEstadosSeguemAsOperacoesEUmaEdicaoDesatualizaAVerificacao) {
    const auto d = completa("11222333000181", "EMPRESA UM LTDA");
    // A new declaration shows the formatted CNPJ, type Original and NaoVerificada, and it counts
    // as having errors until it is verified.
    auto l = linha(d);
    EXPECT_EQ(l.cnpj, "11.222.333/0001-81");
    EXPECT_EQ(l.tipo, "Original");
    EXPECT_EQ(l.verificacao, SituacaoVerificacao::NaoVerificada);
    EXPECT_EQ(TextoVerificacao(l), "Não verificada");
    EXPECT_TRUE(l.comErros());
    EXPECT_FALSE(l.gravada());

    ASSERT_TRUE(AtualizaDeclaracaoPainel(*p, ui, d));
    l = linha(d);
    EXPECT_EQ(l.verificacao, SituacaoVerificacao::Atual);
    EXPECT_FALSE(l.comErros()) << TextoVerificacao(l);

    // any change of the data, by any road, makes the verification stale
    p->banco->executa("UPDATE DECLARACAO SET No_Nome_Empresarial = ? WHERE In_Declaracao = ?",
                      std::string("EMPRESA UM E MEIO LTDA"), d);
    l = linha(d);
    EXPECT_EQ(l.verificacao, SituacaoVerificacao::Desatualizada);
    EXPECT_TRUE(l.comErros());
    // DeclaracoesDesatualizadas lists just the edited key. AtualizaPainel then reverifies it and
    // returns the count, 1.
    EXPECT_EQ(DeclaracoesDesatualizadas(LinhasPainel(*p)), std::vector<std::int64_t>{d});
    EXPECT_EQ(AtualizaPainel(*p, ui), 1);
    EXPECT_EQ(linha(d).verificacao, SituacaoVerificacao::Atual);

    // written, then a receipt beside the file: transmitted on time, no penalty
    auto r = lote(OperacaoLote::Gravar);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0].fim, FimLote::Feita) << r[0].mensagem;
    l = linha(d);
    EXPECT_TRUE(l.gravada());
    EXPECT_EQ(l.arquivo, fs::path(r[0].mensagem));
    EXPECT_FALSE(l.comRecibo());
    const auto recibo = ReciboDaDeclaracao(l.arquivo);
    ASSERT_TRUE(recibo);
    // The panel picks up a receipt from a .REC file written beside the declaration file.
    GravaArquivoRecibo(fs::path(l.arquivo).replace_extension(".REC"), *recibo);
    // Read as of 15/07/2008, the row shows the receipt number, delivery on 2008-05-15 and no
    // penalty.
    l = linha(d, "15072008");
    EXPECT_EQ(l.recibo, recibo->numeroRecibo);
    EXPECT_EQ(l.dataEntrega, "2008-05-15");
    EXPECT_FALSE(l.multa);

    // backup
    const fs::path copias = pasta.caminho() / "copias";
    // A backup into the copias folder records a copy date and a copy path that exists on disk.
    r = lote(OperacaoLote::Copia, {d}, copias);
    ASSERT_EQ(r[0].fim, FimLote::Feita) << r[0].mensagem;
    l = linha(d);
    EXPECT_FALSE(l.dataCopia.empty());
    EXPECT_TRUE(fs::exists(l.arquivoCopia));

    // an edit after the write: the file no longer holds the declaration
    p->banco->executa("UPDATE DECLARACAO SET No_Email = ? WHERE In_Declaracao = ?", std::string("x@y.com.br"), d);
    l = linha(d);
    EXPECT_TRUE(l.gravacaoDesatualizada);
    EXPECT_FALSE(l.gravada());
    // A stale write counts as not written for the NaoGravadas filter.
    EXPECT_TRUE(PassaFiltro(l, FiltroEstado::NaoGravadas, ""));
}

TEST_F(Painel, MultaPelaDataDeHojeAntesDaEntrega) {
    // This is an incomplete declaration with two Simples rows: month 1, column 2 with 30000, and
    // month 2, column 3 with 20000,5.
    const auto d = incompleta("11222333000181", "EMPRESA UM LTDA");
    InsereLinha(*p->banco, "APURACAO_SIMPLES_04A",
                {{"In_Declaracao", std::to_string(d)}, {"In_Mes", "1"}, {"In_Coluna", "2"}, {"Linha_19", "30000"}});
    InsereLinha(*p->banco, "APURACAO_SIMPLES_04A",
                {{"In_Declaracao", std::to_string(d)}, {"In_Mes", "2"}, {"In_Coluna", "3"}, {"Linha_19", "20000,5"}});
    // On 30/05/2008 there is no penalty. On 15/07/2008 there is one, and it is marked as
    // estimated. The test expects only the column-2 amount, 30000, as the Simples due.
    EXPECT_FALSE(linha(d, "30052008").multa);
    const auto l = linha(d, "15072008");
    EXPECT_EQ(l.simplesDevido, Moeda::deInteiro(30000) + *Moeda::deTextoPonto("0"));
    ASSERT_TRUE(l.multa);
    EXPECT_TRUE(l.multaEstimada);
}

TEST_F(Painel, UmCacheDanificadoOuAusenteNuncaMostraEstadoAtual) {
    const auto d = completa("11222333000181", "EMPRESA UM LTDA");
    ASSERT_TRUE(AtualizaDeclaracaoPainel(*p, ui, d));
    ASSERT_EQ(linha(d).verificacao, SituacaoVerificacao::Atual);
    {
        // Overwriting the state file with text that is not a database must make the panel show
        // NaoVerificada.
        std::ofstream f(pasta.caminho() / kArquivoEstadoPainel, std::ios::binary | std::ios::trunc);
        f << "isto não é um banco de dados";
    }
    EXPECT_EQ(linha(d).verificacao, SituacaoVerificacao::NaoVerificada);
    // the next operation rebuilds it
    ASSERT_TRUE(AtualizaDeclaracaoPainel(*p, ui, d));
    EXPECT_EQ(linha(d).verificacao, SituacaoVerificacao::Atual);
    // Discarding the state file has the same effect as damaging it.
    DescartaEstadoPainel(pasta.caminho());
    EXPECT_EQ(linha(d).verificacao, SituacaoVerificacao::NaoVerificada);

    // a file written before the cache was made is found again, not proven current
    const auto r = lote(OperacaoLote::Gravar, {d});
    ASSERT_EQ(r[0].fim, FimLote::Feita) << r[0].mensagem;
    // After the write the state is discarded. The file is still found on disk with its write date,
    // but the write is marked stale and the verification is unknown.
    DescartaEstadoPainel(pasta.caminho());
    const auto l = linha(d);
    EXPECT_EQ(l.arquivo, fs::path(r[0].mensagem));
    EXPECT_FALSE(l.dataGravacao.empty());
    EXPECT_TRUE(l.gravacaoDesatualizada);
    EXPECT_EQ(l.verificacao, SituacaoVerificacao::NaoVerificada);
}

TEST_F(Painel, FiltrosDeEstadoETexto) {
    // A hand-built row with no errors, no file and no receipt is run against each filter, with and
    // without search text.
    LinhaPainel l;
    l.cnpj = "11.222.333/0001-81";
    l.cnpjDigitos = "11222333000181";
    l.nome = "CONFECÇÕES ÁGUA BOA LTDA";
    l.verificacao = SituacaoVerificacao::Atual;
    // Search text ignores case and accents ("confeccoes", "água boa", "AGUA"), and it matches CNPJ
    // digits with or without punctuation. ComErros fails with zero errors, while NaoGravadas and
    // SemRecibo pass for a row with no file and no receipt.
    const struct {
        FiltroEstado estado;
        const char* texto;
        bool passa;
    } casos[] = {
        {FiltroEstado::Todas, "", true},           {FiltroEstado::Todas, "confeccoes", true},
        {FiltroEstado::Todas, "água boa", true},   {FiltroEstado::Todas, "AGUA", true},
        {FiltroEstado::Todas, "222333", true},     {FiltroEstado::Todas, "11.222.333", true},
        {FiltroEstado::Todas, "outra", false},     {FiltroEstado::ComErros, "", false},
        {FiltroEstado::NaoGravadas, "", true},     {FiltroEstado::SemRecibo, "agua", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PassaFiltro(l, c.estado, c.texto), c.passa) << c.texto << " " << static_cast<int>(c.estado);
    // Setting one error flips the ComErros result, and setting a receipt number flips the
    // SemRecibo result.
    l.erros = 1;
    EXPECT_TRUE(PassaFiltro(l, FiltroEstado::ComErros, ""));
    l.recibo = "1234567890";
    EXPECT_FALSE(PassaFiltro(l, FiltroEstado::SemRecibo, ""));
}

TEST_F(Painel, CsvComFormatosBrasileirosEAspas) {
    LinhaPainel l;
    l.cnpj = "11.222.333/0001-81";
    // The name holds a semicolon and quotes, so the field must be quoted with its inner quotes
    // doubled: A; "B" LTDA becomes "A; ""B"" LTDA".
    l.nome = "A; \"B\" LTDA";
    l.tipo = "Original";
    l.simplesDevido = Moeda::deInteiro(1234567) + *Moeda::deTextoPonto("0.5");
    l.verificacao = SituacaoVerificacao::Atual;
    l.erros = 2;
    l.avisos = 1;
    l.dataGravacao = "2008-05-20T10:11:12";
    l.multa = Moeda::deInteiro(200);
    l.multaEstimada = true;
    // Fields are separated by semicolons and rows end in CRLF. The header comes first, and the
    // data row starts after its CRLF.
    const std::string csv = CsvPainel({l});
    const auto fimCabecalho = csv.find("\r\n");
    ASSERT_NE(fimCabecalho, std::string::npos);
    EXPECT_EQ(csv.substr(0, 23), "CNPJ;Nome Empresarial;T");
    const std::string linhaCsv = csv.substr(fimCabecalho + 2);
    EXPECT_EQ(linhaCsv.rfind("11.222.333/0001-81;\"A; \"\"B\"\" LTDA\";Original;", 0), 0u) << linhaCsv;
    // Money uses dot thousands and comma decimals, so 1234567 plus 0.5 gives 1.234.567,50. The
    // verification text, the error and warning counts, and the write date as DD/MM/YYYY follow in
    // that order.
    EXPECT_NE(linhaCsv.find(";1.234.567,50;2 erros, 1 aviso;2;1;20/05/2008;"), std::string::npos) << linhaCsv;
    // An estimated penalty of 200 is written as 200,00 with the "(se entregue hoje)" note.
    EXPECT_NE(linhaCsv.find(";200,00 (se entregue hoje);"), std::string::npos) << linhaCsv;
    EXPECT_EQ(linhaCsv.substr(linhaCsv.size() - 2), "\r\n");
}

TEST_F(Painel, LoteUmResultadoPorDeclaracaoERecusaComAMensagem) {
    const auto boa = completa("11222333000181", "EMPRESA BOA LTDA");
    const auto ruim = incompleta("11444777000161", "EMPRESA INCOMPLETA LTDA");
    auto r = lote(OperacaoLote::Gravar);
    // Without a list both declarations are processed, and results are matched by key rather than
    // by position.
    ASSERT_EQ(r.size(), 2u);
    std::map<std::int64_t, ResultadoLote> por;
    for (const auto& x : r) por[x.declaracao] = x;
    EXPECT_EQ(por[boa].fim, FimLote::Feita) << por[boa].mensagem;
    EXPECT_TRUE(fs::exists(por[boa].mensagem));
    EXPECT_EQ(por[ruim].fim, FimLote::Recusada);
    // The refused result carries its reason as text, and LoteComRecusa becomes true.
    EXPECT_NE(por[ruim].mensagem.find("erros que impedem a gravação"), std::string::npos) << por[ruim].mensagem;
    EXPECT_TRUE(LoteComRecusa(r));
    // the refused one is still not written, and now known to have errors
    EXPECT_FALSE(linha(ruim).gravada());
    // The refused write still ran verification, so the row now shows Atual with a positive error
    // count.
    EXPECT_EQ(linha(ruim).verificacao, SituacaoVerificacao::Atual);
    EXPECT_GT(linha(ruim).erros, 0);
    EXPECT_TRUE(linha(boa).gravada());

    // messages that only inform are the result, not boxes
    EXPECT_TRUE(ui.exibidas().empty()) << ui.textos().front();

    // an unknown key is refused by itself
    r = lote(OperacaoLote::Verificar, {boa, 999});
    EXPECT_EQ(r[0].fim, FimLote::Feita);
    EXPECT_EQ(r[1].fim, FimLote::Recusada);
    EXPECT_EQ(r[1].mensagem, "Declaração 999 não encontrada.");
}

// The person presses Cancel while the first declaration is being worked on.
class CancelaNoPrimeiro : public InteracaoRoteirizada {
public:
    // The first progress report is passed on to the scripted UI and then sets the flag, so
    // cancelado answers true from then on.
    void progresso(const std::string& etapa, int atual, int total) override {
        InteracaoRoteirizada::progresso(etapa, atual, total);
        cancela_ = true;
    }
    bool cancelado() override { return cancela_; }
    bool cancela_ = false;
};

TEST_F(Painel, LoteCanceladoNaoComecaAsSeguintes) {
    const auto a = completa("11222333000181", "EMPRESA A LTDA");
    const auto b = completa("11444777000161", "EMPRESA B LTDA");
    CancelaNoPrimeiro cancela;
    PedidoLote pedido;
    pedido.operacao = OperacaoLote::Verificar;
    pedido.declaracoes = {a, b};
    const auto r = ExecutaLote(*p, cancela, pedido);
    ASSERT_EQ(r.size(), 2u);
    // the first one ends whole, or is undone by its own operation
    EXPECT_TRUE(r[0].fim == FimLote::Feita || r[0].fim == FimLote::Cancelada) << TextoFimLote(r[0].fim);
    EXPECT_EQ(r[1].fim, FimLote::NaoExecutada);
    EXPECT_EQ(linha(b).verificacao, SituacaoVerificacao::NaoVerificada);
    EXPECT_TRUE(LoteComRecusa(r));
}

}  // namespace
