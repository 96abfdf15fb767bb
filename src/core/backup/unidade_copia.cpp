/*
 * Tells, from a file system type name in any letter case, whether the drive is an optical disc.
 */
#include "backup/unidade_copia.hpp"

#include "base/texto.hpp"

namespace velt {

bool UnidadeCdrom(const std::string& tipo) {
    const std::string t = Minusculas(tipo);
    return t == "iso9660" || t == "udf" || t == "cdfs";
}

}  // namespace velt
