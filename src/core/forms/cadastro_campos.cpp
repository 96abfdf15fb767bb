/*
 * Holds the static table of the bound fields of forms 02 and 03 and the lookups over it, by column
 * or by control. It also holds the key filter and the mask stripping that turn a typed or pasted
 * text into a column value, plus the check of that value. FiltraTeclaCampo is the single filter:
 * FiltraTextoCampo runs it over a whole text, and CriticaValorCadastro checks the column's size
 * with a character class matching the field's key class. The table is constexpr, so every pointer
 * the lookups return stays valid for the program's lifetime.
 */
#include "forms/cadastro_campos.hpp"

#include "base/cp1252.hpp"
#include "base/tecla.hpp"
#include "base/texto.hpp"

#include <algorithm>
#include <array>

namespace velt {

namespace {

// Table names tag each row of kCampos; the rows' order is the order CamposCadastro returns.
constexpr const char* kDeclaracao = "DECLARACAO";
constexpr const char* kRepresentante = "REPRESENTANTE_RESPONSAVEL";

using C = ClasseTecla;
using R = RegraCampo;

// clang-format off
constexpr CampoCadastro kCampos[] = {
    // form 02
    {"02", kDeclaracao, "No_Nome_Empresarial", "TDBTNome", "Nome Empresarial", "", "ALF", C::TextoLivre, R::Nenhuma, 150},
    {"02", kDeclaracao, "Co_Natureza_Juridica", "tdbmNatJur", "Código da Natureza Jurídica", "999\\-9", "NUM", C::Numerica, R::Natureza, 4},
    {"02", kDeclaracao, "Co_Atividade_Economica", "TDBMAtEcon", "Código da Atividade Econômica (CNAE-Fiscal)", "99.99\\-9\\/99", "NUM", C::Numerica, R::Nenhuma, 7, true},
    {"02", kDeclaracao, "Co_Tipo_Logradouro", "cmbTipo_Logradouro", "Tipo de Logradouro", "", "ALF", C::TextoLivre, R::TipoLogradouro, 2},
    {"02", kDeclaracao, "No_Logradouro", "TDBTLogradouro", "Logradouro", "", "ALF", C::TextoLivre, R::Nenhuma, 40},
    {"02", kDeclaracao, "Nu_Numero", "TDBTNumero", "Número", "", "ALF", C::TextoLivre, R::Nenhuma, 6},
    {"02", kDeclaracao, "No_Complemento", "TDBTComplemento", "Complemento", "", "ALF", C::TextoLivre, R::Nenhuma, 50},
    {"02", kDeclaracao, "No_Bairro", "TDBTBairro", "Bairro/Distrito", "", "ALF", C::TextoLivre, R::Nenhuma, 50},
    {"02", kDeclaracao, "Co_UF_Logradouro", "TDBMUF_Logradouro", "UF", "", "ALF", C::TextoLivre, R::UFLogradouro, 2},
    {"02", kDeclaracao, "Co_Municipio", "cmbMunicipio", "Município", "", "ALF", C::TextoLivre, R::Municipio, 4},
    {"02", kDeclaracao, "Nu_CEP_UF_Logradouro", "TDBMCEP", "CEP", "99999\\-999", "NUM", C::Numerica, R::Nenhuma, 8},
    {"02", kDeclaracao, "Nu_DDD_Logradouro", "TDBTDDDTel", "DDD", "", "NUM", C::Numerica, R::Nenhuma, 4},
    {"02", kDeclaracao, "Nu_Telefone", "TDBTTel", "Telefone", "", "NUM", C::Numerica, R::Nenhuma, 8},
    {"02", kDeclaracao, "Nu_DDD_Fax", "TDBTDDDFax", "DDD do Fax", "", "NUM", C::Numerica, R::Nenhuma, 4},
    {"02", kDeclaracao, "Nu_Fax", "TDBTFax", "Fax", "", "NUM", C::Numerica, R::Nenhuma, 8},
    {"02", kDeclaracao, "Nu_Caixa_Postal", "TDBTCxPostal", "Caixa Postal", "", "NUM", C::Numerica, R::Nenhuma, 6},
    {"02", kDeclaracao, "Co_UF_Caixa_Postal", "TDBMUF_Caixa_Postal", "UF da Caixa Postal", "", "ALF", C::TextoLivre, R::UF, 2},
    {"02", kDeclaracao, "Nu_CEP_Caixa_Postal", "TDBMCEPCxPostal", "CEP da Caixa Postal", "99999\\-999", "NUM", C::Numerica, R::Nenhuma, 8},
    {"02", kDeclaracao, "No_Email", "TDBTEMail", "Correio Eletrônico", "", "ALF", C::Email, R::Nenhuma, 115},
    // form 03: the representative
    {"03", kRepresentante, "No_Representante", "TDBTNomeRepresentante", "Nome do Representante", "", "ALF", C::TextoLivre, R::Nenhuma, 150},
    {"03", kRepresentante, "Nu_CPF_Representante", "TDBMCPFRepresentante", "CPF do Representante", "999\\.999\\.999\\-99", "CPF_REPRESENTANTE", C::Numerica, R::CPFRepresentante, 11},
    {"03", kRepresentante, "Nu_DDD_Telefone_Representante", "TDBTDDDTelRepresentante", "DDD do Telefone do Representante", "", "NUM", C::Numerica, R::Nenhuma, 4},
    {"03", kRepresentante, "Nu_Telefone_Representante", "TDBTTelRepresentante", "Telefone do Representante", "", "NUM", C::Numerica, R::Nenhuma, 8},
    {"03", kRepresentante, "Nu_Ramal_Representante", "TDBTRamalRepresentante", "Ramal do Representante", "", "NUM", C::Numerica, R::Nenhuma, 5},
    {"03", kRepresentante, "Nu_DDD_Fax_Representante", "TDBTDDDFaxRepresentante", "DDD do Fax do Representante", "", "NUM", C::Numerica, R::Nenhuma, 4},
    {"03", kRepresentante, "Nu_Fax_Representante", "TDBTFaxRepresentante", "Fax do Representante", "", "NUM", C::Numerica, R::Nenhuma, 8},
    {"03", kRepresentante, "No_Email_Representante", "TDBTEMailRepresentante", "Correio Eletrônico do Representante", "", "ALF", C::Email, R::Nenhuma, 115},
    // form 03: the person responsible for filling in
    {"03", kRepresentante, "No_Responsavel", "TDBTNomeResponsavel", "Nome do Responsável", "", "ALF", C::TextoLivre, R::Nenhuma, 150},
    {"03", kRepresentante, "Nu_CPF_Responsavel", "TDBMCPFResponsavel", "CPF do Responsável", "999\\.999\\.999\\-99", "CPF_RESPONSAVEL", C::Numerica, R::CPFResponsavel, 11},
    {"03", kRepresentante, "Nu_CRC_Responsavel", "TDBTCRCResponsavel", "Registro no CRC", "", "ALF", C::TextoLivre, R::Nenhuma, 15},
    {"03", kRepresentante, "Co_UF_CRC_Responsavel", "TDBMUF_CRCResponsavel", "UF do CRC", "", "ALF", C::TextoLivre, R::UF, 2},
    {"03", kRepresentante, "Nu_DDD_Telefone_Responsavel", "TDBTDDDTelResponsavel", "DDD do Telefone do Responsável", "", "NUM", C::Numerica, R::Nenhuma, 4},
    {"03", kRepresentante, "Nu_Telefone_Responsavel", "TDBTTelResponsavel", "Telefone do Responsável", "", "NUM", C::Numerica, R::Nenhuma, 8},
    {"03", kRepresentante, "Nu_Ramal_Responsavel", "TDBTRamalResponsavel", "Ramal do Responsável", "", "NUM", C::Numerica, R::Nenhuma, 5},
    {"03", kRepresentante, "Nu_DDD_Fax_Responsavel", "TDBTDDDFaxResponsavel", "DDD do Fax do Responsável", "", "NUM", C::Numerica, R::Nenhuma, 4},
    {"03", kRepresentante, "Nu_Fax_Responsavel", "TDBTFaxResponsavel", "Fax do Responsável", "", "NUM", C::Numerica, R::Nenhuma, 8},
    {"03", kRepresentante, "No_Email_Responsavel", "TDBTEMailResponsavel", "Correio Eletrônico do Responsável", "", "ALF", C::Email, R::Nenhuma, 115},
};
// clang-format on

bool iguais(std::string_view a, std::string_view b) { return Maiusculas(a) == Maiusculas(b); }

// The class of FiltraTecla for a field class: numbers, e-mail characters, free text.
const char* classeFiltro(ClasseTecla c) {
    // Maps the field's key class to the class argument FiltraTecla takes.
    switch (c) {
        case ClasseTecla::Numerica: return "1";
        case ClasseTecla::Email: return "4";
        case ClasseTecla::TextoLivre: return "2";
    }
    // Reached only for a value outside the enum; it falls back to the free-text class.
    return "2";
}

}  // namespace

// A view over the static array; nothing is copied.
std::span<const CampoCadastro> CamposCadastro() { return kCampos; }

const CampoCadastro* CampoPorColuna(std::string_view coluna) {
    // Linear scan comparing upper-cased names, so "no_bairro" finds No_Bairro; the first match
    // wins.
    for (const auto& c : kCampos)
        if (iguais(c.coluna, coluna)) return &c;
    return nullptr;
}

const CampoCadastro* CampoPorControle(std::string_view controle) {
    // Control names are compared exactly, case included.
    for (const auto& c : kCampos)
        if (controle == c.controle) return &c;
    return nullptr;
}

bool AtalhoComControle(char32_t codigo) {
    // Twelve codes, searched with a linear find.
    static constexpr std::array<char32_t, 12> kAtalhos{1, 4, 5, 6, 7, 9, 13, 14, 16, 18, 19, 20};
    return std::find(kAtalhos.begin(), kAtalhos.end(), codigo) != kAtalhos.end();
}

char32_t FiltraTeclaCampo(const CampoCadastro& campo, char32_t codigo, bool controle) {
    // Checked first, so with Ctrl held these codes reach the menu even in a numeric field.
    if (controle && AtalhoComControle(codigo)) return codigo;
    // Backspace passes with or without Ctrl.
    if (codigo == 8) return codigo;
    // the field's own filter: control characters and delete
    if (codigo < 32 || codigo == 127) return 0;
    const char32_t c = FiltraTecla(codigo, classeFiltro(campo.tecla), false, false);
    // Only a character that passed is upper-cased, and only in a state field: 's' typed into
    // Co_UF_Logradouro becomes 'S'.
    return c != 0 && campo.uf() ? Maiuscula(c) : c;
}

std::string FiltraTextoCampo(const CampoCadastro& campo, std::string_view texto,
                             std::optional<char32_t>* recusado) {
    // Reset first, so a caller sees empty when nothing was dropped.
    if (recusado) recusado->reset();
    std::string saida;
    for (char32_t c : decodificaUtf8(texto)) {
        // Backspace would pass FiltraTeclaCampo, so inside a whole text it is counted as dropped.
        const char32_t f = c == 8 ? 0 : FiltraTeclaCampo(campo, c, false);
        if (f == 0) {
            // Only the first dropped character is recorded; the rest of the text is still
            // filtered.
            if (recusado && !*recusado) *recusado = c;
            continue;
        }
        // Passing characters are re-encoded as UTF-8 in their original order.
        acrescentaUtf8(saida, f);
    }
    return saida;
}

std::optional<RecusaCampo> CriticaValorCadastro(const CampoCadastro& campo, std::string_view valor) {
    // The key class picks the character class the check enforces; the column's size and the
    // caption go into the refusal.
    const CaracteresCampo classe = campo.tecla == ClasseTecla::Numerica ? CaracteresCampo::Digitos
                                   : campo.tecla == ClasseTecla::Email  ? CaracteresCampo::Email
                                                                        : CaracteresCampo::TextoLivre;
    return CriticaTextoCampo(valor, campo.tamanho, classe, campo.legenda);
}

std::string ValorSemMascara(const CampoCadastro& campo, std::string_view texto) {
    const std::string_view mascara(campo.mascara);
    // An unmasked field keeps the text as given, blanks included.
    if (mascara.empty()) return std::string(texto);
    std::string literais;
    // A backslash escapes the next character into the literal set, and any character other than
    // '9' is a literal too. Example: "99.99\-9\/99" yields ".-/". A trailing backslash with
    // nothing after it becomes a literal itself.
    for (size_t i = 0; i < mascara.size(); ++i)
        if (mascara[i] == '\\' && i + 1 < mascara.size()) literais += mascara[++i];
        else if (mascara[i] != '9') literais += mascara[i];
    std::string saida;
    // Literals and blanks are removed wherever they appear, not by position: " 12.34-5/67" gives
    // "1234567".
    for (char c : texto)
        if (c != ' ' && literais.find(c) == std::string::npos) saida += c;
    return saida;
}

}  // namespace velt
