#pragma once
// Comma-separated files with one header row and RFC 4180 quoting.
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velt {

struct TabelaCsv {
    std::vector<std::string> cabecalho;
    std::vector<std::vector<std::string>> linhas;
    std::vector<int> numeroLinha;  // line of the file where each row starts (1-based)
};

class ErroCsv : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the whole stream; a row with a different number of fields than the header is an error.
TabelaCsv leCsv(std::istream& entrada, const std::string& nomeArquivo);
TabelaCsv leCsvArquivo(const std::string& caminho);

// One row written: a field holding the separator, a quote or a line break is
// quoted (quotes doubled); the row ends with CR LF.
std::string LinhaCsv(const std::vector<std::string>& campos, char separador = ',');

}  // namespace velt
