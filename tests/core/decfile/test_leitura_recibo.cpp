// LerRecibo: the checks of a delivered declaration's folder and the fields read
// back from the receipt block.
#include <gtest/gtest.h>

#include "apoio_recibo.hpp"
#include "decfile/layout_recibo.hpp"
#include "decfile/leitura_recibo.hpp"
#include "store/banco.hpp"

#include <fstream>
#include <functional>
#include <vector>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// getline leaves the carriage return of each CR LF line, and the last character is cut to drop it.
std::vector<std::string> linhasCrLf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(in, l);) r.push_back(l.substr(0, l.size() - 1));
    return r;
}

// Writes each line with CR LF, truncating the file first, as the declaration and receipt files are
// written.
void gravaCrLf(const fs::path& p, const std::vector<std::string>& linhas) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    for (const auto& l : linhas) out << l << "\r\n";
}

// The code of a result: the message code, the fixed text, or "" when the receipt was read.
std::string aviso(const ResultadoLeituraRecibo& r) {
    // A missing code yields the fixed text, so both kinds of message are compared as one string.
    if (const auto* a = std::get_if<AvisoRecibo>(&r)) return a->codigo.empty() ? a->texto : a->codigo;
    return {};
}

class LeituraRecibo : public ::testing::Test {
protected:
    AmbienteGravacao a;
    fs::path dec;

    void SetUp() override { dec = GravaDeclaracaoExemplo(a); }
    fs::path pasta() const { return dec.parent_path(); }
    // raiz is true when the folder is a unit's root, where the folder's name is not checked.
    ResultadoLeituraRecibo confere(const fs::path& p, bool raiz = false) {
        return ConfereRecibo(p, a.p().AnoExercicio, raiz);
    }
    // Moves the declaration file and its folder to `nome` (the folder named likewise).
    fs::path renomeia(const std::string& nome) {
        const fs::path nova = pasta().parent_path() / nome;
        fs::rename(pasta(), nova);
        fs::rename(nova / dec.filename(), nova / (nome + ".DEC"));
        return nova;
    }
};

TEST_F(LeituraRecibo, BlocoDoArquivoLidoDeVoltaNosCamposGravados) {
    const auto decl = a.insereDeclaracao({.cnpj = "33000167000101", .nome = "MERCADO MODELO LTDA"});
    a.insereRepresentante(decl, "11144477735");
    // the typed lines of January to March; writing recomputes the others
    for (int mes = 1; mes <= 3; ++mes)
        a.p().banco->executa("INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, Linha_02, Linha_20, "
                             "Linha_21) VALUES (?, ?, 1, ?, ?, ?)",
                             decl, mes, teste::Reais(mes == 3 ? "12345.67" : "0"), teste::Reais(mes == 3 ? "10" : "0"),
                             teste::Reais(mes == 3 ? "20" : "0"));
    // Writing through GravarDeclaracaoKVB produces the real folder and file that LerRecibo then
    // reads.
    const auto g = GravarDeclaracaoKVB(a.p(), a.ui, decl, a.fichas(decl), UnidadePrograma(a.p().CaminhoPrograma));
    ASSERT_EQ(g.fim, FimGravacao::Gravada);
    a.ui.limpa();

    // Reads the receipt block of the .DEC in that folder; no separate receipt file exists yet.
    const auto r = LerRecibo(a.p(), g.arquivo.parent_path());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->campo("Nu_CNPJ"), "33000167000101");
    EXPECT_EQ(r->campo("No_Nome_Empresarial"), "MERCADO MODELO LTDA");
    EXPECT_EQ(r->campo("Co_Municipio"), "7107");
    EXPECT_EQ(r->campo("Da_PeriodoFinal"), "3112");
    EXPECT_EQ(r->campo(kRecAnoReferencia), "2007");
    EXPECT_EQ(r->campo(kRecTotalSimples), "00000000037037");  // 3 % of 12.345,67
    EXPECT_EQ(r->campoRepresentante("No_Representante"), "JOSE DA SILVA");
    EXPECT_EQ(r->campoRepresentante("Nu_CPF_Representante"), "11144477735");
    EXPECT_EQ(r->valorCabecalho, ValorCabecalho(g.arquivo));
    EXPECT_EQ(r->numeroReciboRetificacao().substr(0, 10), r->valorCabecalho);
    // March's five amounts in raw units of cents times 100: 12345.67, 370.37, 10, 20, and 370.37 -
    // 10 - 20 = 340.37.
    const std::array<Moeda, 5> marco{Moeda::deBruto(123456700), Moeda::deBruto(3703700), Moeda::deInteiro(10),
                                     Moeda::deInteiro(20), Moeda::deBruto(3403700)};
    EXPECT_EQ(r->meses[2], marco);
    // Months with zero rows give five zero amounts.
    EXPECT_EQ(r->meses[11], (std::array<Moeda, 5>{}));
    EXPECT_FALSE(r->arquivoRecibo);
    // With no receipt file, the penalty model reads '0'.
    EXPECT_EQ(r->modeloMulta(), '0');
    EXPECT_TRUE(a.ui.exibidas().empty());
}

TEST_F(LeituraRecibo, ReciboAutenticoAoLadoEPeloNomeDeOitoCaracteres) {
    DadosMulta m;
    m.modelo = '1';
    m.mesesAtraso = 4;
    // ProcuraRecibo finds nothing before a receipt file exists.
    EXPECT_FALSE(ProcuraRecibo(dec));
    const std::string inteiro = dec.stem().string(), oito = dec.filename().string().substr(0, 8);
    // the extension in any case, as files copied from other systems may have it
    for (const std::string& nome : {inteiro + ".REC", oito + ".REC", inteiro + ".rec", oito + ".Rec"}) {
        const fs::path rec = pasta() / nome;
        GravaArquivoRecibo(rec, ReciboAutentico(dec, m));
        EXPECT_EQ(ProcuraRecibo(dec), rec) << nome;
        const auto r = confere(pasta());
        ASSERT_TRUE(std::holds_alternative<ReciboLido>(r)) << nome << ": " << aviso(r);
        const auto& lido = std::get<ReciboLido>(r);
        ASSERT_TRUE(lido.arquivoRecibo);
        EXPECT_EQ(lido.modeloMulta(), '1');
        // The penalty written into the receipt file is read back: model '1', four months late.
        EXPECT_EQ(lido.arquivoRecibo->multa->mesesAtraso, 4);
        fs::remove(rec);
    }
}

TEST_F(LeituraRecibo, PastaEArquivosRecusadosComSuaMensagem) {
    const std::string nome = dec.stem().string();
    // The same name with another CNPJ in its first fourteen characters.
    const std::string outro = "99222333000181" + nome.substr(14);
    struct Caso {
        const char* nome;
        std::function<fs::path()> prepara;  // the folder to read
        std::string esperado;
    };
    const Caso casos[] = {
        {"pasta vazia",
         [&] {
             fs::create_directories(a.pasta.caminho() / "vazia");
             return a.pasta.caminho() / "vazia";
         },
         (a.pasta.caminho() / "vazia").string() + "/ não contém declaração."},
        {"três entradas",
         [&] {
             // The .DEC, its receipt and an extra file make three entries, which is refused with
             // 101125.
             GravaArquivoRecibo(CaminhoRecibo(dec), ReciboAutentico(dec));
             std::ofstream(pasta() / "nota.txt") << "x";
             return pasta();
         },
         "101125"},
        {"sem arquivo .DEC",
         [&] {
             fs::rename(dec, pasta() / (nome + ".TXT"));
             return pasta();
         },
         "101125"},
        {"duas entradas sem recibo",
         [&] {
             std::ofstream(pasta() / "nota.txt") << "x";
             return pasta();
         },
         "101125"},
        {"pasta de outro nome",
         [&] {
             fs::rename(pasta(), a.pasta.caminho() / "outra");
             return a.pasta.caminho() / "outra";
         },
         "101205"},
        {"nome sem os 14 dígitos", [&] { return renomeia("X" + nome.substr(1)); }, "101205"},
        {"recibo de outro nome",
         [&] {
             // The receipt's name has another CNPJ, so it does not belong to the declaration, and
             // the text message is expected.
             GravaArquivoRecibo(pasta() / ("11222333000262" + nome.substr(14) + ".REC"), ReciboAutentico(dec));
             return pasta();
         },
         pasta().string() + "/ contém arquivos e/ou pastas que não são de declaração."},
        {"arquivo renomeado", [&] { return renomeia(outro); }, "900040"},
        {"só o header",
         [&] {
             // Only the header line is kept, which fails the integrity check (900040).
             gravaCrLf(dec, {linhasCrLf(dec)[0]});
             return pasta();
         },
         "900040"},
        {"linha REC000 alterada",
         [&] {
             auto l = linhasCrLf(dec);
             for (auto& x : l)
                 if (x.rfind("REC000", 0) == 0) x[7] = x[7] == '1' ? '2' : '1';
             gravaCrLf(dec, l);
             return pasta();
         },
         "900040"},
        {"sem R9",
         [&] {
             auto l = linhasCrLf(dec);
             l.pop_back();
             gravaCrLf(dec, l);
             return pasta();
         },
         "900040"},
        {"recibo com a linha 2 de 130 caracteres",
         [&] {
             auto l = MontaLinhasRecibo(ReciboAutentico(dec));
             // Dropping one character from the receipt's second line makes it 130 characters,
             // which marks the receipt as damaged.
             l[1].erase(0, 1);
             gravaCrLf(CaminhoRecibo(dec), l);
             return pasta();
         },
         kReciboDanificado},
        {"número de recibo não autêntico",
         [&] {
             auto r = ReciboAutentico(dec);
             // Changes the receipt number to a value that differs from the current one.
             r.numeroRecibo = r.numeroRecibo == "0123456789" ? "9876543210" : "0123456789";
             GravaArquivoRecibo(CaminhoRecibo(dec), r);
             return pasta();
         },
         kReciboDanificado},
        {"recibo de outra hora",
         [&] {
             auto r = ReciboAutentico(dec);
             // A receipt with another delivery time counts as damaged.
             r.horaEntrega = "143006";
             GravaArquivoRecibo(CaminhoRecibo(dec), r);
             return pasta();
         },
         kReciboDanificado},
    };
    // each case starts from a copy of the folder as written
    const fs::path gravadas = pasta().parent_path(), modelo = a.pasta.caminho() / "modelo";
    fs::copy(gravadas, modelo, fs::copy_options::recursive);
    for (const auto& c : casos) {
        // Removes whatever the previous case created or renamed before restoring the copy.
        for (const char* p : {"vazia", "outra", "Declaracoes Gravadas"}) fs::remove_all(a.pasta.caminho() / p);
        fs::copy(modelo, gravadas, fs::copy_options::recursive);
        const fs::path lida = c.prepara();
        EXPECT_EQ(aviso(confere(lida)), c.esperado) << c.nome;
    }
}

TEST_F(LeituraRecibo, NaRaizDeUmaUnidadeONomeDaPastaNaoConta) {
    const fs::path volume = a.pasta.caminho() / "volume";
    fs::create_directories(volume);
    fs::copy_file(dec, volume / dec.filename());
    // As a plain folder, "volume" does not match the declaration's name (101205); at a unit's root
    // the name is ignored, with or without a trailing slash.
    EXPECT_EQ(aviso(confere(volume)), "101205");
    EXPECT_EQ(aviso(confere(volume, true)), "");
    EXPECT_EQ(aviso(confere(volume.string() + "/", true)), "");
}

TEST_F(LeituraRecibo, MensagensPelaTabelaEPelaInteracao) {
    GravaArquivoRecibo(pasta() / "OUTRO.REC", ReciboAutentico(dec));
    // A receipt named after nothing in the folder makes LerRecibo fail and show its message.
    EXPECT_FALSE(LerRecibo(a.p(), pasta()));
    fs::remove(pasta() / "OUTRO.REC");
    fs::rename(dec, pasta() / "x.DEC");
    EXPECT_FALSE(LerRecibo(a.p(), pasta()));
    // Two messages in all, one per failed read; the first is titled for printing the receipt, and
    // the second is code 101205.
    ASSERT_EQ(a.ui.exibidas().size(), 2u);
    EXPECT_EQ(a.ui.exibidas()[0].titulo, kTituloImprimirRecibo);
    EXPECT_EQ(a.ui.exibidas()[0].botoes, 16);
    EXPECT_EQ(a.ui.codigos()[1], "101205");
}

}  // namespace
