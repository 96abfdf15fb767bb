/*
 * Decides, one key at a time, what a grid cell being edited becomes. The line's kind and display
 * mask choose the rule. Date masks take up to eight digits, and masks of 10 or 30 "@" take any
 * character up to their length. Other lines are numeric, limited by the line's size and decimals,
 * with a leading minus allowed only after a question under sign rules 2 and 3. Accepted keys go
 * through insere, which first replaces a selected text.
 */
#include "forms/digitacao.hpp"

#include "store/codigos_mensagem.hpp"
#include "store/dicionario.hpp"
#include "base/formato_br.hpp"
#include "base/tecla.hpp"

#include <algorithm>

namespace velt {

namespace {

bool digito(char32_t c) { return c >= U'0' && c <= U'9'; }

bool mascaraTextoLivre(const std::string& m) {
    // Only masks of exactly 10 or 30 "@" count as free text.
    return (m.size() == 10 || m.size() == 30) && std::all_of(m.begin(), m.end(), [](char c) { return c == '@'; });
}

ResultadoTecla ignora(const EdicaoCelula& e) { return {false, false, e}; }

ResultadoTecla insere(EdicaoCelula e, const std::string& s) {
    // A selected text is replaced whole, so it is cleared before the insertion.
    if (e.selecao) {
        e.texto.clear();
        e.cursor = 0;
        e.selecao = false;
    }
    // The caret is kept within the text so that insert never gets a position past the end.
    e.cursor = std::min(e.cursor, e.texto.size());
    e.texto.insert(e.cursor, s);
    e.cursor += s.size();
    return {true, false, e};
}

}  // namespace

ResultadoTecla TeclaGrid(const LinhaFicha& l, const EdicaoCelula& e, char32_t tecla,
                         const std::function<bool(const std::string&)>& pergunta, bool tecladoNumerico) {
    // Enter, Backspace and Esc are accepted unchanged with passa set, leaving them to the grid.
    if (tecla == 13 || tecla == 8 || tecla == 27) return {true, true, e};
    // Other control characters and anything above 'z' are dropped, so each later cast of the key
    // fits in a char.
    if (tecla < 32 || tecla > 122) return ignora(e);
    if (l.tipo == TL_SemValor || l.tipo == TL_Calculada || l.tipo == TL_Texto || l.tipo == TL_NaoSeAplica)
        return ignora(e);
    const std::string& mascara = l.mascaraExibicao;
    // With a selection the key replaces the whole text, so the length limits count from zero.
    const size_t tamanho = e.selecao ? 0 : e.texto.size();

    if (mascara.starts_with("@@/@@/")) {
        if (!digito(tecla) || tamanho >= 8) return ignora(e);
        return insere(e, std::string(1, static_cast<char>(tecla)));
    }
    if (mascaraTextoLivre(mascara)) {
        if (tamanho >= mascara.size()) return ignora(e);
        std::string s;
        s += static_cast<char>(tecla);
        return insere(e, s);
    }

    // numeric lines
    const int dec = l.edicao.decimais;
    const size_t virgula = e.texto.find(',');
    if (tecla == U'.') {
        // FiltraTecla may turn the dot into another key, or into 0 to drop it; only a dot left
        // unchanged is taken as a thousands separator.
        tecla = FiltraTecla(tecla, "1", dec > 0, false, tecladoNumerico);
        if (tecla == 0) return ignora(e);
    }
    if (tecla == U'.') {
        // a thousands separator: only in the integer part
        if (!e.selecao && virgula != std::string::npos && e.cursor > virgula) return ignora(e);
        return insere(e, ".");
    }
    if (digito(tecla)) {
        if (e.selecao) return insere(e, std::string(1, static_cast<char>(tecla)));
        const bool depois = virgula != std::string::npos && e.cursor > virgula;
        if (depois) {
            if (static_cast<int>(e.texto.size() - virgula - 1) >= dec) return ignora(e);
        } else {
            const std::string inteira = e.texto.substr(0, virgula);
            const int digitos = static_cast<int>(std::count_if(inteira.begin(), inteira.end(),
                                                               [](char c) { return c >= '0' && c <= '9'; }));
            // With decimals the comma takes one place of the size: a size of 14 with 2 decimals
            // leaves 11 integer digits, and thousands dots are not counted.
            const int limite = dec > 0 ? l.edicao.tamanho - dec - 1 : l.edicao.tamanho;
            if (digitos >= limite) return ignora(e);
        }
        return insere(e, std::string(1, static_cast<char>(tecla)));
    }
    if (tecla == U',') {
        if (dec == 0 || (!e.selecao && virgula != std::string::npos)) return ignora(e);
        EdicaoCelula n = e;
        // A comma on an empty or selected cell gives "0,", and after a lone minus it gives "-0,",
        // with the caret at the end.
        if (n.selecao || n.texto.empty()) {
            n.texto = "0,";
        } else if (n.texto == "-") {
            n.texto = "-0,";
        } else {
            return insere(e, ",");
        }
        n.selecao = false;
        n.cursor = n.texto.size();
        return {true, false, n};
    }
    if (tecla == U'-') {
        // A minus is taken only at the start and only once; once accepted, the cell becomes "-"
        // alone, whatever text it held.
        if (e.cursor != 0 || (!e.selecao && e.texto.find('-') != std::string::npos)) return ignora(e);
        const char* codigo = l.regraSinal == "2"   ? msg::PerguntaNegativoRegra2
                             : l.regraSinal == "3" ? msg::PerguntaNegativoRegra3
                                                   : nullptr;
        if (!codigo || !pergunta || !pergunta(codigo)) return ignora(e);
        EdicaoCelula n;
        n.texto = "-";
        n.cursor = 1;
        return {true, false, n};
    }
    return ignora(e);
}

}  // namespace velt
