/*
 * Parses CSV text in one pass over its bytes and writes single CSV rows. The parser walks
 * character by character, switching between quoted and unquoted state, and builds fields into
 * records. The first non-empty record becomes the header, and every later record must have the
 * same number of fields. Each kept row stores the file line where it began, and errors report that
 * line. LinhaCsv quotes only the fields that need it.
 */
#include "base/csv.hpp"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

namespace velt {

TabelaCsv leCsv(std::istream& entrada, const std::string& nomeArquivo) {
    std::string dados((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    // A UTF-8 byte order mark is dropped so that it does not become part of the first header name.
    if (dados.size() >= 3 && dados.compare(0, 3, "\xEF\xBB\xBF") == 0) dados.erase(0, 3);

    TabelaCsv t;
    std::vector<std::string> registro;
    std::string campo;
    bool entreAspas = false, campoIniciado = false;
    // linha counts every newline, including those inside quoted fields, and inicioRegistro keeps
    // the line where the current record began, so a multi-line row is reported by its first line.
    int linha = 1, inicioRegistro = 1;

    auto fechaCampo = [&] {
        registro.push_back(std::move(campo));
        campo.clear();
        campoIniciado = false;
    };
    auto fechaRegistro = [&] {
        fechaCampo();
        // A blank line closes as one empty field and is skipped, so blank lines never count as
        // rows; with a one-column header this also drops a row whose only value is empty.
        bool vazio = registro.size() == 1 && registro[0].empty();
        if (!vazio) {
            if (t.cabecalho.empty()) {
                t.cabecalho = std::move(registro);
            } else {
                if (registro.size() != t.cabecalho.size())
                    throw ErroCsv(fmt::format("{}:{}: {} campos, o cabeçalho tem {}", nomeArquivo,
                                              inicioRegistro, registro.size(), t.cabecalho.size()));
                t.linhas.push_back(std::move(registro));
                t.numeroLinha.push_back(inicioRegistro);
            }
        }
        registro.clear();
        // linha has already been advanced past the '\n', so the next record starts on the
        // following line.
        inicioRegistro = linha;
    };

    for (size_t i = 0; i < dados.size(); ++i) {
        char c = dados[i];
        if (entreAspas) {
            if (c == '"') {
                // A doubled quote inside quotes is one literal quote: "a""b" reads as a"b.
                if (i + 1 < dados.size() && dados[i + 1] == '"') {
                    campo += '"';
                    ++i;
                } else {
                    entreAspas = false;
                }
            } else {
                // A line break inside quotes stays in the field but still advances the line count.
                if (c == '\n') ++linha;
                campo += c;
            }
            continue;
        }
        switch (c) {
            case '"':
                // A quote may only open a field; any quote after the field has text, or after its
                // closing quote, is an error.
                if (campoIniciado || !campo.empty())
                    throw ErroCsv(fmt::format("{}:{}: aspas no meio de um campo", nomeArquivo, linha));
                entreAspas = true;
                campoIniciado = true;
                break;
            case ',': fechaCampo(); break;
            // CR is dropped outside quotes, so both CR LF and LF end a record.
            case '\r': break;
            case '\n':
                ++linha;
                fechaRegistro();
                break;
            default: campo += c; break;
        }
    }
    if (entreAspas) throw ErroCsv(fmt::format("{}: aspas não fechadas", nomeArquivo));
    // Closes a last record that has no trailing newline, including one ending in "," with an empty
    // last field.
    if (!campo.empty() || !registro.empty()) fechaRegistro();
    return t;
}

TabelaCsv leCsvArquivo(const std::string& caminho) {
    // Binary mode hands the parser the exact bytes; CR is removed by the parser itself.
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw ErroCsv("não foi possível abrir " + caminho);
    return leCsv(f, caminho);
}

std::string LinhaCsv(const std::vector<std::string>& campos, char separador) {
    std::string r;
    for (std::size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) r += separador;
        const std::string& c = campos[i];
        // Only fields holding the separator, a quote, CR or LF are quoted.
        if (c.find_first_of(std::string{separador, '"', '\r', '\n'}) == std::string::npos) {
            r += c;
            continue;
        }
        r += '"';
        for (char ch : c) {
            if (ch == '"') r += '"';
            r += ch;
        }
        r += '"';
    }
    return r + "\r\n";
}

}  // namespace velt
