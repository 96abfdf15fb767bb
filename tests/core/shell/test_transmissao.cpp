// The transmission hand-off: the settings file and its version rule, the
// platform table, the answers of the library (a scripted one and the stand-in
// libkorvex21.so itself).
#include "apoio_declaracao.hpp"
#include "apoio_testes.hpp"
#include "decfile/arquivo_recibo.hpp"
#include "decfile/autenticacao_recibo.hpp"
#include "shell/configuracao_transvia.hpp"
#include "shell/transmissao.hpp"

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>

using namespace velt;
namespace fs = std::filesystem;

namespace {

// Scripted loader. It counts calls, keeps the arguments of the last call for later checks, and
// returns whatever resposta holds. An empty resposta acts as a library that could not be called.
class CarregadorFalso : public CarregadorTransvia {
public:
    std::optional<RespostaTransvia> resposta;
    int chamadas = 0;
    std::int32_t janela = -1, certificado = -1;
    fs::path biblioteca, arquivo;

    std::optional<RespostaTransvia> envia(const fs::path& b, std::int32_t j, const fs::path& a,
                                          std::int32_t c) override {
        ++chamadas;
        biblioteca = b, janela = j, arquivo = a, certificado = c;
        return resposta;
    }
};

// Written in binary so the "\r\n" line ends built by ini reach the file unchanged.
void escreve(const fs::path& p, const std::string& texto) { std::ofstream(p, std::ios::binary) << texto; }

// Settings text with CRLF line ends. extra is appended after the Versao line, for keys such as
// Dados.
std::string ini(const fs::path& pasta, const std::string& versao, const std::string& extra = "") {
    return "[Transvia]\r\nPath=" + pasta.string() + "\r\nVersao=" + versao + "\r\n" + extra;
}

// Expected at the top of every message, followed by a blank line (see inicio below).
const std::string kIdentificacao =
    "CNPJ                           Nome Empresarial\n11.222.333/0001-81   EMPRESA EXEMPLO LTDA";

}  // namespace

TEST(ConfiguracaoTransvia, RegraDaVersao) {
    struct Caso {
        const char* versao;
        bool aceita;
    };
    // The table shows the version rule. A value starting with 2007 needs a month of 06 or later
    // after it, so 200705, a bare 2007 and 2007XX are refused. Values starting with 2008, 2009 or
    // 201001 are accepted, even with trailing text such as "ABC". The values 2006, 2011, 201112,
    // an empty value and a leading letter are refused.
    for (const Caso& c : {Caso{"200706", true}, Caso{"200712", true}, Caso{"200799", true}, Caso{"200705", false},
                          Caso{"2007", false}, Caso{"2007XX", false}, Caso{"2008", true}, Caso{"2009ABC", true},
                          Caso{"201001", true}, Caso{"2011", false}, Caso{"201112", false}, Caso{"", false},
                          Caso{"2006", false}, Caso{"V2008", false}})
        EXPECT_EQ(VersaoTransviaAceita(c.versao), c.aceita) << c.versao;
}

TEST(ConfiguracaoTransvia, LeituraTolerante) {
    const std::string texto =
        "; programa de transmissão\r\n[Outra]\r\nPath=/errado\n\n  [ TRANSVIA ]  \r\n"
        "  path =  /opt/transvia  \r\nVERSAO=200712\r\n# comentário\r\n";
    // This text shows how the reader behaves. Section and key names match regardless of case, and
    // spaces around brackets, keys and values are trimmed. LF and CRLF line ends both work, and
    // comment lines starting with ";" or "#" are skipped. A key is looked up only inside the named
    // section.
    EXPECT_EQ(ValorIni(texto, "Transvia", "Path"), "/opt/transvia");
    EXPECT_EQ(ValorIni(texto, "transvia", "Versao"), "200712");
    // A key missing from its section reads as an empty string.
    EXPECT_EQ(ValorIni(texto, "Transvia", "Dados"), "");
    EXPECT_EQ(ValorIni(texto, "Outra", "path"), "/errado");
    EXPECT_EQ(ValorIni("[Transvia]\nPath=/sem/cr", "Transvia", "Path"), "/sem/cr");

    teste::PastaTemporaria pasta(false);
    // A missing settings file gives an empty configuration; no exception is thrown.
    EXPECT_EQ(LeConfiguracaoTransvia(pasta.caminho() / "ausente.ini").versao, "");
    escreve(pasta.caminho() / "t.ini", "[Transvia]\nPath=  /opt/t  \nVersao=2008\n");
    const ConfiguracaoTransvia c = LeConfiguracaoTransvia(pasta.caminho() / "t.ini");
    // The library file is the trimmed Path joined with libkorvex21.so.
    EXPECT_EQ(ArquivoBibliotecaTransvia(c), fs::path("/opt/t/libkorvex21.so"));
}

TEST(ConfiguracaoTransvia, CaminhoDoArquivo) {
    // The environment is put back as it was for the tests that follow in this process.
    std::vector<std::pair<const char*, std::optional<std::string>>> guardadas;
    for (const char* v : {"VELT2008_TRANSVIA_INI", "XDG_CONFIG_HOME", "HOME"}) {
        const char* e = std::getenv(v);
        guardadas.emplace_back(v, e ? std::optional<std::string>(e) : std::nullopt);
    }
    setenv("VELT2008_TRANSVIA_INI", "/tmp/outro.ini", 1);
    EXPECT_EQ(CaminhoConfiguracaoTransvia(), fs::path("/tmp/outro.ini"));
    unsetenv("VELT2008_TRANSVIA_INI");
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(CaminhoConfiguracaoTransvia(), fs::path("/tmp/cfg/transvia.ini"));
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(CaminhoConfiguracaoTransvia(), fs::path("/home/u/.config/transvia.ini"));

    // An installed program without the user's own file: the one installed
    // beside its delivered files, until the user writes one.
    const fs::path raiz = fs::temp_directory_path() / ("velt_transvia_" + std::to_string(getpid()));
    fs::create_directories(raiz / "bin");
    fs::create_directories(raiz / "share" / "velt2008");
    fs::create_directories(raiz / "cfg");
    std::ofstream(raiz / "share" / "velt2008" / "transvia.ini") << "[Transvia]\n";
    setenv("XDG_CONFIG_HOME", (raiz / "cfg").c_str(), 1);
    // The result is normalised before comparing, because the path is found from the executable's
    // location and may carry relative parts.
    EXPECT_EQ(fs::weakly_canonical(CaminhoConfiguracaoTransvia(raiz / "bin" / "velt2008")),
              raiz / "share" / "velt2008" / "transvia.ini");
    std::ofstream(raiz / "cfg" / "transvia.ini") << "[Transvia]\n";
    // Once the user's own file exists, it is chosen over the installed one.
    EXPECT_EQ(CaminhoConfiguracaoTransvia(raiz / "bin" / "velt2008"), raiz / "cfg" / "transvia.ini");
    fs::remove(raiz / "share" / "velt2008" / "transvia.ini");
    fs::remove(raiz / "cfg" / "transvia.ini");
    // With neither file present, the user's path is returned.
    EXPECT_EQ(CaminhoConfiguracaoTransvia(raiz / "bin" / "velt2008"), raiz / "cfg" / "transvia.ini");
    fs::remove_all(raiz);

    // Each saved variable is set back, or unset if it was absent before.
    for (const auto& [v, valor] : guardadas) {
        if (valor) setenv(v, valor->c_str(), 1);
        else unsetenv(v);
    }
}

TEST(ConfiguracaoTransvia, ClassificacaoDaPlataforma) {
    struct Caso {
        VersaoPlataforma v;
        int codigo, servicePack;
        bool pastaBibliotecas;
    };
    const Caso casos[] = {
        {{1, 4, 0, ""}, 1, 0, false},
        {{1, 4, 10, "SERVICE PACK 1"}, 2, 0, false},  // family 1 has no service pack
        {{1, 4, 90, ""}, 3, 0, false},
        {{1, 4, 20, ""}, 0, 0, false},
        {{2, 3, 51, ""}, 4, 0, false},
        {{2, 4, 0, "Service Pack 6"}, 5, 6, false},
        {{2, 5, 0, "Service Pack 4"}, 6, 4, false},
        {{2, 5, 1, ""}, 7, 0, false},
        {{2, 5, 1, std::string("  service pack 2 \0lixo", 22)}, 7, 2, true},
        {{2, 5, 2, "Service Pack 8"}, 7, 0, false},
        {{2, 6, 0, ""}, 8, 0, true},
        {{2, 7, 0, ""}, 9, 0, true},
        {{2, 10, 0, "Service Pack 1"}, 0, 1, false},
        {{3, 6, 0, ""}, 0, 0, false},
    };
    for (const Caso& c : casos) {
        const ClassificacaoSistema r = ClassificaSistema(c.v);
        EXPECT_EQ(r.codigo, c.codigo) << c.v.familia << "." << c.v.maior << "." << c.v.menor;
        EXPECT_EQ(r.servicePack, c.servicePack) << c.v.servicePack;
        // In this table the library folder is set only for codes 8 and 9, and for code 7 with
        // service pack 2.
        EXPECT_EQ(DefinePastaBibliotecas(r), c.pastaBibliotecas) << c.codigo;
    }
    // With no version passed in, the classification comes out as code 0.
    EXPECT_EQ(ClassificaSistema().codigo, 0);
}

TEST(ConfiguracaoTransvia, AreaDeMensagemComoABibliotecaDeixou) {
    // The library leaves its message in a fixed space-padded area. The escaped bytes must come out
    // as the accented text the expectation shows.
    std::string area(32, ' ');
    const std::string texto = "Recep\xE7\xE3o ok";
    area.replace(0, texto.size(), texto);
    EXPECT_EQ(TextoAreaMensagem(area.data(), area.size()), "Recepção ok");
    // Text stops at the first NUL even with bytes after it, and trailing padding is dropped. An
    // all-blank area gives "".
    area[4] = '\0';
    EXPECT_EQ(TextoAreaMensagem(area.data(), area.size()), "Rece");
    EXPECT_EQ(TextoAreaMensagem(std::string(16, ' ').data(), 16), "");
}

class TransmissaoFalsa : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta{false};
    teste::InteracaoRoteirizada ui;
    CarregadorFalso carregador;
    std::vector<EstadoTransvia> janelas;
    fs::path arquivoIni = pasta.caminho() / "transvia.ini";

    void SetUp() override {
        // An empty file under the library's name is enough for the existence check, since this
        // fixture never loads it.
        escreve(pasta.caminho() / kBibliotecaTransvia, "");
        // 200712 passes the version rule, so each test changes only what it means to break.
        escreve(arquivoIni, ini(pasta.caminho(), "200712"));
    }
    bool transmite(bool certificado = false, std::string identificacao = kIdentificacao) {
        PedidoTransmissao p{pasta.caminho() / "D.DEC", 77, std::move(identificacao), certificado};
        return TransmiteDeclaracao(p, ui, [this](EstadoTransvia e) { janelas.push_back(e); }, carregador, arquivoIni);
    }
};

TEST_F(TransmissaoFalsa, ResultadosDaBiblioteca) {
    struct Caso {
        std::int32_t resultado;
        int resposta;
        bool esperado;
        std::vector<std::string> textos;
        std::vector<int> botoes;
    };
    const std::string inicio = kIdentificacao + "\n\n";
    // Result 0 is a success with one OK message. Result 49 and result 4901 (tested with No) show
    // the library's text with the button code 4096 + 36 and then a second message. Yes leads to
    // the advice to write a rectifying declaration, No leads to the error. Any other result,
    // negative ones too, shows only the library's text and fails.
    const Caso casos[] = {
        {0, Resposta::Ok, true, {inicio + "texto da biblioteca"}, {4096}},
        {49, Resposta::Sim, false,
         {inicio + "texto da biblioteca", inicio + "Grave uma declaração retificadora e faça a transmissão"},
         {4096 + 36, 4096}},
        {49, Resposta::Nao, false,
         {inicio + "texto da biblioteca",
          inicio + "ERRO! A DECLARAÇÃO NÃO FOI TRANSMITIDA. Já foi entregue declaração original para este CNPJ."},
         {4096 + 36, 4096}},
        {4901, Resposta::Nao, false,
         {inicio + "texto da biblioteca",
          inicio + "ERRO! A DECLARAÇÃO NÃO FOI TRANSMITIDA. Já foi entregue declaração original para este CNPJ."},
         {4096 + 36, 4096}},
        {-49, Resposta::Ok, false, {inicio + "texto da biblioteca"}, {4096}},
        {7, Resposta::Ok, false, {inicio + "texto da biblioteca"}, {4096}},
    };
    for (const Caso& c : casos) {
        ui.limpa();
        // Each case scripts the one answer given to the question box.
        ui.roteiro({c.resposta});
        carregador.resposta = RespostaTransvia{c.resultado, "texto da biblioteca"};
        EXPECT_EQ(transmite(), c.esperado) << c.resultado;
        EXPECT_EQ(ui.textos(), c.textos) << c.resultado;
        std::vector<int> botoes;
        for (const auto& m : ui.exibidas()) {
            botoes.push_back(m.botoes);
            EXPECT_EQ(m.titulo, "Transmitir via Internet");
        }
        EXPECT_EQ(botoes, c.botoes) << c.resultado;
    }
    // Answers that come from the library never open the informational window.
    EXPECT_TRUE(janelas.empty());
    EXPECT_EQ(carregador.biblioteca, pasta.caminho() / "libkorvex21.so");
    EXPECT_EQ(carregador.janela, 77);
    // The certificate flag reaches the library as 0 or 1.
    EXPECT_EQ(carregador.certificado, 0);
    transmite(true);
    EXPECT_EQ(carregador.certificado, 1);
}

TEST_F(TransmissaoFalsa, SemIdentificacaoAsMensagensComecamComDuasLinhasVazias) {
    carregador.resposta = RespostaTransvia{0, "ok"};
    // With an empty identification, each message still starts with the two line breaks.
    EXPECT_TRUE(transmite(false, ""));
    EXPECT_EQ(ui.textos(), std::vector<std::string>{"\n\nok"});
}

TEST_F(TransmissaoFalsa, ProgramaAusenteOuAntigoMostraAJanelaInformativa) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        EstadoTransvia estado;
    };
    // Every case fails before the loader is reached: no settings file, a refused version (the
    // empty version included), no Path key, or no library file in the folder. Each opens one
    // informational window with its own state and shows no message.
    const Caso casos[] = {
        {"sem arquivo", [&] { fs::remove(arquivoIni); }, EstadoTransvia::SemConfiguracao},
        {"200705", [&] { escreve(arquivoIni, ini(pasta.caminho(), "200705")); }, EstadoTransvia::VersaoRecusada},
        {"2007", [&] { escreve(arquivoIni, ini(pasta.caminho(), "2007")); }, EstadoTransvia::VersaoRecusada},
        {"2011", [&] { escreve(arquivoIni, ini(pasta.caminho(), "2011")); }, EstadoTransvia::VersaoRecusada},
        {"vazia", [&] { escreve(arquivoIni, ini(pasta.caminho(), "")); }, EstadoTransvia::VersaoRecusada},
        {"sem Path", [&] { escreve(arquivoIni, "[Transvia]\nVersao=2009\n"); }, EstadoTransvia::SemBiblioteca},
        {"sem biblioteca", [&] { escreve(arquivoIni, ini(pasta.caminho() / "outra", "2009")); },
         EstadoTransvia::SemBiblioteca},
    };
    carregador.resposta = RespostaTransvia{0, "ok"};
    for (const Caso& c : casos) {
        janelas.clear();
        ui.limpa();
        c.prepara();
        EXPECT_FALSE(transmite()) << c.nome;
        EXPECT_EQ(janelas, std::vector<EstadoTransvia>{c.estado}) << c.nome;
        EXPECT_TRUE(ui.textos().empty()) << c.nome;
    }
    // None of the cases above reached the library.
    EXPECT_EQ(carregador.chamadas, 0);
}

TEST_F(TransmissaoFalsa, BibliotecaQueNaoPodeSerChamada) {
    // A library that cannot be called gives an empty answer. The test expects a failure and a
    // message holding only the identification.
    carregador.resposta.reset();
    EXPECT_FALSE(transmite());
    EXPECT_EQ(ui.textos(), std::vector<std::string>{kIdentificacao + "\n\n"});

    // The real loader with a file that is no library, and with a library lacking the function.
    CarregadorDlopen real;
    // The empty library file cannot be loaded, so the real loader returns an empty answer instead
    // of throwing.
    EXPECT_FALSE(real.envia(pasta.caminho() / kBibliotecaTransvia, 0, "x.DEC", 0));
    Dl_info zlib{};
    // dladdr finds the file of the zlib already loaded in the process: a real library that lacks
    // the expected function.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&zlibVersion), &zlib), 0);
    EXPECT_FALSE(real.envia(zlib.dli_fname, 0, "x.DEC", 0));
}

// The stand-in library on declarations written by the program.
class TransmissaoReal : public ::testing::Test {
protected:
    teste::AmbienteGravacao a;
    teste::InteracaoRoteirizada ui;
    CarregadorDlopen carregador;
    std::vector<EstadoTransvia> janelas;
    fs::path arquivoIni;

    void SetUp() override {
        // The settings point Path at the library built for the tests, and Dados at a folder inside
        // the temporary folder.
        arquivoIni = a.pasta.caminho() / "transvia.ini";
        escreve(arquivoIni, ini(VELT_TRANSVIA_DIR, "200712", "Dados=" + (a.pasta.caminho() / "entregas").string() + "\r\n"));
        // TRANSVIA_DATA_ENTREGA fixes the delivery moment that shows up in the messages and
        // receipts below. Both variables are removed in TearDown so other tests are not affected.
        setenv("VELT2008_TRANSVIA_INI", arquivoIni.c_str(), 1);
        setenv("TRANSVIA_DATA_ENTREGA", "15052008103000", 1);
    }
    void TearDown() override {
        unsetenv("VELT2008_TRANSVIA_INI");
        unsetenv("TRANSVIA_DATA_ENTREGA");
    }
    // Writes the declaration in its folder as the program does; returns the file.
    fs::path grava(const teste::DadosDeclaracao& d) {
        const auto decl = a.insereDeclaracao(d);
        a.insereRepresentante(decl);
        const auto g = a.gera(decl);
        EXPECT_TRUE(g);
        // Folder and file names follow the pattern the program writes, with RETIF or ORIGI chosen
        // by the retificadora field.
        const std::string nome = d.cnpj + "-TRELMORA-2008-2007-" +
                                 (d.retificadora == "1" ? "RETIF" : "ORIGI") + "-SIMPLES-NORMAL";
        const fs::path pasta = a.pasta.caminho() / "Declaracoes Gravadas" / nome;
        fs::create_directories(pasta);
        escreve(pasta / (nome + ".DEC"), g->bytes);
        // Kept so the receipt's declaration code can be compared with the one written in the
        // file's header.
        codigo = g->valorCabecalho;
        return pasta / (nome + ".DEC");
    }
    bool transmite(const fs::path& arquivo, bool certificado = false) {
        return TransmiteDeclaracao({arquivo, 0, "ID", certificado}, ui,
                                   [this](EstadoTransvia e) { janelas.push_back(e); }, carregador, arquivoIni);
    }
    std::string codigo;
};

TEST_F(TransmissaoReal, EntregaDeixaReciboAutenticoESegundaOriginalPergunta) {
    const fs::path dec = grava({});
    ASSERT_TRUE(transmite(dec));
    ASSERT_EQ(ui.textos().size(), 1u);
    // rfind at position 0 checks that the message starts with the identification, a blank line and
    // the success text carrying the fixed moment.
    EXPECT_EQ(ui.textos()[0].rfind("ID\n\nDeclaração transmitida com sucesso em 15/05/2008 às 10:30:00.", 0), 0u)
        << ui.textos()[0];
    // The receipt is expected beside the declaration, with the same name and a .REC extension.
    fs::path rec = dec;
    rec.replace_extension(".REC");
    const auto r = LeArquivoRecibo(rec);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cnpj, "11222333000181");
    EXPECT_EQ(r->codigoDeclaracao, codigo);
    EXPECT_EQ(r->dataEntrega, "15052008");
    EXPECT_EQ(r->tipo, '1');
    EXPECT_FALSE(r->multa);
    // VA5 returning 1 means the receipt's number agrees with its CNPJ, its code and its moment.
    EXPECT_EQ(VA5(r->numeroRecibo, r->cnpj, codigo, MomentoDe(r->dataEntrega, r->horaEntrega)), 1);

    // The same original again: the library's question, answered No.
    ui.limpa();
    ui.roteiro({Resposta::Nao});
    EXPECT_FALSE(transmite(dec));
    ASSERT_EQ(ui.exibidas().size(), 2u);
    // The first box is the library's question, with the question button code.
    EXPECT_EQ(ui.exibidas()[0].botoes, 4096 + 36);
    EXPECT_NE(ui.textos()[0].find("Deseja gravar uma declaração retificadora?"), std::string::npos);
    EXPECT_EQ(ui.textos()[1], "ID\n\nERRO! A DECLARAÇÃO NÃO FOI TRANSMITIDA. Já foi entregue declaração original "
                              "para este CNPJ.");

    // A rectifying declaration of the same CNPJ is accepted.
    ui.limpa();
    teste::DadosDeclaracao retificadora;
    retificadora.retificadora = "1";
    // The rectifying declaration refers to the delivered one through the receipt's declaration
    // code followed by "00".
    retificadora.recibo = r->codigoDeclaracao + "00";
    EXPECT_TRUE(transmite(grava(retificadora)));
}

TEST_F(TransmissaoReal, EntregaAtrasadaAssinadaETrazMulta) {
    // A delivery moment months later makes the delivery late, which brings a fine.
    setenv("TRANSVIA_DATA_ENTREGA", "02102008090000", 1);
    const fs::path dec = grava({});
    // Sending with the certificate gives a receipt of type '2' that carries the certificate and a
    // signature version.
    ASSERT_TRUE(transmite(dec, true));
    EXPECT_NE(ui.textos()[0].find("5 meses de atraso"), std::string::npos) << ui.textos()[0];
    fs::path rec = dec;
    rec.replace_extension(".REC");
    const auto r = LeArquivoRecibo(rec);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tipo, '2');
    EXPECT_EQ(r->certificado, "12345678909");
    EXPECT_EQ(VersaoAssinatura(*r), "08");
    ASSERT_TRUE(r->multa);
    EXPECT_EQ(r->multa->modelo, '1');
    EXPECT_EQ(r->multa->mesesAtraso, 5);
    EXPECT_EQ(r->multa->prazoEntrega, "30052008");
    EXPECT_EQ(r->multa->vencimento, "01112008");
    // The expected fine is the minimum value of 200.
    EXPECT_EQ(r->multa->valorPagamento, Moeda::deInteiro(200));  // nothing due: the minimum
    EXPECT_EQ(r->multa->codigoMunicipio, "7107");
}

TEST_F(TransmissaoReal, ArquivoDanificadoERecusadoSemRecibo) {
    const fs::path dec = grava({});
    std::ifstream in(dec, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // Flips the lowest bit of a byte in the file's second line. The file stays the same length but
    // no longer matches its contents, and no receipt is written.
    bytes[bytes.find("\r\n") + 12] ^= 1;
    escreve(dec, bytes);
    EXPECT_FALSE(transmite(dec));
    ASSERT_EQ(ui.exibidas().size(), 1u);
    EXPECT_EQ(ui.exibidas()[0].botoes, 4096);
    EXPECT_NE(ui.textos()[0].find("A declaração não foi transmitida: o arquivo está danificado"), std::string::npos)
        << ui.textos()[0];
    fs::path rec = dec;
    rec.replace_extension(".REC");
    EXPECT_FALSE(fs::exists(rec));
}
