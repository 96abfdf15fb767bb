#pragma once
// The backup copies found below a folder: the company folders (8 digits), or the
// folder itself when it is one, and, in them, the files that match the copy's name pattern and pass the check.
#include <filesystem>
#include <string>
#include <vector>

namespace velt {

class Banco;
class ServicoMensagens;
struct Coluna;

// "??????????????-TRELMORA-2008-????-?????*.DBK" (written out to avoid trigraphs).
std::string PadraoCopia();

struct CopiaListada {
    std::string cnpj, nome, retificadora, situacao, evento, dataEvento;
    std::filesystem::path arquivo;
    std::string versao;  // header positions 19 to 29
};

// A name matching `padrao` ("?" one character, "*" any run), letters in either case.
bool CasaPadrao(const std::string& nome, const std::string& padrao);

// The grid row of one copy, read from its first two lines; false when they do not fit.
bool DescreveCopia(const std::vector<Coluna>& colunas, const std::filesystem::path& arquivo, CopiaListada& c);

// Copies below `pasta`, by company folder and file name; when `pasta` is itself a
// company folder, its own copies too. A copy whose DECLARACAO
// line does not fit the table's columns is left out; when the table cannot be
// read message 101110 is shown and the list is empty.
std::vector<CopiaListada> ListaCopias(Banco& banco, ServicoMensagens& mensagens, const std::filesystem::path& pasta);

}  // namespace velt
