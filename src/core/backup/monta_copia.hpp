#pragma once
// The whole text of one backup copy, built in memory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SQLite { class Statement; }

namespace velt {

class Banco;
class Interacao;
struct Coluna;

// Appends to `texto` the lines of the rows of `consulta` for table `numero`
// ("01".."11"), each with its line end; the autonumbered column `autoNumerada`
// holds the row's order in the copy.
void FormataLinhasTabela(int numero, SQLite::Statement& consulta, const std::vector<Coluna>& colunas, Interacao& ui,
                         std::string& texto, const std::string& autoNumerada = {});

// Header, the rows of declaration `chave` in tables 1 to 11, trailer; sealed
// with its check value (SelaCopia). nullopt when the user cancelled between tables.
// Throws ErroCampoCopia for a column the copy cannot hold, database errors as they come.
std::optional<std::string> MontaCopia(Banco& banco, std::int64_t chave, const std::string& versao, Interacao& ui);

}  // namespace velt
