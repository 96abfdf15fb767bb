#pragma once
// Import files for the tests: the complete fixture declaration and small edits of it.
#include "apoio_testes.hpp"
#include "import/leitura.hpp"

#include <string>
#include <vector>

namespace velt::teste {

// Lines of arquivos/completa.txt (Windows-1252, without line ends). Indices:
// 0 header, 1 R01, 2 R02, 3 R03, 4-9 R04 (months 1-6), 10-11 R05, 12-13 R06,
// 14 R07, 15 R08, 16 R09, 17-22 R10, 23 R80, 24 R88, 25 T9.
std::vector<std::string> linhasCompletas();
// `texto` over the 1-based position `pos` of the line.
void troca(std::string& linha, size_t pos, const std::string& texto);
std::string juntaLinhas(const std::vector<std::string>& linhas);
void gravaArquivo(const std::string& caminho, const std::string& bytes);

// One error row of ERRO_PENDENCIA as "record|label|field|code".
std::vector<std::string> linhasErro(Programa& p);
// Every table but ERRO_PENDENCIA, row by row: equal before and after a run that
// imported nothing.
std::string retratoBanco(Programa& p);

}  // namespace velt::teste
