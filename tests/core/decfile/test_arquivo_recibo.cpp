/*
 * Checks the receipt file in several ways. Lines built from an ArquivoRecibo must read back field
 * by field, and damaged or reordered lines must be refused. The integrity code of a "TC" third
 * line is checked, a receipt must survive a write and read on disk, and the receipt number must
 * authenticate only its own data. The signature version must follow the receipt type.
 * reciboExemplo supplies a receipt whose number is computed from its own CNPJ, code and delivery
 * moment, so VA5 accepts it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "decfile/arquivo_recibo.hpp"
#include "decfile/autenticacao_recibo.hpp"
#include "base/integridade.hpp"

namespace velt {
namespace {

ArquivoRecibo reciboExemplo() {
    ArquivoRecibo r;
    r.cnpj = "11222333000181";
    r.dataEntrega = "15052008";
    r.horaEntrega = "143005";
    r.codigoDeclaracao = "1234567890";
    r.numeroRecibo = NumeroReciboAutentico(r.cnpj, r.codigoDeclaracao, MomentoDe(r.dataEntrega, r.horaEntrega));
    return r;
}

TEST(ArquivoRecibo, LinhasTemOsTamanhosEOsCamposVoltam) {
    ArquivoRecibo r = reciboExemplo();
    DadosMulta m;
    m.modelo = '2';
    m.mesesAtraso = 4;
    m.valorApurado = Moeda::deBruto(12345600);
    m.nomeAuditor = "JOSÉ DA SILVA";
    m.codigoMunicipio = "7107";
    r.multa = m;
    const auto linhas = MontaLinhasRecibo(r);
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].size(), 26u);
    EXPECT_EQ(linhas[1].size(), 131u);
    EXPECT_EQ(linhas[3].size(), 58u);

    const auto lido = InterpretaLinhasRecibo(linhas);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->numeroRecibo, r.numeroRecibo);
    EXPECT_EQ(lido->dataEntrega, "15052008");
    EXPECT_EQ(lido->codigoDeclaracao, "1234567890");
    ASSERT_TRUE(lido->multa);
    EXPECT_EQ(lido->multa->modelo, '2');
    EXPECT_EQ(lido->multa->mesesAtraso, 4);
    EXPECT_EQ(lido->multa->valorApurado, Moeda::deBruto(12345600));
    EXPECT_EQ(lido->multa->nomeAuditor, "JOSÉ DA SILVA");
    EXPECT_EQ(lido->multa->codigoMunicipio, "7107");
}

TEST(ArquivoRecibo, DanosSaoRecusados) {
    const auto boas = MontaLinhasRecibo(reciboExemplo());
    ASSERT_TRUE(InterpretaLinhasRecibo(boas));
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
    };
    auto troca = [&](std::size_t i, std::string l) {
        auto v = boas;
        v[i] = std::move(l);
        return v;
    };
    std::string l2Alterada = boas[1];
    // Flips one character between '1' and '2', so the line keeps its length and only its content
    // differs.
    l2Alterada[20] = l2Alterada[20] == '1' ? '2' : '1';
    const Caso casos[] = {
        {"linha 2 com 130 caracteres", troca(1, boas[1].substr(1))},
        {"linha 2 alterada", troca(1, l2Alterada)},
        {"linhas 1 e 2 trocadas", {boas[1], boas[0], boas[2], boas[3]}},
        {"sem a linha 4", {boas[0], boas[1], boas[2]}},
        {"linha 4 de outro recibo", troca(3, std::string(58, '0'))},
    };
    // Every damaged set must be refused, and the case name tells which one was not.
    for (const auto& c : casos) EXPECT_FALSE(InterpretaLinhasRecibo(c.linhas)) << c.nome;
}

// The penalty line swapped for a "TC" line, line 4 re-chained after it: the
// notice would disappear unless the "TC" line's own code is checked.
TEST(ArquivoRecibo, LinhaTCTemOCodigoConferido) {
    ArquivoRecibo r = reciboExemplo();
    r.multa = DadosMulta{};
    r.multa->modelo = '1';
    const auto boas = MontaLinhasRecibo(r);
    // Line 3 as `texto3` + `codigo3`, line 4 re-chained over the texts as the reader chains them.
    auto forjada = [&](const std::string& texto3, const std::string& codigo3, bool encadeia3) {
        CadeiaIntegridade c;
        CalcHash10Recibo(boas[0].substr(0, 16), c);
        CalcHash10Recibo(boas[1].substr(0, 121), c);
        if (encadeia3) CalcHash10Recibo(texto3, c);
        const std::string texto4 = boas[3].substr(0, 48);
        CalcHash10Recibo(texto4, c);
        return std::vector<std::string>{boas[0], boas[1], texto3 + codigo3, texto4 + c.TextoCodigoAcumulado};
    };
    const std::string tc = "TC" + std::string(250, ' ');
    // The penalty line's text fills 252 characters, and what follows is its code, computed over
    // that penalty text.
    const std::string codigoNL = boas[2].substr(252);
    EXPECT_FALSE(InterpretaLinhasRecibo(forjada(tc, codigoNL, true))) << "código da linha de multa mantido";
    EXPECT_FALSE(InterpretaLinhasRecibo(forjada(tc, "0000000000", true))) << "código qualquer";
    EXPECT_FALSE(InterpretaLinhasRecibo(forjada("TC", "", false))) << "linha TC sem código";
    // A "TC" line coded as the chain continues is a receipt without a penalty, whatever its length.
    CadeiaIntegridade c;
    CalcHash10Recibo(boas[0].substr(0, 16), c);
    CalcHash10Recibo(boas[1].substr(0, 121), c);
    // The chain continues through the two-character "TC" text, giving the code a consistent "TC"
    // line carries.
    CalcHash10Recibo("TC", c);
    const std::string codigoTC = c.TextoCodigoAcumulado;
    const auto lido = InterpretaLinhasRecibo(forjada("TC", codigoTC, true));
    ASSERT_TRUE(lido);
    EXPECT_FALSE(lido->multa);
}

TEST(ArquivoRecibo, GravaELeDoDisco) {
    const auto arq = std::filesystem::temp_directory_path() / "velt_teste_recibo.REC";
    // This receipt has no penalty, so the reread has no multa, and VA5 returns 1 for its number.
    GravaArquivoRecibo(arq, reciboExemplo());
    const auto lido = LeArquivoRecibo(arq);
    ASSERT_TRUE(lido);
    EXPECT_FALSE(lido->multa);
    EXPECT_EQ(VA5(lido->numeroRecibo, lido->cnpj, lido->codigoDeclaracao,
                  MomentoDe(lido->dataEntrega, lido->horaEntrega)),
              1);
    std::filesystem::remove(arq);
    // Once the file is removed, reading it gives an empty result.
    EXPECT_FALSE(LeArquivoRecibo(arq));
}

TEST(AutenticacaoRecibo, NumeroDependeDeCadaDado) {
    const ArquivoRecibo r = reciboExemplo();
    const auto m = MomentoDe(r.dataEntrega, r.horaEntrega);
    // VA5 returns 1 for the authentic set and 0 when any one input changes: one second later,
    // another CNPJ, another declaration code, or another number.
    EXPECT_EQ(VA5(r.numeroRecibo, r.cnpj, r.codigoDeclaracao, m), 1);
    auto outroSegundo = m;
    outroSegundo.segundo += 1;
    EXPECT_EQ(VA5(r.numeroRecibo, r.cnpj, r.codigoDeclaracao, outroSegundo), 0);
    EXPECT_EQ(VA5(r.numeroRecibo, "11222333000262", r.codigoDeclaracao, m), 0);
    EXPECT_EQ(VA5(r.numeroRecibo, r.cnpj, "1234567891", m), 0);
    EXPECT_EQ(VA5("12345", r.cnpj, r.codigoDeclaracao, m), 0);
}

TEST(ArquivoRecibo, VersaoDaAssinatura) {
    struct Caso {
        char tipo;
        const char* v1;
        const char* v2;
        const char* esperado;
    } casos[] = {
        {'1', "07", "123", ""}, {'2', "07", "999", "07"}, {'2', "12", "200", "20012"}, {'2', "  ", "200", ""},
        {'3', "07", "200", ""},
    };
    // Per the table, only type '2' with a non-blank first code yields a version. A second code of
    // "999" gives the first code alone ("07"); any other second code is put in front of it ("200"
    // + "12" = "20012").
    for (const auto& c : casos) {
        ArquivoRecibo r;
        r.tipo = c.tipo;
        r.codigoVersao = c.v1;
        r.codigoVersao2 = c.v2;
        EXPECT_EQ(VersaoAssinatura(r), c.esperado) << c.tipo << c.v1 << c.v2;
    }
}

}  // namespace
}  // namespace velt
