/*
 * Keeps the REC and RECREP layouts as static vectors built on the first call. Their fields are in
 * line order with no positions, so each field starts where the previous one ended. LeCamposRecibo
 * cuts a line by walking these widths over decoded characters, so widths count characters, not
 * bytes. TotalSimplesDevidoREC reads the amount from the fields cut from a REC line.
 */
#include "decfile/layout_recibo.hpp"

#include "base/cp1252.hpp"
#include "base/texto.hpp"

namespace velt {

namespace {
using F = FormaCampoRecibo;
}  // namespace

const std::vector<CampoRecibo>& LayoutLinhaREC() {
    // The three Cabecalho fields copy header characters from 0-based positions 161, 163 and 237,
    // which are header positions 162, 164 and 238. The empty fixo is only there to reach
    // posCabecalho in the brace list.
    static const std::vector<CampoRecibo> l{
        {"Tag", 8, F::Fixo, "TRELMORA"},
        {"Nu_CNPJ", 14, F::NumeroZeros},
        {kRecAnoReferencia, 4, F::AnoReferencia},
        {"In_Retificadora", 1, F::Retificadora},
        {"Nu_ReciboRetificadora", 12, F::Texto},
        {"In_Evento", 1, F::Numero},
        {"Da_Evento", 8, F::NumeroZeros},
        {"Da_PeriodoInicial", 4, F::Zeros},
        {"Da_PeriodoFinal", 4, F::Zeros},
        {"FormaTributacao", 1, F::Fixo, "6"},
        {"In_Enquadramento", 1, F::Texto},
        {"In_CriterioReceita", 1, F::Texto},
        {"In_ExclusaoSimples", 1, F::Texto},
        {"Da_ExclusaoSimples", 4, F::Zeros},
        {"In_AtivosExterior", 1, F::Texto},
        {"In_Refis", 1, F::Texto},
        {"In_Paes", 1, F::Texto},
        {"In_PercentuaisMajorados", 1, F::Texto},
        {"In_IPI", 1, F::Texto},
        {"In_ICMS", 1, F::Texto},
        {"In_ConvenioEstado", 1, F::Texto},
        {"Da_MesInicioConvenioEstado", 2, F::Zeros},
        {"In_LimiteConvenioEstado", 1, F::Texto},
        {"In_ISS", 1, F::Texto},
        {"In_ConvenioMunicipio", 1, F::Texto},
        {"Da_MesInicioConvenioMunicipio", 2, F::Zeros},
        {"In_LimiteConvenioMunicipio", 1, F::Texto},
        {"No_Nome_Empresarial", 150, F::Texto},
        {"Co_Natureza_Juridica", 4, F::Texto},
        {"Reservado", 7, F::Fixo, "0000000"},
        {"Co_Tipo_Logradouro", 2, F::Texto},
        {"No_Logradouro", 40, F::Texto},
        {"Nu_Numero", 6, F::Texto},
        {"No_Complemento", 50, F::Texto},
        {"No_Bairro", 50, F::Texto},
        {"Co_UF_Logradouro", 2, F::Texto},
        {"Co_Municipio", 4, F::Texto},
        {"Nu_CEP_UF_Logradouro", 8, F::Texto},
        {"Nu_DDD_Logradouro", 4, F::Texto},
        {"Nu_Telefone", 8, F::Texto},
        {"Nu_DDD_Fax", 4, F::Texto},
        {"Nu_Fax", 8, F::Texto},
        {"Nu_Caixa_Postal", 6, F::Texto},
        {"Co_UF_Caixa_Postal", 2, F::Texto},
        {"Nu_CEP_Caixa_Postal", 8, F::Texto},
        {"No_Email", 115, F::Texto},
        {kRecTabela, 2, F::Cabecalho, "", 161},
        {kRecTotalSimples, 14, F::Cabecalho, "", 163},
        {kRecNumeroControle, 14, F::Cabecalho, "", 237},
    };
    return l;
}

const std::vector<CampoRecibo>& LayoutLinhaRECREP() {
    static const std::vector<CampoRecibo> l{
        {"Tag", 6, F::Fixo, "RECREP"},
        {"No_Representante", 150, F::Texto},
        {"Nu_CPF_Representante", 11, F::Texto},
        {"Nu_DDD_Telefone_Representante", 4, F::Texto},
        {"Nu_Telefone_Representante", 8, F::Texto},
        {"Nu_Ramal_Representante", 5, F::Texto},
        {"Nu_DDD_Fax_Representante", 4, F::Texto},
        {"Nu_Fax_Representante", 8, F::Texto},
        {"No_Email_Representante", 115, F::Minusculas},
    };
    return l;
}

std::map<std::string, std::string> LeCamposRecibo(std::string_view linha, const std::vector<CampoRecibo>& layout) {
    // Decoding first makes a two-byte character such as "ç" count as one unit of a field's width.
    const std::u32string u = decodificaUtf8(linha);
    std::map<std::string, std::string> r;
    std::size_t pos = 0;
    for (const CampoRecibo& c : layout) {
        const auto largura = static_cast<std::size_t>(c.largura);
        // A field that starts past the end is empty, and one that runs over the end gets the
        // remainder, since substr stops at the end.
        r[c.nome] = pos < u.size() ? codificaUtf8(u.substr(pos, largura)) : std::string();
        pos += largura;
    }
    return r;
}

Moeda TotalSimplesDevidoREC(const std::map<std::string, std::string>& campos) {
    const auto it = campos.find(kRecTotalSimples);
    // A REC line without this field gives 0.
    if (it == campos.end()) return Moeda{};
    const std::string t(Apara(it->second));
    const bool negativo = !t.empty() && t[0] == '-';
    const std::string digitos = negativo ? t.substr(1) : t;
    // The 14-digit limit keeps the product by 100 below about 10^16, well within int64. Only a
    // leading "-" is accepted as a sign, so "+5" gives 0.
    if (digitos.empty() || digitos.size() > 14 || !SoDigitos(digitos)) return Moeda{};
    // For example, "00000000001234" gives deBruto(123400), and "-1234" gives its negative.
    const Moeda v = Moeda::deBruto(std::stoll(digitos) * 100);
    return negativo ? -v : v;
}

}  // namespace velt
