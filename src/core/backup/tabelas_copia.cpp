#include "backup/tabelas_copia.hpp"

#include "store/banco.hpp"

namespace velt {

std::string TabelaCopia(int numero) {
    if (numero < 1 || numero > static_cast<int>(ListaTabelasBackup.size())) return {};
    return ListaTabelasBackup[static_cast<size_t>(numero - 1)];
}

std::string ColunaAutoNumerada(Banco& banco, const std::string& tabela) {
    // Only the first primary-key column of type INTEGER counts; no such column gives an empty
    // name.
    auto st = banco.prepara("SELECT name FROM pragma_table_info(?) WHERE pk = 1 AND upper(type) = 'INTEGER'", tabela);
    return st.executeStep() ? st.getColumn(0).getString() : std::string();
}

}  // namespace velt
