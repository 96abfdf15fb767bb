// The declaration profile and the transport memory.
#include "apoio_calculo.hpp"
#include "store/transporte.hpp"
#include "store/valor.hpp"

#include <gtest/gtest.h>

#include <clocale>

using namespace velt;
using namespace velt::teste;

// Checks the declaration profile and the transport memory. Clearing a profile zeroes its numbers
// and fills its fixed-width texts with zeros or blanks. Reloading a row inserted through
// AmbienteCalculo pads a NULL text, uppercases the state code and reads the amount. The transport
// tests keep cells by key, month and column in a MemoriaTransporte, read unstored cells as
// "1,2E-13" and round-trip the memory through the TRANSPORTE table per declaration and form. The
// number texts keep ',' as the decimal point under a pt_BR locale too.
TEST(Perfil, LimpaECarrega) {
    PerfilDeclaracao p;
    p.In_Declaracao = 7;
    p.In_MesesPeriodo = "1";
    LimpaPerfil(p);
    EXPECT_EQ(p.In_Declaracao, 0);
    EXPECT_EQ(p.In_MesesPeriodo.str(), "000000000000");
    EXPECT_EQ(p.In_Retificadora.str(), "0");
    EXPECT_EQ(p.Nu_CNPJ.str(), std::string(14, ' '));

    // fixed widths: padded and cut by characters
    p.Co_UF_Logradouro = "S";
    // A two-character field: "S" gains one trailing blank.
    EXPECT_EQ(p.Co_UF_Logradouro.str(), "S ");
    p.Da_MesInicioConvenioEstado = "0712";
    // A longer value keeps only its first two characters.
    EXPECT_EQ(p.Da_MesInicioConvenioEstado.str(), "07");
    p.Co_Natureza_Juridica = "ÇÃÕÉX";
    EXPECT_EQ(p.Co_Natureza_Juridica.str(), "ÇÃÕÉ");

    AmbienteCalculo a;
    a.declara({{"No_Nome_Empresarial", ""}, {"Co_UF_Logradouro", "sp"}, {"Va_LimiteConvenio", "1234567.89"}});
    // The column is set to NULL after the insert, so the reload below checks that NULL turns into
    // 150 blanks.
    a.p->banco->executa("UPDATE DECLARACAO SET No_Nome_Empresarial = NULL");
    CarregaPerfil(a.p->DeclaracaoAberta, *a.p->banco, a.p->DeclaracaoAberta.In_Declaracao);
    const auto& d = a.p->DeclaracaoAberta;
    EXPECT_EQ(d.No_Nome_Empresarial.str(), std::string(150, ' '));
    EXPECT_EQ(d.Co_UF_Logradouro.str(), "SP");
    EXPECT_EQ(d.Va_LimiteConvenio, *Moeda::deTextoPonto("1234567.89"));
    EXPECT_EQ(d.Nu_UltMesPeriodo, 12);
    EXPECT_EQ(AnoDeclaracao(*a.p, a.p->DeclaracaoAberta), "2007");

    // The profile is saved before the clear, so the restore brings "SP" back.
    GuardaPerfil(*a.p);
    LimpaPerfil(*a.p);
    EXPECT_FALSE(a.p->DeclaracaoAberta.aberta());
    RestauraPerfil(*a.p);
    EXPECT_EQ(a.p->DeclaracaoAberta.Co_UF_Logradouro.str(), "SP");
}

TEST(Transporte, MemoriaEMarcadores) {
    MemoriaTransporte m;
    // An unstored cell reads as "1,2E-13", which MoedaTransporte values as zero.
    EXPECT_EQ(LeTransporte(m, "8", 1, 1), "1,2E-13");  // never stored
    EXPECT_EQ(MoedaTransporte("1,2E-13"), Moeda{});
    // Written under " 8 " and read back under "8", so the blanks around the key do not matter.
    ASSERT_TRUE(GravaTransporte(m, " 8 ", 3, 1, "12,5"));
    EXPECT_EQ(LeTransporte(m, "8", 3, 1), "12,5");
    EXPECT_EQ(LeTransporte(m, "8", 4, 1), "0");  // key stored, cell empty
    EXPECT_TRUE(MarcaForcaGravacao(kTransporteForcaGravacao));
    EXPECT_EQ(MoedaTransporte(kTransporteForcaGravacao), Moeda{});  // compares as 0
    // Keys 102 to 124 are 23 keys, which with "8" makes 24; the next new key is refused.
    for (int k = 2; k <= 24; ++k) ASSERT_TRUE(GravaTransporte(m, std::to_string(100 + k), 1, 1, "1"));
    EXPECT_FALSE(GravaTransporte(m, "999", 1, 1, "1"));  // a 25th key finds no slot
    EXPECT_EQ(LeTransporte(m, "999", 1, 1), "1,2E-13");
    EXPECT_TRUE(GravaTransporte(m, "8", 5, 2, "3"));  // a known key still writes

    EXPECT_EQ(TextoTransporte(1.2e-13), "1,2E-13");
    EXPECT_EQ(TextoTransporte(1e-05), "1E-5");
    EXPECT_DOUBLE_EQ(NumeroTransporte("1E-5"), 0.00001);
    // The text of 0.00001 also counts as the force-write marker.
    EXPECT_TRUE(MarcaForcaGravacao(TextoTransporte(0.00001)));
    EXPECT_EQ(TextoTransporte(1234.5), "1234,5");
    EXPECT_EQ(TextoTransporte(*Moeda::deTextoPonto("-0.25")), "-0,25");
}

// The windows run under the user's locale, where the C library writes and reads
// ',' as the decimal point: the stored texts and the numbers read back stay the same.
TEST(Transporte, IguaisSobOLocaleDoUsuario) {
    // The destructor puts the previous LC_NUMERIC back on scope exit, even when the test skips or
    // fails.
    struct Locale {
        std::string antes = std::setlocale(LC_NUMERIC, nullptr);
        ~Locale() { std::setlocale(LC_NUMERIC, antes.c_str()); }
    } guarda;
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8")) GTEST_SKIP() << "locale pt_BR.UTF-8 ausente";
    EXPECT_EQ(TextoTransporte(1.2e-13), "1,2E-13");
    EXPECT_EQ(TextoTransporte(1234.5), "1234,5");
    EXPECT_EQ(TextoTransporte(8.1), "8,1");
    EXPECT_DOUBLE_EQ(NumeroTransporte("5,4"), 5.4);
    EXPECT_DOUBLE_EQ(NumeroTransporte("1,2E-13"), 1.2e-13);
    EXPECT_TRUE(MarcaForcaGravacao(kTransporteForcaGravacao));
    // A dot-decimal text is still read as 8.1 under the ',' locale.
    EXPECT_DOUBLE_EQ(realDe(Valor{std::string("8.1")}), 8.1);
}

TEST(Transporte, SalvaECarrega) {
    AmbienteCalculo a;
    const int64_t d = a.declara();
    Banco& b = *a.p->banco;
    MemoriaTransporte m;
    GravaTransporte(m, "8", 1, 1, "5,4");
    GravaTransporte(m, "8", 2, 1, kTransporteForcaGravacao);
    GravaTransporte(m, "11", 1, 1, "1.2E-13");
    SalvaTransportes(m, b, d, "04A");
    auto conta = [&] {
        return b.consulta("SELECT COUNT(*) AS n FROM TRANSPORTE WHERE In_Declaracao = ?", d).texto(0, "n");
    };
    // Key "8" has months 1 and 2 and key "11" has month 1: three value rows plus one key row for
    // each of the two keys.
    EXPECT_EQ(conta(), "5");  // two key rows, three value rows
    GravaTransporte(m, "8", 1, 1, "6");
    SalvaTransportes(m, b, d, "04A");
    SalvaTransportes(m, b, d, "04A");
    EXPECT_EQ(conta(), "5");  // updated in place, nothing inserted
    GravaTransporte(m, "8", 3, 1, "7");
    SalvaTransportes(m, b, d, "04A");
    EXPECT_EQ(conta(), "6");  // the new month only; the slot's key row is already there

    MemoriaTransporte n;
    CarregaTransportes(n, b, d, "04A");
    EXPECT_EQ(LeTransporte(n, "8", 1, 1), "6");
    EXPECT_TRUE(MarcaForcaGravacao(LeTransporte(n, "8", 2, 1)));
    EXPECT_EQ(LeTransporte(n, "8", 3, 1), "7");
    // Key "11" holds only month 1; month 4 reads "0" because the key exists.
    EXPECT_EQ(LeTransporte(n, "11", 4, 1), "0");
    CarregaTransportes(n, b, d, "04B");
    // Loading form 04B replaces the memory, and key "8" was never saved for that form.
    EXPECT_EQ(LeTransporte(n, "8", 1, 1), "1,2E-13");  // another form's memory
}
