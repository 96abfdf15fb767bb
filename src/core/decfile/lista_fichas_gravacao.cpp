#include "decfile/lista_fichas_gravacao.hpp"

#include "store/dicionario.hpp"
#include "store/perfil.hpp"

namespace velt {

std::vector<FichaGravacao> ListaFichasGravacao(const PerfilDeclaracao& perfil, const Dicionario& dicionario) {
    std::vector<std::string> numeros{"01", "02", "03", perfil.In_PercentuaisMajorados == "0" ? "04A" : "04B"};
    if (perfil.In_AtivosExterior == "1") numeros.push_back("05");
    for (const char* f : {"06", "07", "08", "09"}) numeros.push_back(f);
    if (perfil.In_Refis == "1") numeros.push_back("10");
    std::vector<FichaGravacao> r;
    for (const auto& n : numeros) {
        const Ficha* f = dicionario.ficha(n);
        r.push_back({n, f ? f->tabela() : std::string()});
    }
    return r;
}

}  // namespace velt
