// The stand-in's reception called directly on declarations written by the
// program: the penalty by case (months late, base, reductions, minimum,
// rectifying) as the notice prints it, and the record of deliveries under a
// kill at each step and under transmissions at once.
#include "apoio_declaracao.hpp"
#include "apoio_testes.hpp"
#include "base/transicoes.hpp"
#include "decfile/arquivo_recibo.hpp"
#include "decfile/layout_recibo.hpp"
#include "decfile/leitura_recibo.hpp"
#include "entrega.hpp"
#include "print/impressao_recibo.hpp"
#include "registro_entregas.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace velt;
using namespace velt::transvia;
namespace fs = std::filesystem;

namespace {

// Helpers write a declaration into its own folder, deliver it at a chosen moment and find its
// receipt; every test works under the temporary folder of `a`.
class EntregaTransvia : public ::testing::Test {
protected:
    // Its database takes the declarations, its generator gives the file bytes and its temporary
    // folder holds each test's folders.
    teste::AmbienteGravacao a;

    // Writes the declaration into `pasta`/NAME/NAME.DEC as the program does; January
    // carries `devido` of Simples due with `suspenso` of it suspended (reais).
    fs::path grava(const fs::path& pasta, const teste::DadosDeclaracao& d, std::int64_t devido = 0,
                   std::int64_t suspenso = 0) {
        const auto decl = a.insereDeclaracao(d);
        a.insereRepresentante(decl);
        if (devido)
            a.p().banco->executa("INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, In_Ficha, "
                                 "Linha_19, Linha_21, Linha_22) VALUES (?, 1, 1, '04A', ?, ?, ?)",
                                 decl, Moeda::deInteiro(devido), Moeda::deInteiro(suspenso),
                                 Moeda::deInteiro(devido - suspenso));
        const auto g = a.gera(decl);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(g);
        // RETIF for a rectifying declaration and ORIGI otherwise, so an original and its
        // rectifying land in sibling folders of one `pasta`.
        const std::string nome = d.cnpj + "-TRELMORA-2008-2007-" + (d.retificadora == "1" ? "RETIF" : "ORIGI") +
                                 "-SIMPLES-NORMAL";
        fs::create_directories(pasta / nome);
        std::ofstream(pasta / nome / (nome + ".DEC"), std::ios::binary) << g->bytes;
        return pasta / nome / (nome + ".DEC");
    }
    // `quando` is ddmmyyyy, optionally followed by hhmmss: "20052008101500" gives date "20052008"
    // and time "101500", while "20052008" alone is taken at 10:00:00.
    static RespostaEntrega entrega(const fs::path& dec, const fs::path& dados, const std::string& quando) {
        OpcoesEntrega o;
        o.pastaDados = dados;
        o.momento = MomentoDe(quando.substr(0, 8), quando.size() > 8 ? quando.substr(8, 6) : "100000");
        return EntregaDeclaracao(dec, o);
    }
    // Taken by value, so replace_extension changes only the copy: X.DEC gives X.REC.
    static fs::path recibo(fs::path dec) { return dec.replace_extension(".REC"); }
    // A rectifying declaration citing a fixed receipt number; its default CNPJ is the one the
    // other tests expect of a default declaration.
    static teste::DadosDeclaracao retificadora(const std::string& cnpj = "11222333000181") {
        teste::DadosDeclaracao d;
        d.cnpj = cnpj;
        d.retificadora = "1";
        d.recibo = "123456789012";
        return d;
    }
};

TEST_F(EntregaTransvia, MultaPorCaso) {
    struct Caso {
        const char* nome;
        std::int64_t devido, suspenso;  // reais
        const char* entrega;
        bool retificadora;
        const char* original;  // an original delivered first, or none
        int meses;             // 0: no notice
        std::int64_t apurado, pagamento;  // centavos
        char indicador;
        const char* rotulo;
    };
    // In the table, 4 months on 10000,00 give 800,00 and half of it, 400,00, with the suspended
    // 2500 not lowering them; 15 months on 300,00 give 60,00, so 200,00 is charged instead with
    // indicator '2'; 8 months on 2500,00 give 400,00, whose half equals 200,00 and keeps indicator
    // '1'.
    const Caso casos[] = {
        {"no prazo", 10000, 0, "30052008", false, nullptr, 0, 0, 0, '0', ""},
        {"4 meses, base com suspensão", 10000, 2500, "15092008", false, nullptr, 4, 80000, 40000, '1',
         " = com redução:"},
        {"15 meses, 20 % de 300,00", 300, 100, "15082009", false, nullptr, 15, 6000, 20000, '2', " = multa mínima:"},
        {"metade igual ao mínimo", 2500, 0, "15012009", false, nullptr, 8, 40000, 20000, '1', " = com redução:"},
        {"retificadora, original no prazo", 10000, 0, "15092008", true, "20052008", 0, 0, 0, '0', ""},
        {"retificadora, original atrasada", 10000, 0, "15102008", true, "15092008", 0, 0, 0, '0', ""},
        {"retificadora sem original registrada", 10000, 0, "15092008", true, nullptr, 4, 80000, 40000, '1',
         " = com redução:"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // Each case gets its own folder and record, so one case's original cannot count for
        // another.
        const fs::path pasta = a.pasta.caminho() / ("caso" + std::to_string(++n));
        const fs::path dados = pasta / "entregas";
        // The original is delivered first, at its own date, into the same record; a rectifying
        // after a registered original gets no notice even when late, while one with no registered
        // original is charged as an original would be.
        if (c.original) {
            const fs::path original = grava(pasta, {}, c.devido, c.suspenso);
            ASSERT_EQ(entrega(original, dados, c.original).resultado, Resultado::Transmitida) << c.nome;
        }
        const fs::path dec = grava(pasta, c.retificadora ? retificadora() : teste::DadosDeclaracao{}, c.devido,
                                   c.suspenso);
        const RespostaEntrega r = entrega(dec, dados, c.entrega);
        ASSERT_EQ(r.resultado, Resultado::Transmitida) << c.nome << ": " << r.mensagem;
        // The notice is checked as read back from the receipt beside the declaration for exercise
        // "2008", not from the response.
        const auto lido = ConfereRecibo(dec.parent_path(), "2008");
        ASSERT_TRUE(std::holds_alternative<ReciboLido>(lido)) << c.nome;
        const ReciboLido& recibo = std::get<ReciboLido>(lido);
        ASSERT_TRUE(recibo.arquivoRecibo) << c.nome;
        const auto& m = recibo.arquivoRecibo->multa;
        EXPECT_EQ(m.has_value(), c.meses > 0) << c.nome;
        // The response message mentions lateness exactly when the case expects a notice.
        EXPECT_EQ(r.mensagem.find("fora do prazo") != std::string::npos, c.meses > 0) << c.nome;
        if (!m || c.meses == 0) continue;
        // The base the notice prints is the base of the amount.
        EXPECT_EQ(TotalSimplesDevidoREC(recibo.rec), Moeda::deInteiro(c.devido)) << c.nome;
        EXPECT_EQ(m->mesesAtraso, c.meses) << c.nome;
        EXPECT_EQ(m->valorApurado, Moeda::deBruto(c.apurado * 100)) << c.nome;
        EXPECT_EQ(m->valorPagamento, Moeda::deBruto(c.pagamento * 100)) << c.nome;
        EXPECT_EQ(m->indicadorReducao, c.indicador) << c.nome;
        EXPECT_EQ(RotuloValorMulta(*m), c.rotulo) << c.nome;
        // The DARF value is the payment value, and its text carries the remark on the reduction.
        EXPECT_EQ(ValorDarf(*m), m->valorPagamento) << c.nome;
        EXPECT_NE(TextoValorDarf(*m).find("não considera a redução"), std::string::npos) << c.nome;
    }
}

// The record's lines and the receipt beside `dec` after a kill: whatever step it
// hit, the original is delivered once, with one receipt number.
TEST_F(EntregaTransvia, MorteEmCadaEtapaNaoEntregaAOriginalDuasVezes) {
    // The steps of an uninterrupted delivery.
    std::vector<std::string> etapas;
    // DefineGanchoTransicao returns the previous hook; this one records each step name of an
    // uninterrupted delivery, and it is restored before the kill runs.
    const auto anterior = DefineGanchoTransicao([&](const std::string& e) { etapas.push_back(e); });
    const fs::path modelo = a.pasta.caminho() / "modelo";
    ASSERT_EQ(entrega(grava(modelo, {}), modelo / "entregas", "20052008").resultado, Resultado::Transmitida);
    DefineGanchoTransicao(anterior);
    ASSERT_GE(etapas.size(), 3u);

    // Run k kills the child at its k-th transition, so every step of the uninterrupted run, the
    // last included, is killed once.
    for (std::size_t k = 1; k <= etapas.size(); ++k) {
        const std::string nome = "morte" + std::to_string(k) + " (" + etapas[k - 1] + ")";
        const fs::path pasta = a.pasta.caminho() / ("morte" + std::to_string(k));
        const fs::path dados = pasta / "entregas", dec = grava(pasta, {});
        // Forking confines the SIGKILL to the child; its hook counts transitions until the k-th.
        const pid_t filho = fork();
        if (filho == 0) {
            std::size_t passadas = 0;
            DefineGanchoTransicao([&](const std::string&) {
                if (++passadas == k) raise(SIGKILL);
            });
            entrega(dec, dados, "20052008101500");
            // _exit ends the child without running destructors or gtest's exit handlers; it is
            // reached only if no kill happened.
            _exit(0);
        }
        int estado = 0;
        waitpid(filho, &estado, 0);
        // Death by signal proves the kill actually struck.
        ASSERT_TRUE(WIFSIGNALED(estado)) << nome;

        const auto deixado = LeArquivoRecibo(recibo(dec));
        // A redelivery later: if the killed child left a receipt it is refused as already
        // delivered, otherwise it completes the delivery.
        const RespostaEntrega de_novo = entrega(dec, dados, "21052008090000");
        EXPECT_EQ(de_novo.resultado, deixado ? Resultado::OriginalJaEntregue : Resultado::Transmitida)
            << nome << ": " << de_novo.mensagem;
        const std::vector<Entrega> registradas = RegistroEntregas(dados).le();
        // Either way the record holds exactly one line, whose receipt number the final receipt
        // carries.
        ASSERT_EQ(registradas.size(), 1u) << nome;
        const auto final = LeArquivoRecibo(recibo(dec));
        ASSERT_TRUE(final) << nome;
        EXPECT_EQ(final->numeroRecibo, registradas[0].recibo) << nome;
        if (deixado) EXPECT_EQ(final->numeroRecibo, deixado->numeroRecibo) << nome;
        // Any further delivery of the same original is refused.
        EXPECT_EQ(entrega(dec, dados, "22052008090000").resultado, Resultado::OriginalJaEntregue) << nome;
    }
}

// Three processes at once on one record: two companies and the first one's
// original twice. Each step is slowed so that they overlap.
TEST_F(EntregaTransvia, TransmissoesAoMesmoTempo) {
    const fs::path pasta = a.pasta.caminho() / "juntas", dados = pasta / "entregas";
    teste::DadosDeclaracao outra;
    outra.cnpj = "11444777000161";
    const fs::path dec1 = grava(pasta, {}), dec2 = grava(pasta, outra);
    std::vector<pid_t> filhos;
    // dec1 appears twice, so two processes race to deliver the same original.
    for (const fs::path& dec : {dec1, dec2, dec1}) {
        const pid_t filho = fork();
        if (filho == 0) {
            // Every transition sleeps 150 ms so the three deliveries overlap.
            DefineGanchoTransicao([](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
            const RespostaEntrega r = entrega(dec, dados, "20052008101500");
            // The exit status carries the Resultado value, so the parent can count the outcomes.
            _exit(r.resultado);
        }
        filhos.push_back(filho);
    }
    std::multiset<int> resultados;
    for (pid_t f : filhos) {
        int estado = 0;
        waitpid(f, &estado, 0);
        ASSERT_TRUE(WIFEXITED(estado));
        resultados.insert(WEXITSTATUS(estado));
    }
    // A multiset, since which process wins the race is not known.
    EXPECT_EQ(resultados, (std::multiset<int>{Resultado::Transmitida, Resultado::Transmitida,
                                              Resultado::OriginalJaEntregue}));
    const std::vector<Entrega> registradas = RegistroEntregas(dados).le();
    ASSERT_EQ(registradas.size(), 2u);
    std::set<std::string> cnpjs;
    for (const Entrega& e : registradas) cnpjs.insert(e.cnpj);
    EXPECT_EQ(cnpjs, (std::set<std::string>{"11222333000181", "11444777000161"}));
    for (const fs::path& dec : {dec1, dec2}) {
        const auto r = LeArquivoRecibo(recibo(dec));
        ASSERT_TRUE(r);
        // Each receipt's number must be one of the two in the record.
        EXPECT_TRUE(r->numeroRecibo == registradas[0].recibo || r->numeroRecibo == registradas[1].recibo);
    }
}

TEST_F(EntregaTransvia, RegistroQueNaoPodeSerGravadoDizPorqueEmPortugues) {
    const fs::path pasta = a.pasta.caminho() / "sem_registro";
    const fs::path dec = grava(pasta, {});
    // A regular file stands where the data folder should be, so the record cannot be created.
    std::ofstream(pasta / "arquivo") << "x";  // the data folder is a file
    const RespostaEntrega r = entrega(dec, pasta / "arquivo", "20052008");
    EXPECT_EQ(r.resultado, Resultado::FalhaGravacao);
    // rfind from position 0 checks only that the message begins with this text.
    EXPECT_EQ(r.mensagem.rfind("A declaração não foi transmitida: o registro de entregas", 0), 0u) << r.mensagem;
    // The system's own English error text must not reach the message.
    EXPECT_EQ(r.mensagem.find("Not a directory"), std::string::npos) << r.mensagem;
    // No receipt is written when the record failed.
    EXPECT_FALSE(fs::exists(recibo(dec)));
}

}  // namespace
