#include "lifecycle/lista_fichas.hpp"

#include "shell/programa.hpp"
#include "store/banco.hpp"

namespace velt {

std::vector<EntradaFicha> FichasDoPerfil(const Programa& p, const PerfilDeclaracao& perfil) {
    struct No {
        const char* ficha;
        const char* pasta;
    };
    std::vector<No> nos{{"01", "0"}, {"02", "0"}, {"03", "0"}};
    nos.push_back({perfil.In_PercentuaisMajorados == "1" ? "04B" : "04A", "1"});
    if (perfil.In_AtivosExterior == "1") nos.push_back({"05", "2"});
    for (const char* f : {"06", "07", "08", "09"}) nos.push_back({f, "2"});
    if (perfil.In_Refis == "1") nos.push_back({"10", "2"});

    std::vector<EntradaFicha> lista;
    for (const auto& no : nos) {
        EntradaFicha e;
        e.ficha = no.ficha;
        e.pasta = no.pasta;
        if (const Ficha* f = p.dicionario ? p.dicionario->ficha(no.ficha) : nullptr) {
            e.colunas = static_cast<int>(f->numero(AF_Nu_Max_Colunas));
            e.tabela = apara(f->tabela());
            e.periodicidade = apara(f->texto(AF_In_Mensal_Trimestral_Anual));
        }
        lista.push_back(e);
    }
    return lista;
}

}  // namespace velt
