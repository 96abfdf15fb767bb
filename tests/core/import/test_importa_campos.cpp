// Field texts by format code.
#include "import/importa_campos.hpp"

#include <gtest/gtest.h>

using namespace velt;

namespace {

// The test amounts are fixed literals, so the optional is dereferenced without a check.
Valor M(const char* t) { return *Moeda::deTextoPonto(t); }

// One conversion: the format code, the raw field text, whether the field lies past the record's
// last one, and the expected error code and stored value.
struct CasoCampo {
    int codigo;
    const char* texto;
    bool aposUltimo;
    const char* erro;  // "" when valid
    // Compared only when the conversion is valid and guarda is set; otherwise it is ignored.
    Valor valor;
};

// Example rows: code 10 reads "0000012345" as 123.45 but rejects a minus sign, which code 11
// accepts. Codes 16 and 15 scale the same digits by 10000 and by 100.
const CasoCampo kCasos[] = {
    {10, "0000012345", false, "", M("123.45")},
    {10, "-000012345", false, "900245", {}},
    {10, "00000ABC45", false, "900240", {}},
    {11, "-000012345", false, "", M("-123.45")},
    {11, "00000000000000", false, "", M("0")},
    {11, "  123", false, "900240", {}},
    {17, "0000000001", false, "", M("0.01")},
    {34, "0000001234", false, "", M("1.234")},
    {16, "00012345", false, "", M("1.2345")}  /* 12345.0f / 10000.0f, to four places */,
    {15, "00012345", false, "", M("123.45")}  /* 12345.0f / 100.0f, to four places */,
    {12, "0000000099", false, "", M("0")},
    {13, "-000000099", false, "", M("0")},
    {2, "  nome a\xE7\xFA" "car  ", false, "", std::string("NOME AÇÚCAR")},  // Windows-1252 in, UTF-8 out
    {3, "  0123", false, "", std::string("0123")},
    {3, "     ", false, "", std::string("")},
    {3, "12 34", false, "900240", {}},
    {4, "0042", false, "", std::string("0042")},
    {4, " 042", false, "900240", {}},
    {5, "0000", false, "", Valor{}},
    {5, "0012", false, "", std::string("0012")},
    {5, "    ", false, "", std::string("    ")},
    {21, "    ", false, "900240", {}},
    {20, "0000", false, "", std::string("0000")},
    {20, "0001", false, "900235", {}},
    {22, "0000", false, "", int64_t{0}},
    {22, "0003", false, "", int64_t{1}},
    {35, "00000000", false, "", Valor{}},
    {36, "-0000012", false, "900240", {}},
    {36, "ABC     ", false, "", std::string("ABC")},
    {39, "20071231", false, "", std::string("20071231")},
    {1, "    ", false, "", std::string("    ")},
    {1, "1234", false, "900240", {}},
    {1, "1234", true, "", Valor{}},
    {0, "lixo", false, "", Valor{}},
};

TEST(ImportaCampos, CodigosDeFormato) {
    for (const auto& c : kCasos) {
        const auto r = ConverteCampo(c.codigo, c.texto, c.aposUltimo);
        // The trace names the code and text, so a failure inside the loop shows which row broke.
        SCOPED_TRACE(std::to_string(c.codigo) + " [" + c.texto + "]");
        EXPECT_TRUE(r.tratado);
        EXPECT_EQ(r.valido, std::string(c.erro).empty());
        if (!r.valido) {
            EXPECT_EQ(r.erro, c.erro);
        } else if (r.guarda) {
            EXPECT_EQ(r.valor, c.valor);
        }
    }
}

// Code 9 is valid without consuming its text. An unknown code such as 77 is reported as neither
// handled nor valid.
TEST(ImportaCampos, CodigoNoveNaoAvancaECodigoDesconhecidoNaoETratado) {
    EXPECT_FALSE(ConverteCampo(9, "abc", false).avanca);
    EXPECT_TRUE(ConverteCampo(9, "abc", false).valido);
    const auto r = ConverteCampo(77, "abc", false);
    EXPECT_FALSE(r.tratado);
    EXPECT_FALSE(r.valido);
}

// The domain check of code 6 reports a different code on form 06 than on form 02, and code 39 with
// "0" reports no domain error.
TEST(ImportaCampos, DominioDoCodigo6NaFicha06TemMensagemPropria) {
    EXPECT_EQ(ConverteCampo(6, "52998224725   ", false, "06").erroDominio, "900050");
    EXPECT_EQ(ConverteCampo(6, "52998224725   ", false, "02").erroDominio, "900240");
    EXPECT_TRUE(ConverteCampo(39, "0", false).erroDominio.empty());
}

}  // namespace
