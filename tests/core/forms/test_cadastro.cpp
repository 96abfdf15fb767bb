// The fields of forms 02 and 03: the key filter of each field class, the checks
// and storing of one value (states, municipality, legal nature, CPF, sizes,
// hostile texts), and the labels of form 01.
#include "../calc/apoio_calculo.hpp"
#include "forms/cadastro_campos.hpp"
#include "forms/cadastro_gravacao.hpp"
#include "forms/ficha01.hpp"

#include <gtest/gtest.h>

using namespace velt;
using namespace velt::teste;

namespace {

const CampoCadastro& campo(const char* coluna) {
    const CampoCadastro* c = CampoPorColuna(coluna);
    if (!c) throw std::invalid_argument(coluna);
    return *c;
}

std::string le(AmbienteCalculo& a, int64_t k, const char* coluna) {
    return LeCampoCadastro(*a.p->banco, k, campo(coluna));
}

ResultadoCampo grava(AmbienteCalculo& a, int64_t k, const char* coluna, std::string_view valor) {
    return GravaCampoCadastro(*a.p->banco, a.p->DeclaracaoAberta, k, campo(coluna), valor);
}

}  // namespace

TEST(Cadastro, FiltroDeTeclasPorClasse) {
    struct Caso {
        const char* coluna;
        char32_t tecla;
        bool controle;
        char32_t esperado;
    };
    const Caso casos[] = {
        // e-mail characters: no comma, the blank passes
        {"No_Email", U',', false, 0},
        {"No_Email", U' ', false, U' '},
        {"No_Email", U'@', false, U'@'},
        {"No_Email", U'_', false, U'_'},
        {"No_Email_Representante", U';', false, 0},
        {"No_Email", U'ç', false, 0},
        // free text: "*", "_", "[", "%" dropped; accented letters and "Ç" pass
        {"No_Nome_Empresarial", U'*', false, 0},
        {"No_Nome_Empresarial", U'_', false, 0},
        {"No_Nome_Empresarial", U'[', false, 0},
        {"No_Nome_Empresarial", U'%', false, 0},
        {"No_Nome_Empresarial", U'Ç', false, U'Ç'},
        {"No_Nome_Empresarial", U'ã', false, U'ã'},
        {"No_Nome_Empresarial", U',', false, U','},
        {"No_Nome_Empresarial", U'Ð', false, 0},
        // numbers: digits and the blank only, neither decimals nor sign
        {"Nu_Telefone", U'7', false, U'7'},
        {"Nu_Telefone", U' ', false, U' '},
        {"Nu_Telefone", U',', false, 0},
        {"Nu_Telefone", U'.', false, 0},
        {"Nu_Telefone", U'-', false, 0},
        {"Nu_CPF_Representante", U'a', false, 0},
        // a state is upper-cased
        {"Co_UF_Logradouro", U's', false, U'S'},
        {"Co_UF_CRC_Responsavel", U'j', false, U'J'},
        // Ctrl: the menu shortcuts pass, other control codes do not; backspace always
        {"No_Nome_Empresarial", 14, true, 14},
        {"Nu_Telefone", 1, true, 1},
        {"No_Nome_Empresarial", 3, true, 0},
        {"No_Nome_Empresarial", 14, false, 0},
        {"Nu_Telefone", 8, false, 8},
        {"No_Nome_Empresarial", 127, false, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FiltraTeclaCampo(campo(c.coluna), c.tecla, c.controle), c.esperado)
            << c.coluna << " " << static_cast<unsigned>(c.tecla) << (c.controle ? " Ctrl" : "");
}

TEST(Cadastro, TabelaDeCampos) {
    // every column of both rows once, and the e-mail and CPF classes
    EXPECT_EQ(CamposCadastro().size(), 19u + 18u);
    EXPECT_EQ(campo("no_email").controle, std::string("TDBTEMail"));
    EXPECT_EQ(campo("Nu_CPF_Responsavel").classe, std::string("CPF_RESPONSAVEL"));
    EXPECT_EQ(CampoPorColuna("In_Declaracao"), nullptr);
    EXPECT_EQ(ValorSemMascara(campo("Nu_CPF_Representante"), "111.444.777-35"), "11144477735");
    EXPECT_EQ(ValorSemMascara(campo("Nu_CEP_UF_Logradouro"), "01001-   "), "01001");
    EXPECT_EQ(ValorSemMascara(campo("No_Nome_Empresarial"), " A-B. "), " A-B. ");
}

TEST(Cadastro, ValoresAceitosERecusados) {
    AmbienteCalculo a;
    const int64_t k = a.declara();
    struct Caso {
        const char* coluna;
        std::string valor;
        bool aceito;
        const char* codigo;    // message of the refusal or information
        const char* guardado;  // the column afterwards
    };
    const Caso casos[] = {
        {"Co_UF_Logradouro", "sp", true, "", "SP"},
        {"Co_UF_Logradouro", "ZZ", false, "000270", "SP"},
        {"Co_UF_Caixa_Postal", "XX", false, "000270", ""},
        {"Co_UF_CRC_Responsavel", "rj", true, "", "RJ"},
        {"Co_UF_CRC_Responsavel", "R1", false, "000270", "RJ"},
        {"Co_Municipio", "7107", true, "", "7107"},
        {"Co_Municipio", "0770", false, "000280", "7107"},  // a municipality of RJ
        {"Co_Natureza_Juridica", "0000", true, "", "0000"},
        {"Co_Natureza_Juridica", "206-2", true, "", "2062"},
        {"Co_Natureza_Juridica", "9999", false, "000200", "2062"},
        {"Co_Tipo_Logradouro", "99", false, "000245", ""},
        {"Nu_CPF_Representante", "00000000000", false, "000490", ""},
        {"Nu_CPF_Representante", "111.444.777-35", true, "000470", "11144477735"},
        {"Nu_CPF_Representante", "11144477735", true, "", "11144477735"},  // unchanged: no notice
        {"Nu_CPF_Representante", "11144477736", false, "000490", "11144477735"},
        {"Nu_CPF_Responsavel", "00000000000", false, "000490", ""},
        {"Nu_CPF_Responsavel", "529.982.247-25", true, "", "52998224725"},
        {"Nu_CPF_Responsavel", "", true, "", ""},
        {"Nu_CEP_UF_Logradouro", "01001-000", true, "", "01001000"},
        {"No_Email", "a,b@c.com", false, "", ""},
        {"No_Email", "contato @empresa.com.br", true, "", "contato @empresa.com.br"},
        {"No_Nome_Empresarial", "A*B", false, "", "EMPRESA DE TESTE LTDA"},
        {"No_Nome_Empresarial", "A_B", false, "", "EMPRESA DE TESTE LTDA"},
        {"No_Nome_Empresarial", "AÇÚCAR & CIA LTDA", true, "", "AÇÚCAR & CIA LTDA"},
        {"Nu_Telefone", "3222-3333", false, "", ""},
        {"Nu_DDD_Logradouro", "11", true, "", "11"},
        // a number takes no blank: the file's reader would drop the whole record
        {"Nu_Telefone", "1234 567", false, "", ""},
        {"Nu_DDD_Fax", "0 11", false, "", ""},
        {"Nu_Caixa_Postal", "12 345", false, "", ""},
        {"Nu_Ramal_Responsavel", "12 3", false, "", ""},
        {"No_Logradouro", "RUA \xC3(", false, "", ""},  // not UTF-8
        {"No_Logradouro", "  RUA A  ", true, "", "RUA A"},  // stored as the file and a copy give it back
    };
    for (const auto& c : casos) {
        const auto r = grava(a, k, c.coluna, c.valor);
        EXPECT_EQ(r.aceito, c.aceito) << c.coluna << " " << c.valor;
        EXPECT_EQ(r.codigo, c.codigo) << c.coluna << " " << c.valor;
        EXPECT_EQ(!r.texto.empty(), !c.aceito && !*c.codigo) << c.coluna << " " << c.valor;
        EXPECT_EQ(r.valor, c.guardado) << c.coluna << " " << c.valor;
        EXPECT_EQ(le(a, k, c.coluna), c.guardado) << c.coluna << " " << c.valor;
    }
    // the profile follows the name and the legal nature
    EXPECT_EQ(a.p->DeclaracaoAberta.No_Nome_Empresarial.aparado(), "AÇÚCAR & CIA LTDA");
    EXPECT_EQ(a.p->DeclaracaoAberta.Co_Natureza_Juridica.aparado(), "2062");
    EXPECT_EQ(a.p->DeclaracaoAberta.No_Natureza_Juridica.aparado(), "Sociedade Empresária Limitada");
}

TEST(Cadastro, NovaUFLimpaOMunicipio) {
    AmbienteCalculo a;
    const int64_t k = a.declara();
    ASSERT_TRUE(grava(a, k, "Co_UF_Logradouro", "SP").aceito);
    ASSERT_TRUE(grava(a, k, "Co_Municipio", "7107").aceito);
    // the same state keeps the municipality, another one clears it
    EXPECT_FALSE(grava(a, k, "Co_UF_Logradouro", "sp").municipioLimpo);
    EXPECT_EQ(le(a, k, "Co_Municipio"), "7107");
    const auto r = grava(a, k, "Co_UF_Logradouro", "RJ");
    EXPECT_TRUE(r.municipioLimpo);
    EXPECT_EQ(le(a, k, "Co_Municipio"), "");
    EXPECT_EQ(a.p->DeclaracaoAberta.Co_UF_Logradouro.aparado(), "RJ");

    // while a state is typed: the list is enabled by a known state; a new or emptied state clears the municipality
    struct Caso {
        const char* texto;
        const char* armazenado;
        bool habilitada, limpa;
    } casos[] = {
        {"S", "RJ", false, false}, {"SP", "RJ", true, true}, {"SP", "SP", true, false},
        {"ZZ", "SP", false, false}, {"", "SP", false, true},
    };
    for (const auto& c : casos) {
        const auto r2 = UFDigitada(*a.p->banco, c.texto, c.armazenado);
        EXPECT_EQ(r2.listaHabilitada, c.habilitada) << c.texto << "/" << c.armazenado;
        EXPECT_EQ(r2.limpaMunicipio, c.limpa) << c.texto << "/" << c.armazenado;
    }
}

TEST(Cadastro, TextosHostisGuardadosComoDigitadosOuRecusados) {
    AmbienteCalculo a;
    const int64_t k = a.declara();
    const std::string injecao = "'; DROP TABLE DECLARACAO; --";
    auto r = grava(a, k, "No_Nome_Empresarial", injecao);
    EXPECT_TRUE(r.aceito);
    EXPECT_EQ(le(a, k, "No_Nome_Empresarial"), injecao);
    r = grava(a, k, "No_Representante", "O'BRIEN (JÚNIOR)");
    EXPECT_TRUE(r.aceito);
    EXPECT_EQ(le(a, k, "No_Representante"), "O'BRIEN (JÚNIOR)");
    r = grava(a, k, "No_Representante", "O'BRIEN \"JR\"");
    EXPECT_EQ(r.texto, "O caractere \"\"\" não é aceito no campo \"Nome do Representante\".");

    // too long, or with control characters: refused with a message, the row as it was
    r = grava(a, k, "No_Nome_Empresarial", std::string(10000, 'A'));
    EXPECT_FALSE(r.aceito);
    EXPECT_EQ(r.texto, "O campo \"Nome Empresarial\" aceita no máximo 150 caracteres.");
    r = grava(a, k, "No_Logradouro", "RUA\tA");
    EXPECT_FALSE(r.aceito);
    EXPECT_EQ(r.texto, "O caractere de código 9 não é aceito no campo \"Logradouro\".");
    r = grava(a, k, "No_Email", std::string("a\0b", 3));
    EXPECT_EQ(r.texto, "O caractere de código 0 não é aceito no campo \"Correio Eletrônico\".");
    EXPECT_EQ(le(a, k, "No_Nome_Empresarial"), injecao);
    EXPECT_EQ(le(a, k, "No_Email"), "");
    // exactly the column's size passes
    EXPECT_TRUE(grava(a, k, "No_Nome_Empresarial", std::string(149, 'A') + "Ç").aceito);
    EXPECT_EQ(a.p->banco->consulta("SELECT Count(*) FROM DECLARACAO").texto(0, "Count(*)"), "1");
}

TEST(Cadastro, RotulosDaFicha01) {
    AmbienteCalculo a;
    a.declara({{"In_Retificadora", "1"}, {"Nu_ReciboRetificadora", "123456789012"}, {"In_ICMS", "1"},
               {"In_ConvenioEstado", "1"}, {"Da_MesInicioConvenioEstado", "04"}, {"In_CriterioReceita", "2"}});
    const auto r = RotulosFicha01(*a.p, a.p->DeclaracaoAberta);
    EXPECT_EQ(r[0].texto(), "Ano-calendário:  2007");
    EXPECT_EQ(r[1].valor, "");  // not a special situation
    EXPECT_EQ(r[2].texto(), "Retificadora:  SIM");
    EXPECT_EQ(r[4].texto(), "Período:  01/01/2007   a   31/12/2007");
    EXPECT_EQ(r[6].texto(), "CNPJ:  11.222.333/0001-81");
    EXPECT_EQ(r[8].texto(), "Exclusão do Simples:   NÃO ");
    EXPECT_EQ(r[12].valor, "Microempresa");
    EXPECT_EQ(r[15].valor, "SIM");
    EXPECT_FALSE(r[16].valor.empty());
    EXPECT_EQ(r[19].valor, "");  // no municipal agreement
    EXPECT_EQ(r[22].texto(), "Número do Recibo da Declaração Retificada:  1234567890-12");
    EXPECT_EQ(r[24].texto(), "Critério de Reconhecimento das Receitas:  Competência");

    a.declara({{"Nu_ReciboRetificadora", "000000000000"}});
    EXPECT_EQ(RotulosFicha01(*a.p, a.p->DeclaracaoAberta)[22].valor, "");
}
