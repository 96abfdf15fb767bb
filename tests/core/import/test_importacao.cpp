// Whole import runs over small files: the complete fixture and edits of it.
#include "apoio_importacao.hpp"

#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace velt;
using namespace velt::teste;

namespace {

// Each test gets a fresh temporary folder and program. p is initialised after pasta and ui because
// members are built in declaration order.
struct Ambiente {
    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p = iniciaEm(pasta, ui);

    // Clears earlier message boxes before importing, so codigos() afterwards holds only this
    // import's messages.
    ResultadoImportacao importa(const std::string& bytes, const std::string& nome = "TRELMORA2008.TXT") {
        gravaArquivo(pasta.arquivo(nome), bytes);
        ui.limpa();
        return LerDisquete(*p, ui, pasta.arquivo(nome));
    }
    ResultadoImportacao importa(const std::vector<std::string>& linhas) { return importa(juntaLinhas(linhas)); }
    // Reads the first column of the first row; at() throws if the query returns no row.
    int64_t conta(const std::string& sql) { return inteiroDe(p->banco->consulta(sql).linhas.at(0).at(0)); }
};

using Edicao = std::function<void(std::vector<std::string>&)>;

// One whole-file case: an edit of the fixture lines, whether the declaration ends up imported, and
// the exact error rows and message codes expected.
struct Caso {
    const char* nome;
    Edicao edita;
    bool importada;
    std::vector<std::string> erros;      // rows of ERRO_PENDENCIA, in order
    std::vector<std::string> mensagens;  // boxes shown
};

// Edits index lines as linhasCompletas lists them (0 header, 1 R01, 4-9 the six R04 months, 10-11
// R05, and so on). Error rows read record|label|field|code, where the record is the 1-based line
// of the edited file; for example, a header inserted at index 5 reports record 6.
const Caso kCasos[] = {
    {"completa", [](auto&) {}, true, {}, {"900005"}},
    {"header que não começa por TRELMORA2008", [](auto& l) { troca(l[0], 1, "X"); }, false, {}, {"900370"}},
    {"segundo registro não é R01", [](auto& l) { std::swap(l[1], l[2]); }, false, {}, {"900390", "900006"}},
    {"segundo header", [](auto& l) { l.insert(l.begin() + 5, l[0]); }, true, {"6|VL2008ET|1|900360"}, {"900008"}},
    {"segundo R01", [](auto& l) { l.insert(l.begin() + 3, l[1]); }, true, {"4|R01|1|900360"}, {"900008"}},
    {"R01 com várias indicações inválidas",
     [](auto& l) {
         troca(l[1], 58, "2");  // assets abroad: field number 15
         troca(l[1], 59, "x");  // Refis: 16
     },
     false, {"2|R01|15|900240", "2|R01|16|900240"}, {"900006"}},
    {"declaração normal até 31/12 sem exclusão", [](auto& l) { troca(l[1], 46, "3112"); }, false,
     {"2|R01|10|900080"}, {"900006"}},
    {"situação normal: 29/02 testado no ano-calendário",
     [](auto& l) {
         troca(l[1], 46, "2902");
         troca(l[1], 53, "10101");  // excluded from 01/01
         // Erasing from index 2 to just before the trailer leaves only header, R01 and trailer.
         l.erase(l.begin() + 2, l.end() - 1);
     },
     false, {"2|R01|10|900180"}, {"900006"}},
    {"situação especial: 29/02 testado no exercício",
     [](auto& l) {
         troca(l[1], 23, "1");
         troca(l[1], 37, "12902");  // event 1 on 29/02
         troca(l[1], 46, "2902");
         l.erase(l.begin() + 2, l.end() - 1);
     },
     true, {}, {"900005"}},
    {"chave com a situação do outro tipo", [](auto& l) { troca(l[5], 23, "1"); }, true, {"6|R04|5|900200"},
     {"900008"}},
    {"mês fora do período", [](auto& l) { troca(l[9], 4, "07"); }, true, {"10|R04|2|900095"}, {"900008"}},
    {"mês inválido e sequência em registro mensal", [](auto& l) { troca(l[9], 4, "13001"); }, true,
     {"10|R04|2|900070", "10|R04|3|900235"}, {"900008"}},
    {"país 105", [](auto& l) { troca(l[10], 29, "105"); }, true, {"11|R05|8|900120"}, {"900008"}},
    {"linhas vazias contam na numeração",
     [](auto& l) {
         troca(l[10], 29, "105");
         // The two empty lines move the R05 at index 10 to index 12, so its error reports record
         // 13.
         l.insert(l.begin() + 4, "");
         l.insert(l.begin() + 4, "");
     },
     true, {"13|R05|8|900120"}, {"900008"}},
    {"CPF de sócio repetido", [](auto& l) { troca(l[13], 25, "11144477735"); }, true, {"14|R06|7|900055"},
     {"900008"}},
    {"chave repetida", [](auto& l) { l.insert(l.begin() + 12, l[10]); }, true, {"13|R05|0|900360"}, {"900008"}},
    {"vários campos inválidos no registro",
     [](auto& l) {
         troca(l[10], 25, "9999");          // asset type not in the table
         troca(l[10], 132, "00000000ABC00");  // amount with letters
     },
     true, {"11|R05|7|900240", "11|R05|10|900240"}, {"900008"}},
    {"tipo de registro desconhecido", [](auto& l) { l.insert(l.begin() + 14, "X99 lixo"); }, true,
     {"15|X99|1|900410"}, {"900008"}},
    {"ficha fora do perfil",
     [](auto& l) { troca(l[1], 58, "0"); },
     true, {"11|R05|1|900380", "12|R05|1|900380", "15|R07|15|900235"}, {"900008"}},
    {"tamanho errado", [](auto& l) { l[14].pop_back(); }, true, {"15|R07|0|900350"}, {"900008"}},
    {"caractere não aceito", [](auto& l) { troca(l[2], 25, "50%"); }, true, {"3|R02|1|900375"}, {"900008"}},
    {"CNPJ diferente do R01", [](auto& l) { troca(l[12], 9, "11444777000161"); }, true, {"13|R06|4|900250"},
     {"900008"}},
    {"suspensão por depósito administrativo",
     [](auto& l) { troca(l[16], 39, "5"); },
     true, {"17|R09|9|900310", "17|R09|10|900230", "17|R09|11|900320", "17|R09|12|900320", "17|R09|13|900320"},
     {"900008"}},
    {"UF do CRC sem número", [](auto& l) { troca(l[3], 491, "               "); }, true, {"4|R03|16|900003"},
     {"900008"}},
    {"indicador de IPI sem IPI no perfil", [](auto& l) { troca(l[1], 62, "0"); troca(l[4], 25, "1"); }, true,
     {"5|R04|7|900150", "6|R04|7|900150", "7|R04|7|900150", "8|R04|7|900150", "9|R04|7|900150",
      "10|R04|7|900150"},
     {"900008"}},
    {"sem trailer", [](auto& l) { l.pop_back(); }, true, {}, {"900005"}},
    {"R01 de tamanho errado", [](auto& l) { l[1] += "X"; }, false, {"2|R01|0|900350"}, {"900006"}},
};

class CasosImportacao : public ::testing::TestWithParam<Caso> {};

// The database is captured before the run, so a refused import can be shown to leave every table
// except ERRO_PENDENCIA unchanged.
TEST_P(CasosImportacao, ResultadoLinhasDeErroEMensagens) {
    const Caso& c = GetParam();
    Ambiente a;
    const std::string antes = retratoBanco(*a.p);
    auto linhas = linhasCompletas();
    c.edita(linhas);
    const auto r = a.importa(linhas);
    EXPECT_EQ(r.importada, c.importada);
    EXPECT_EQ(linhasErro(*a.p), c.erros);
    std::string textos;
    // The message texts are joined only to explain a mismatch of codes.
    for (const auto& t : a.ui.textos()) textos += t + "\n";
    EXPECT_EQ(a.ui.codigos(), c.mensagens) << textos;
    if (!c.importada) {
        EXPECT_EQ(retratoBanco(*a.p), antes);
    }
    // Whatever the outcome, no declaration may remain marked in operation or excluded after the
    // run.
    EXPECT_EQ(a.conta("SELECT COUNT(*) FROM DECLARACAO WHERE In_Operacao <> 0 OR In_Decla_Excluida <> 0"), 0);
}

// Each test name is the case index plus the description, with every non-alphanumeric byte turned
// into "_" and cut to 40 characters. An accented letter therefore becomes two underscores, and the
// index keeps names unique.
INSTANTIATE_TEST_SUITE_P(Importacao, CasosImportacao, ::testing::ValuesIn(kCasos), [](const auto& info) {
    std::string n;
    for (const char* s = info.param.nome; *s; ++s) n += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
    return std::to_string(info.index) + "_" + n.substr(0, 40);
});

// After the unedited fixture, checks stored fields and counts in each form table.
TEST(Importacao, CompletaGravaCadaFicha) {
    Ambiente a;
    const auto r = a.importa(linhasCompletas());
    ASSERT_TRUE(r.importada);
    Banco& b = *a.p->banco;
    auto d = b.consulta("SELECT * FROM DECLARACAO WHERE In_Declaracao = ?", r.chave);
    EXPECT_EQ(d.texto(0, "In_Importacao"), "1");
    EXPECT_EQ(d.texto(0, "In_FormaTributacao"), "1");
    // One flag per month of the year: the six-month period gives six 1s followed by six 0s.
    EXPECT_EQ(d.texto(0, "In_MesesPeriodo"), "111111000000");
    EXPECT_EQ(d.texto(0, "Nu_MesesPeriodo"), "6");
    EXPECT_EQ(d.texto(0, "Da_Evento"), "00000000");
    EXPECT_EQ(realDe(d.campo(0, "Va_LimiteME")), 12 * 20000.0);
    EXPECT_EQ(d.texto(0, "No_Nome_Empresarial"), "EMPRESA DE TESTE IMPORTAÇÃO LTDA");
    EXPECT_EQ(d.texto(0, "Co_Municipio"), "0790");
    EXPECT_EQ(b.consulta("SELECT Nu_CPF_Responsavel FROM REPRESENTANTE_RESPONSAVEL").texto(0, "Nu_CPF_Responsavel"),
              "11144477735");
    auto m3 = b.consulta("SELECT * FROM APURACAO_SIMPLES_04A WHERE In_Mes = 3");
    EXPECT_EQ(realDe(m3.campo(0, "Linha_01")), 3000.0);
    EXPECT_EQ(m3.texto(0, "In_ICMS"), "1");
    EXPECT_EQ(a.conta("SELECT COUNT(*) FROM APURACAO_SIMPLES_04A"), 6);
    auto bens = b.consulta("SELECT * FROM PJ_BENS_EXTERIOR ORDER BY Nu_Ordem");
    ASSERT_EQ(bens.tamanho(), 2u);
    EXPECT_EQ(bens.texto(1, "No_PAIS"), "ALBANIA, REPUBLICA DA");
    EXPECT_EQ(bens.texto(0, "No_Tipo_Bem"), "APARTAMENTO");
    EXPECT_EQ(realDe(bens.campo(1, "Va_AnoCalendario")), 25000.50);
    EXPECT_EQ(b.consulta("SELECT N FROM DIRIGENTES_SOCIOS_TITULAR ORDER BY N").texto(1, "N"), "2");
    auto dados = b.consulta("SELECT * FROM DADOS_SIMPLES");
    EXPECT_EQ(dados.texto(0, "Linha_11"), "3");  // the count as typed, without the zero fill
    auto susp = b.consulta("SELECT * FROM EXIGIBILIDADE_SUSPENSA");
    EXPECT_EQ(susp.texto(0, "IN_MES"), "03");
    EXPECT_EQ(inteiroDe(susp.campo(0, "In_Tipo_Suspensao")), 0);
    EXPECT_EQ(a.conta("SELECT COUNT(*) FROM PJ_INFORMACOES_REFIS WHERE Linha_01 > 0"), 6);
    EXPECT_EQ(a.conta("SELECT COUNT(*) FROM Chaves_TXT"), 21);
}

TEST(Importacao, ProcessoDe17DigitosComecandoPor00FicaCom15) {
    Ambiente a;
    auto l = linhasCompletas();
    troca(l[15], 40, "00107680012342082");
    ASSERT_TRUE(a.importa(l).importada);
    EXPECT_EQ(a.p->banco->consulta("SELECT Nu_Processo FROM COMPENSACOES").texto(0, "Nu_Processo"),
              "107680012342082");
}

TEST(Importacao, SubstituicaoPerguntadaEAceitaOuRecusada) {
    Ambiente a;
    const auto primeira = a.importa(linhasCompletas());
    ASSERT_TRUE(primeira.importada);
    const std::string depoisDaPrimeira = retratoBanco(*a.p);

    // roteiro queues the answer that the next question receives.
    a.ui.roteiro({Resposta::Nao});
    const auto recusada = a.importa(linhasCompletas());
    EXPECT_FALSE(recusada.importada);
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{"900010"});
    EXPECT_NE(a.ui.textos().at(0).find("CNPJ: 11.222.333/0001-81"), std::string::npos);
    EXPECT_EQ(retratoBanco(*a.p), depoisDaPrimeira);

    a.ui.roteiro({Resposta::Sim});
    // Accepted, the old declaration is replaced rather than added to: one DECLARACAO row and two
    // assets remain, under the new key, and substituida reports the old one.
    const auto aceita = a.importa(linhasCompletas());
    ASSERT_TRUE(aceita.importada);
    EXPECT_EQ(aceita.substituida, primeira.chave);
    EXPECT_EQ(a.conta("SELECT COUNT(*) FROM DECLARACAO"), 1);
    EXPECT_EQ(a.conta("SELECT COUNT(*) FROM PJ_BENS_EXTERIOR"), 2);
    EXPECT_EQ(a.conta("SELECT In_Declaracao FROM DECLARACAO"), aceita.chave);
}

TEST(Importacao, ListaParaEm999LinhasSemErro) {
    Ambiente a;
    auto l = linhasCompletas();
    std::vector<std::string> bens;
    // 001 to 999, the fifth rejected; its key comes again as the 1000th record
    // and is stored; the 1001st repeats a key but is skipped without a row.
    for (int i = 1; i <= 1001; ++i) {
        std::string r = l[10];
        // seq runs 1..999, then 5 for the 1000th record and 1 for the 1001st. snprintf writes the
        // three digits plus the terminator into num[4].
        const int seq = i <= 999 ? i : i == 1000 ? 5 : 1;
        char num[4];
        std::snprintf(num, sizeof num, "%03d", seq);
        troca(r, 6, num);
        bens.push_back(r);
    }
    // The fifth record gets country 105 and is rejected, which is why its key is still free for
    // the 1000th.
    troca(bens[4], 29, "105");
    // The fixture's two R05 lines give way to the 1001 generated ones, so the fifth lands at index
    // 14, which is record 15 in the error row.
    l.erase(l.begin() + 10, l.begin() + 12);
    l.insert(l.begin() + 10, bens.begin(), bens.end());
    ASSERT_TRUE(a.importa(l).importada);
    EXPECT_EQ(a.conta("SELECT COUNT(*) FROM PJ_BENS_EXTERIOR"), 999);
    EXPECT_EQ(linhasErro(*a.p), std::vector<std::string>{"15|R05|8|900120"});
}

// Files that must end with their message and leave the database as it was.
TEST(Importacao, ArquivosDanificadosNaoMudamOBanco) {
    const std::string completo = juntaLinhas(linhasCompletas());
    std::string binario;
    // A fixed byte pattern, (i * 7919) mod 256, so the damaged input is the same on every run.
    for (unsigned i = 0; i < 300000; ++i) binario += static_cast<char>((i * 7919u) % 256u);
    struct Danificado {
        const char* nome;
        std::string bytes;
        std::vector<std::string> mensagens;
    };
    // Offset 376 is where R01 starts in the fixture, header included with its CRLF, so substr(0,
    // 376) is the header alone.
    const Danificado casos[] = {
        {"vazio", "", {"900370"}},
        {"binário", binario, {"900370"}},
        {"só o nome", "TRELMORA2008", {"900355"}},
        {"binário depois do nome", "TRELMORA2008" + binario, {"900355"}},
        {"cortado no header", completo.substr(0, 200), {"900355"}},
        {"cortado no R01", completo.substr(0, 376 + 40), {"900006"}},
        {"header de 5000 caracteres", "TRELMORA2008" + std::string(4988, ' ') + "\r\n" + completo.substr(376),
         {"900355"}},
        {"R01 de 3000 caracteres", completo.substr(0, 376) + "R01" + std::string(3000, '1') + "\r\n", {"900006"}},
        {"só header", completo.substr(0, 376), {"900390", "900006"}},
        {"R01 binário", completo.substr(0, 376) + "R01" + binario.substr(0, 79) + "\r\n", {"900375", "900006"}},
    };
    // Each case gets its own program and folder, so messages and tables never carry over between
    // cases.
    for (const auto& c : casos) {
        Ambiente a;
        const std::string antes = retratoBanco(*a.p);
        const auto r = a.importa(c.bytes);
        EXPECT_FALSE(r.importada) << c.nome;
        EXPECT_EQ(a.ui.codigos(), c.mensagens) << c.nome;
        EXPECT_EQ(retratoBanco(*a.p), antes) << c.nome;
    }
}

// Only the oversized R05 is lost, with a record-level error (field 0). The other R05 is stored and
// the declaration is still imported.
TEST(Importacao, RegistroEnormeSoElePerde) {
    Ambiente a;
    auto l = linhasCompletas();
    l[11] += std::string(5000, '0');
    const auto r = a.importa(l);
    ASSERT_TRUE(r.importada);
    EXPECT_EQ(linhasErro(*a.p), std::vector<std::string>{"12|R05|0|900350"});
    EXPECT_EQ(a.conta("SELECT COUNT(*) FROM PJ_BENS_EXTERIOR"), 1);
}

TEST(Importacao, ArquivoInexistente) {
    Ambiente a;
    EXPECT_FALSE(LerDisquete(*a.p, a.ui, a.pasta.arquivo("nada.txt")).importada);
    // A path that does not exist ends with a single message and nothing imported.
    EXPECT_EQ(a.ui.codigos(), std::vector<std::string>{"900040"});
}

// The file has both an invalid R01 field and a bad R05 country, yet the test expects exactly one
// row: the R01 one.
TEST(Importacao, LinhaDeErroDescreveFichaECampo) {
    Ambiente a;
    auto l = linhasCompletas();
    troca(l[10], 29, "105");
    troca(l[1], 58, "2");
    a.importa(l);
    auto r = a.p->banco->consulta("SELECT * FROM ERRO_PENDENCIA");
    ASSERT_EQ(r.tamanho(), 1u);
    // Unlike linhasErro, the raw column keeps its zero fill.
    EXPECT_EQ(r.texto(0, "CO_SEQUENCIA"), "00002");
    EXPECT_EQ(r.texto(0, "Nu_Ficha"), "01");
    EXPECT_EQ(r.texto(0, "No_Ficha"), "Ficha 01 - Dados Iniciais");
    // field 15 of the first pass is the record's 16th, assets abroad
    EXPECT_EQ(r.texto(0, "No_Campo").substr(0, 11), "Campo 15 - ");
    EXPECT_EQ(r.texto(0, "In_Mensagem"), "2");
    EXPECT_EQ(r.texto(0, "No_Mensagem"), "Conteúdo do campo inválido.");
}

}  // namespace
