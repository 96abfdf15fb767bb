#include <gtest/gtest.h>

#include <algorithm>

#include "base/integridade.hpp"
#include "decfile/numero_controle.hpp"

using namespace velt;

TEST(NumeroControle, DigitosDoValorECnpjComVerificadores) {
    const std::string n = MontaNumeroControle("0123456789", "11222333000181");
    ASSERT_EQ(n.size(), 14u);
    EXPECT_EQ(n[0], '7');
    // each of the ten digits used once, then the CNPJ's 13th digit
    std::string dez = n.substr(1, 10);
    std::sort(dez.begin(), dez.end());
    EXPECT_EQ(dez, "0123456789");
    EXPECT_EQ(n[11], '8');
    EXPECT_EQ(n[12] - '0', CalculaDigitoVerificador(n.substr(0, 12), 13, 9));
    EXPECT_EQ(n[13] - '0', CalculaDigitoVerificador(n.substr(0, 13), 14, 9));
    // a different running value gives a different number
    EXPECT_NE(MontaNumeroControle("0123456780", "11222333000181"), n);
}
