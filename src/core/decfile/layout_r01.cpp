/*
 * Holds the 28 fields of R01 in field order, so that field n sits at index n−1, which CampoDoR01
 * relies on. Each field starts where the previous one ends: 1 + 3 = 4, 4 + 5 = 9, 9 + 14 = 23. The
 * last field, at 72 with width 1, ends the content at character 72.
 */
#include "decfile/layout_r01.hpp"

#include <stdexcept>

namespace velt {

namespace {

// Field 11 has both a column and the constant "6"; since fixo is set, the constant is what is
// written.
constexpr CampoR01 kR01[] = {
    {1, nullptr, 1, 3, "R01"},
    {2, nullptr, 4, 5, "00000"},
    {3, "Nu_CNPJ", 9, 14, nullptr},
    {4, "In_SituacaoDeclaracao", 23, 1, nullptr},
    {5, "In_Retificadora", 24, 1, nullptr},
    {6, "Nu_ReciboRetificadora", 25, 12, nullptr},
    {7, "In_Evento", 37, 1, nullptr},
    {8, "Da_Evento", 38, 4, nullptr},
    {9, "Da_PeriodoInicial", 42, 4, nullptr},
    {10, "Da_PeriodoFinal", 46, 4, nullptr},
    {11, "In_FormaTributacao", 50, 1, "6"},
    {12, "In_Enquadramento", 51, 1, nullptr},
    {13, "In_CriterioReceita", 52, 1, nullptr},
    {14, "In_ExclusaoSimples", 53, 1, nullptr},
    {15, "Da_ExclusaoSimples", 54, 4, nullptr},
    {16, "In_AtivosExterior", 58, 1, nullptr},
    {17, "In_Refis", 59, 1, nullptr},
    {18, "In_Paes", 60, 1, nullptr},
    {19, "In_PercentuaisMajorados", 61, 1, nullptr},
    {20, "In_IPI", 62, 1, nullptr},
    {21, "In_ICMS", 63, 1, nullptr},
    {22, "In_ConvenioEstado", 64, 1, nullptr},
    {23, "Da_MesInicioConvenioEstado", 65, 2, nullptr},
    {24, "In_LimiteConvenioEstado", 67, 1, nullptr},
    {25, "In_ISS", 68, 1, nullptr},
    {26, "In_ConvenioMunicipio", 69, 1, nullptr},
    {27, "Da_MesInicioConvenioMunicipio", 70, 2, nullptr},
    {28, "In_LimiteConvenioMunicipio", 72, 1, nullptr},
};

}  // namespace

std::span<const CampoR01> LayoutR01() { return kR01; }

const CampoR01& CampoDoR01(int numero) {
    // A number outside 1 to 28 throws instead of reading past the table.
    if (numero < 1 || numero > static_cast<int>(std::size(kR01))) throw std::out_of_range("campo do R01");
    return kR01[numero - 1];
}

}  // namespace velt
