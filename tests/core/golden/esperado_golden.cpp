/*
 * Parses the text of esperado.txt into ValorEsperado entries. LeValoresEsperados walks the lines,
 * drops everything from "#" along with surrounding blanks, and splits the words before "=". It
 * hands those words and the trimmed value after "=" to interpreta, which fills in the kind, form,
 * item, month and amount. Reading stops at the first line that cannot be understood: the result
 * keeps the values read before it plus an erro that names that line's number and text.
 */
#include "esperado_golden.hpp"

#include "base/formato_br.hpp"
#include "base/texto.hpp"

#include <charconv>
#include <optional>
#include <sstream>

namespace velt::teste {

namespace {

// Accepts only a string that from_chars consumes entirely as a decimal int, so "08" gives 8 while
// "1x", an empty string or a value beyond int range give nullopt.
std::optional<int> inteiro(const std::string& s) {
    int n = 0;
    const auto [fim, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || fim != s.data() + s.size()) return std::nullopt;
    return n;
}

// The words before "=" and the value after it; false when the line is not understood.
bool interpreta(const std::vector<std::string>& w, const std::string& valor, ValorEsperado& v) {
    // The amount is parsed first, so a line whose value is unreadable fails whatever its words.
    // v.valor is set before the words are checked, but the caller drops v when this returns false.
    const auto n = LeNumeroBR(valor);
    if (!n) return false;
    v.valor = *n;
    // A list line has exactly three words: "linhas" stores kQuantidadeLinhasLista, while "total"
    // leaves linha at 0, and that difference is how the reader tells the two apart.
    if (w.size() == 3 && w[0] == "lista") {
        v.tipo = TipoValorEsperado::Lista;
        v.ficha = w[1];
        if (w[2] == "linhas") v.linha = kQuantidadeLinhasLista;
        else if (w[2] != "total") return false;
        return true;
    }
    // Cell and rate lines need four words (no month) or six (with "mes N"), with "linha" as the
    // third. A rate line without a month fails on the next test, because percentual requires six
    // words.
    if ((w.size() != 4 && w.size() != 6) || w[2] != "linha") return false;
    if (w[0] == "ficha") v.tipo = TipoValorEsperado::Celula;
    else if (w[0] == "percentual" && w.size() == 6) v.tipo = TipoValorEsperado::Percentual;
    else return false;
    v.ficha = w[1];
    const auto item = inteiro(w[3]);
    if (!item) return false;
    v.linha = *item;
    if (w.size() == 6) {
        const auto mes = inteiro(w[5]);
        // The month must follow "mes" and lie in 1..12, so "mes 00" or "mes 13" rejects the whole
        // line. Without a month, mes stays 0, meaning every column.
        if (w[4] != "mes" || !mes || *mes < 1 || *mes > 12) return false;
        v.mes = *mes;
    }
    return true;
}

}  // namespace

ValoresEsperados LeValoresEsperados(const std::string& conteudo) {
    ValoresEsperados r;
    std::istringstream in(conteudo);
    std::string linha;
    // numero counts every physical line, blank and comment lines included, so linhaArquivo and the
    // error point at the line as an editor shows it.
    for (int numero = 1; std::getline(in, linha); ++numero) {
        const std::string texto(Apara(linha.substr(0, linha.find('#'))));
        if (texto.empty()) continue;
        const size_t igual = texto.find('=');
        std::vector<std::string> palavras;
        // With no "=", substr(0, npos) takes the whole text as words. The npos test below then
        // rejects the line before substr(igual + 1) would be evaluated.
        std::istringstream p(texto.substr(0, igual));
        for (std::string w; p >> w;) palavras.push_back(w);
        ValorEsperado v;
        v.linhaArquivo = numero;
        v.texto = texto;
        if (igual == std::string::npos || !interpreta(palavras, std::string(Apara(texto.substr(igual + 1))), v)) {
            // Only the first bad line is reported; an empty erro means every line was read.
            r.erro = "linha " + std::to_string(numero) + ": " + texto;
            return r;
        }
        r.valores.push_back(std::move(v));
    }
    return r;
}

}  // namespace velt::teste
