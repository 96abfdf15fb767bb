#include "base/integridade.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace velt;

TEST(Integridade, DigitoVerificador) {
    struct Caso { const char* digitos; int quantidade; int peso; int esperado; };
    const Caso casos[] = {
        {"1111111111", 11, 9, 6},     // weights 2..9, 2, 3: sum 49, 49 mod 11 = 5
        {"1000000001", 11, 9, 6},     // the weight wraps: first digit weighs 3
        {"112223330001", 13, 9, 8},   // CNPJ 11.222.333/0001-81
        {"1122233300018", 14, 9, 1},
        {"529982247", 10, 10, 2},     // CPF 529.982.247-25
        {"5299822472", 11, 11, 5},
        {"1111111111999", 11, 9, 6},  // only the first count - 1 digits count
        {"6", 2, 9, 0},               // remainder 1: 11 - 1 = 10 gives 0
        {"0000000000", 11, 9, 0},     // remainder 0: 11 gives 0
        {"", 1, 9, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalculaDigitoVerificador(c.digitos, c.quantidade, c.peso), c.esperado) << c.digitos;
}

TEST(Integridade, Crc32EncadeadoSemSinal) {
    // Standard check value 0xCBF43926: the top bit is set.
    std::int32_t crc = Crc32("123456789", 0);
    EXPECT_LT(crc, 0);
    EXPECT_EQ(CodigoDezDigitos(crc), "3421780262");
    EXPECT_EQ(Crc32("6789", Crc32("12345", 0)), crc);
    EXPECT_EQ(Crc32("", 0), 0);
    EXPECT_EQ(CodigoDezDigitos(0), "0000000000");
    EXPECT_EQ(CodigoDezDigitos(-1), "4294967295");
    EXPECT_EQ(CodigoDezDigitos(std::numeric_limits<std::int32_t>::min()), "2147483648");
    EXPECT_EQ(CodigoDezDigitos(12345), "0000012345");
}

TEST(Integridade, CodigoDeLinhaEEncadeamento) {
    CadeiaIntegridade cadeia;
    std::string c1 = CalcHash10("R01LINHA UM", cadeia);
    EXPECT_EQ(c1, CodigoDezDigitos(Crc32("R01LINHA UM", 0)));
    std::int32_t esperado = Crc32("R01LINHA UM" + c1, 0);
    EXPECT_EQ(cadeia.CodigoAcumulado, esperado);
    EXPECT_EQ(cadeia.TextoCodigoAcumulado, CodigoDezDigitos(esperado));

    std::string c2 = CalcHash10("R02LINHA DOIS", cadeia);
    EXPECT_EQ(c2, CodigoDezDigitos(Crc32("R02LINHA DOIS", 0)));  // a line's code ignores the chain
    EXPECT_EQ(cadeia.CodigoAcumulado, Crc32("R02LINHA DOIS" + c2, esperado));

    // Receipt lines continue the chain over the bare text.
    std::int32_t antes = cadeia.CodigoAcumulado;
    std::string c3 = CalcHash10Recibo("REC000", cadeia);
    EXPECT_EQ(c3, CodigoDezDigitos(Crc32("REC000", 0)));
    EXPECT_EQ(cadeia.CodigoAcumulado, Crc32("REC000", antes));

    // The same lines from a fresh chain give the same codes; swapping them does not.
    CadeiaIntegridade a, b;
    CalcHash10("R01LINHA UM", a);
    CalcHash10("R02LINHA DOIS", a);
    CalcHash10("R02LINHA DOIS", b);
    CalcHash10("R01LINHA UM", b);
    EXPECT_EQ(a.CodigoAcumulado, Crc32("R02LINHA DOIS" + c2, esperado));
    EXPECT_NE(a.CodigoAcumulado, b.CodigoAcumulado);
    a.zera();
    EXPECT_EQ(a.CodigoAcumulado, 0);
    EXPECT_EQ(a.TextoCodigoAcumulado, "0000000000");
}

TEST(Integridade, TextoConvertidoParaWindows1252) {
    CadeiaIntegridade cadeia;
    EXPECT_EQ(CalcHash10("NOME Ç", cadeia), CodigoDezDigitos(Crc32("NOME \xC7", 0)));
}
