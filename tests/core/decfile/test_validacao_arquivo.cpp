/*
 * Tests the checks of a written declaration file: the whole file against its own integrity, the
 * header against the file name and year, the name pattern, and CR LF line ends. Each case writes
 * bytes under a chosen name in the temporary folder and passes the path to
 * ValidaArquivoDeclaracao, or to ExaminaArquivoDeclaracao when the refusal text matters. A file
 * renamed to another CNPJ is also run through ConfereRecibo, so the file check and the receipt
 * check are held to the same answer.
 */
#include <gtest/gtest.h>

#include "apoio_declaracao.hpp"
#include "decfile/arquivo_declaracao.hpp"
#include "decfile/leitura_recibo.hpp"
#include "store/banco.hpp"

#include <algorithm>
#include <fstream>

using namespace velt;
using namespace velt::teste;
namespace fs = std::filesystem;

namespace {

// A 14-digit CNPJ followed by the other name fields; its first eight characters are what the
// header check is given, and substr(14) keeps everything after the CNPJ for the renaming test.
const std::string kNome = "11222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL";

// CR LF follows every line, the last one included, as in a generated file; the CR LF test refuses
// a file that lacks it anywhere.
std::string junta(const std::vector<std::string>& ls) {
    std::string r;
    for (const auto& l : ls) r += l + "\r\n";
    return r;
}

// Binary mode keeps the bytes, CR included, exactly as given; each case reuses the same name and
// overwrites the previous file.
fs::path grava(const fs::path& pasta, const std::string& nome, const std::string& bytes) {
    fs::path p = pasta / nome;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
}

}  // namespace

TEST(ValidacaoArquivo, IntegroEQualquerAlteracaoFalha) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    a.insereRepresentante(d);
    a.p().banco->executa("INSERT INTO COMPENSACOES (In_Declaracao, In_Mes, Va_Compensado_Debito, In_Tipo_Processo, "
                         "Nu_Processo) VALUES (?, '01', ?, '1', 'A'), (?, '02', ?, '1', 'B')",
                         d, Moeda::deInteiro(1), d, Moeda::deInteiro(2));
    auto g = a.gera(d);
    ASSERT_TRUE(g);
    const auto ls = AmbienteGravacao::linhas(g->bytes);
    const fs::path pasta = a.pasta.caminho();
    const std::string ano = a.p().AnoExercicio;
    EXPECT_TRUE(ValidaArquivoDeclaracao(grava(pasta, kNome + ".DEC", g->bytes), ano));

    // one character changed in each line after the header, in turn
    for (size_t i = 1; i < ls.size(); ++i) {
        auto m = ls;
        // Toggling between X and Y always differs from the original character, whatever it was;
        // every line must be at least six characters long.
        m[i][5] = m[i][5] == 'X' ? 'Y' : 'X';
        EXPECT_FALSE(ValidaArquivoDeclaracao(grava(pasta, kNome + ".DEC", junta(m)), ano)) << "linha " << i;
    }
    // each line deleted in turn (the header included)
    for (size_t i = 0; i < ls.size(); ++i) {
        auto m = ls;
        m.erase(m.begin() + static_cast<long>(i));
        EXPECT_FALSE(ValidaArquivoDeclaracao(grava(pasta, kNome + ".DEC", junta(m)), ano)) << "sem linha " << i;
    }
    // two form records swapped, two receipt lines swapped
    size_t r08 = 0;
    while (ls[r08].rfind("R08", 0) != 0) ++r08;
    for (size_t i : {r08, ls.size() - 5}) {
        auto m = ls;
        std::swap(m[i], m[i + 1]);
        EXPECT_FALSE(ValidaArquivoDeclaracao(grava(pasta, kNome + ".DEC", junta(m)), ano)) << "troca " << i;
    }
    // the header check with eight other characters (a renamed file), another year, a bad name
    EXPECT_TRUE(ConfereCabecalho(ls[0], kNome.substr(0, 8), ano));
    EXPECT_FALSE(ConfereCabecalho(ls[0], "99222333", ano));
    EXPECT_FALSE(ConfereCabecalho(ls[0], kNome.substr(0, 8), "2009"));
    // A 13-digit CNPJ and a missing last field both break the name pattern.
    EXPECT_FALSE(ValidaArquivoDeclaracao(grava(pasta, "1122233300018-TRELMORA-2008-2007-ORIGI-SIMPLES.DEC", g->bytes), ano));
    EXPECT_FALSE(ValidaArquivoDeclaracao(grava(pasta, kNome + ".TXT", g->bytes), ano));
    // A header with nothing after it is refused.
    EXPECT_FALSE(ValidaArquivoDeclaracao(grava(pasta, kNome + ".DEC", ls[0] + "\r\n"), ano));
    // A file that does not exist gives false rather than an exception.
    EXPECT_FALSE(ValidaArquivoDeclaracao(pasta / "AUSENTE.DEC", ano));
}

TEST(ValidacaoArquivo, NomeDoArquivo) {
    EXPECT_TRUE(NomeArquivoDeclaracaoValido(kNome + ".DEC"));
    // Lower-case letters, including the extension, are accepted, and so is a last field with a
    // hyphen inside it.
    EXPECT_TRUE(NomeArquivoDeclaracaoValido("11222333000181-trelmora-2008-2008-RETIF-SIMPLES-CISAO-PARCIAL.dec"));
    EXPECT_FALSE(NomeArquivoDeclaracaoValido("1122233300018X-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DEC"));
    EXPECT_FALSE(NomeArquivoDeclaracaoValido("11222333000181-TRELMORA-2008-2007-ORIGI-SIMPL"));
}

TEST(ValidacaoArquivo, CadaLinhaTerminaComCrLf) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    a.insereRepresentante(d);
    auto g = a.gera(d);
    ASSERT_TRUE(g);
    const std::string& b = g->bytes;
    const size_t fimPrimeira = b.find("\r\n");
    std::string soLf;
    for (char c : b)
        if (c != '\r') soLf += c;
    struct Caso {
        const char* nome;
        std::string bytes;
        std::string motivo;
    };
    // Lines are counted from 1. Dropping the last CR LF, or only its LF, leaves the last line
    // unterminated, and that line's number equals the count of LF in the full file. For example,
    // 30 LF gives "a linha 30".
    const Caso casos[] = {
        {"só LF", soLf, "a linha 1 não termina com CR LF"},
        {"sem o CR LF final", b.substr(0, b.size() - 2), "a linha " + std::to_string(std::count(b.begin(), b.end(), '\n')) + " não termina com CR LF"},
        {"CR sozinho no fim", b.substr(0, b.size() - 1), "a linha " + std::to_string(std::count(b.begin(), b.end(), '\n')) + " não termina com CR LF"},
        {"uma linha com LF", b.substr(0, fimPrimeira) + "\n" + b.substr(fimPrimeira + 2), "a linha 1 não termina com CR LF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto v = ExaminaArquivoDeclaracao(grava(a.pasta.caminho(), kNome + ".DEC", c.bytes), a.p().AnoExercicio);
        EXPECT_FALSE(v.valido);
        EXPECT_EQ(v.motivo, c.motivo);
    }
    EXPECT_TRUE(ExaminaArquivoDeclaracao(grava(a.pasta.caminho(), kNome + ".DEC", b), a.p().AnoExercicio).valido);
}

// A written file renamed to another CNPJ's name: the file check and the receipt
// check read the name alike and both refuse it, whether the first eight digits
// (which enter the header code) change or only the branch does.
TEST(ValidacaoArquivo, RenomeadoParaOutroCnpjRecusadoPorTodos) {
    AmbienteGravacao a;
    auto d = a.insereDeclaracao();
    a.insereRepresentante(d);
    auto g = a.gera(d);
    ASSERT_TRUE(g);
    const std::string ano = a.p().AnoExercicio;
    // The declaration's own CNPJ, one that differs in the first eight digits, and one that differs
    // only in the branch digits.
    for (const std::string cnpj : {"11222333000181", "99222333000181", "11222333000262"}) {
        SCOPED_TRACE(cnpj);
        const std::string nome = cnpj + kNome.substr(14);
        // Each name gets its own folder, so ConfereRecibo on that folder sees only that file.
        const fs::path pasta = a.pasta.caminho() / nome;
        fs::create_directories(pasta);
        const ValidacaoArquivo v = ExaminaArquivoDeclaracao(grava(pasta, nome + ".DEC", g->bytes), ano);
        const ResultadoLeituraRecibo r = ConfereRecibo(pasta, ano);
        const bool proprio = cnpj == "11222333000181";
        EXPECT_EQ(v.valido, proprio) << v.motivo;
        EXPECT_EQ(std::holds_alternative<ReciboLido>(r), proprio);
        if (!proprio) {
            EXPECT_EQ(v.motivo, "o header da declaração não confere com o nome do arquivo");
            ASSERT_TRUE(std::holds_alternative<AvisoRecibo>(r));
            EXPECT_EQ(std::get<AvisoRecibo>(r).codigo, "900040");
        }
    }
}
