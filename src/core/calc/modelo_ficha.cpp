/*
 * Maps value columns to periods and lists the rate lines of the two Simples forms, with each rate
 * line's field name and its position among the rate fields.
 */
#include "calc/modelo_ficha.hpp"

#include "store/perfil.hpp"

#include <algorithm>
#include <cstdio>

namespace velt {

int PeriodoDaColuna(const ModeloFicha& m, const PerfilDeclaracao& perfil, int coluna) {
    if (m.periodicidade == "M") {
        // For a monthly form, column 2 with start month 3 gives 3, and column 12 with start month
        // 3 gives 13, which is read as 12.
        int mes = (coluna - kPrimeiraColunaValor) + perfil.mesInicial();
        if (mes >= 13) mes = 12;
        if (mes <= 0) mes = 1;
        return mes;
    }
    if (m.periodicidade == "A") return 1;
    return coluna - kPrimeiraColunaValor + 1;
}

const std::vector<int>& CodigosPercentuais(const std::string& ficha) {
    // The lists are static, so the returned reference stays valid; forms other than the two
    // Simples forms get the empty list.
    static const std::vector<int> a{8, 11, 14, 17}, b{7, 10, 15, 18, 23, 26, 31, 34}, nenhum;
    return ficha == kFichaSimples ? a : ficha == kFichaSimplesMajorada ? b : nenhum;
}

std::string CampoPercentual(int codigo) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Lin%02dPercCalc", codigo);
    return buf;
}

int IndicePercentual(const std::string& ficha, int codigo) {
    const auto& c = CodigosPercentuais(ficha);
    auto it = std::find(c.begin(), c.end(), codigo);
    return it == c.end() ? -1 : static_cast<int>(it - c.begin());
}

}  // namespace velt
