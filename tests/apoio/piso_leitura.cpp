/*
 * Reads a declaration's rows from every backup table through statements prepared once in the
 * constructor. le resets each statement, rebinds it to the declaration key, steps every row and
 * adds up the text length of each column value. All of this runs between one BEGIN and COMMIT.
 */
#include "piso_leitura.hpp"

#include "backup/tabelas_copia.hpp"
#include "store/valor.hpp"

#include <string>

namespace velt::teste {

PisoLeitura::PisoLeitura(Banco& banco, std::int64_t declaracao) : banco_(banco), declaracao_(declaracao) {
    for (const char* t : ListaTabelasBackup)
        consultas_.emplace_back(banco_.db(), std::string("SELECT * FROM ") + t + " WHERE In_Declaracao = ? ORDER BY rowid");
}

std::size_t PisoLeitura::le() {
    std::size_t n = 0;
    banco_.db().exec("BEGIN");
    for (auto& st : consultas_) {
        st.reset();
        st.bind(1, declaracao_);
        while (st.executeStep())
            for (int c = 0; c < st.getColumnCount(); ++c) n += textoDe(valorDaColuna(st.getColumn(c))).size();
    }
    banco_.db().exec("COMMIT");
    return n;
}

}  // namespace velt::teste
