/*
 * Builds the run state over the program's database. It also reads fixed-width fields out of the
 * stored R01 text, either by 1-based position and width or by a field number of the R01 layout.
 */
#include "import/estado_importacao.hpp"

#include "decfile/layout_r01.hpp"
#include "store/programa.hpp"

namespace velt {

EstadoImportacao::EstadoImportacao(Programa& programa, Interacao& interacao)
    : p(programa), ui(interacao), tabelas(*programa.banco), pontoRegistro(programa.banco->db(), "registro_importado") {}

std::string EstadoImportacao::campoR01(int pos, int largura) const {
    // A position before 1 or past the text yields an empty string. The result is then space-padded
    // to the width, so position 80 with width 5 on 82 bytes gives 3 bytes plus 2 spaces.
    std::string t = pos >= 1 && static_cast<size_t>(pos - 1) < r01.size()
                        ? r01.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(largura))
                        : std::string();
    t.resize(static_cast<size_t>(largura), ' ');
    return t;
}

std::string EstadoImportacao::campoR01(int numero) const {
    const CampoR01& c = CampoDoR01(numero);
    return campoR01(c.posicao, c.largura);
}

}  // namespace velt
