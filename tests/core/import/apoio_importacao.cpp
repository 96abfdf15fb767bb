/*
 * Helpers for the import tests: reading the fixture's lines, overwriting a line at a 1-based
 * position, and writing lines back as a CRLF file. They also give two views of the database to
 * compare: the error rows and a dump of every other table. Tests edit the vector from
 * linhasCompletas, join it with juntaLinhas and write it with gravaArquivo before importing.
 */
#include "apoio_importacao.hpp"

#include "store/banco.hpp"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace velt::teste {

std::vector<std::string> linhasCompletas() {
    std::ifstream f(std::string(VELT_FONTE_DIR) + "/tests/core/import/arquivos/completa.txt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string s = ss.str();
    std::vector<std::string> linhas;
    size_t i = 0;
    // Splits only on CRLF, so a lone LF stays inside its line. Text after the last CRLF becomes a
    // final line, while a file ending in CRLF yields no empty last entry, and an empty file yields
    // no lines.
    while (i < s.size()) {
        const size_t j = s.find("\r\n", i);
        linhas.push_back(s.substr(i, j - i));
        if (j == std::string::npos) break;
        i = j + 2;
    }
    return linhas;
}

// Example: troca(l, 58, "2") overwrites index 57 and keeps the line's length as long as the text
// ends within it.
void troca(std::string& linha, size_t pos, const std::string& texto) { linha.replace(pos - 1, texto.size(), texto); }

std::string juntaLinhas(const std::vector<std::string>& linhas) {
    std::string s;
    for (const auto& l : linhas) s += l + "\r\n";
    return s;
}

void gravaArquivo(const std::string& caminho, const std::string& bytes) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f << bytes;
}

std::vector<std::string> linhasErro(Programa& p) {
    auto r = p.banco->consulta(
        "SELECT CO_SEQUENCIA, No_Pasta, Co_Linha, Nu_Mensagem FROM ERRO_PENDENCIA ORDER BY rowid");
    std::vector<std::string> v;
    // stoi drops the zero fill of CO_SEQUENCIA, so "00002" shows as 2.
    for (size_t i = 0; i < r.tamanho(); ++i)
        v.push_back(fmt::format("{}|{}|{}|{}", std::stoi(r.texto(i, "CO_SEQUENCIA")), r.texto(i, "No_Pasta"),
                                r.texto(i, "Co_Linha"), r.texto(i, "Nu_Mensagem")));
    return v;
}

std::string retratoBanco(Programa& p) {
    auto tabelas = p.banco->consulta(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'ERRO_PENDENCIA' "
        "ORDER BY name");
    std::string s;
    for (size_t i = 0; i < tabelas.tamanho(); ++i) {
        const std::string t = tabelas.texto(i, "name");
        auto r = p.banco->consulta("SELECT * FROM \"" + t + "\" ORDER BY rowid");
        s += t + "\n";
        for (const auto& linha : r.linhas) {
            for (const auto& v : linha) s += textoDe(v) + "|";
            s += "\n";
        }
    }
    return s;
}

}  // namespace velt::teste
