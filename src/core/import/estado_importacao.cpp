#include "import/estado_importacao.hpp"

#include "shell/programa.hpp"

namespace velt {

EstadoImportacao::EstadoImportacao(Programa& programa, Interacao& interacao)
    : p(programa), ui(interacao), tabelas(*programa.banco) {}

std::string EstadoImportacao::campoR01(int pos, int largura) const {
    std::string t = pos >= 1 && static_cast<size_t>(pos - 1) < r01.size()
                        ? r01.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(largura))
                        : std::string();
    t.resize(static_cast<size_t>(largura), ' ');
    return t;
}

}  // namespace velt
