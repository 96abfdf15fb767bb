#include "verify/fichas_declaracao.hpp"

#include "store/perfil.hpp"

namespace velt {

std::vector<std::string> FichasDaDeclaracao(const PerfilDeclaracao& perfil) {
    std::vector<std::string> f{"01", "02", "03"};
    f.push_back(perfil.In_PercentuaisMajorados == "0" ? "04A" : "04B");
    if (perfil.In_AtivosExterior == "1") f.push_back("05");
    for (const char* n : {"06", "07", "08", "09"}) f.push_back(n);
    if (perfil.In_Refis == "1") f.push_back("10");
    return f;
}

}  // namespace velt
