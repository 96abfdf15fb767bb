/*
 * Evaluates the dictionary's formula texts over amounts read from grid cells. `AvaliaExpressao`
 * walks plain formulas in fixed three-character steps. For grouped formulas, `Cortador` first cuts
 * the text into tokens, and `AvaliaAgrupada` then combines them, evaluating each one with
 * `AvaliaExpressao`. Operands come from the caller's `LeitorLinha`, and overflows in the amount
 * arithmetic come out as ErroFormula "Estouro".
 */
#include "calc/formula.hpp"

#include "base/formato_br.hpp"
#include "base/texto.hpp"

#include <limits>
#include <vector>

namespace velt {

std::string_view Meio(std::string_view t, size_t inicio, size_t n) {
    // Position 0 or a position past the end gives an empty view; substr cuts `n` at the end, so
    // Meio("#F04A   05", 9, 2) is "05".
    if (inicio == 0 || inicio > t.size()) return {};
    return t.substr(inicio - 1, n);
}

// Reading stops at the first character that is not a digit, so "05+" gives 5 and "x1" gives 0.
long long ValInteiro(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
    long long v = 0;
    constexpr long long kMaximo = std::numeric_limits<long long>::max();
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        const int d = t[i] - '0';
        v = v > (kMaximo - d) / 10 ? kMaximo : v * 10 + d;  // too many digits: the largest value
    }
    return neg ? -v : v;
}

std::optional<Moeda> LeCelulaSeNumero(std::string_view celula) {
    std::string_view t = Apara(celula);
    if (t.empty()) return Moeda{};
    // Any " %" in the text drops its last two characters, so "12,50 %" is read as "12,50".
    if (t.find(" %") != std::string_view::npos) t = Apara(t.substr(0, t.size() >= 2 ? t.size() - 2 : 0));
    if (t.empty()) return Moeda{};
    return LeNumeroBR(t);
}

Moeda LeCelula(std::string_view celula) {
    const auto v = LeCelulaSeNumero(celula);
    if (!v) throw ErroFormula("Tipo incompatível");
    return *v;
}

namespace {

Moeda operando(std::string_view formula, size_t pos, const LeitorLinha& linha) {
    // The two characters at `pos` are the item number, so "03" names item 3; the line reader
    // throws when no line has that item.
    return linha(static_cast<int>(ValInteiro(Meio(formula, pos, 2))));
}

Moeda aplica(char op, Moeda acumulado, Moeda v) {
    switch (op) {
        case '+': return acumulado + v;
        case '-': return acumulado - v;
        case '*': return acumulado * v;
        // Division by zero yields 0 instead of failing, and an unknown operator also yields 0.
        case '/': return v.zero() ? Moeda{} : acumulado / v;
        default: return Moeda{};
    }
}

}  // namespace

Moeda AvaliaExpressao(std::string_view f, const LeitorLinha& linha) {
    try {
        Moeda r = operando(f, 1, linha);
        size_t pos = 3;
        for (;;) {
            const char op = pos <= f.size() ? f[pos - 1] : ' ';
            if (op == ' ') break;
            if (op == '%') {
                // The factor read from the text after "%" multiplies the running result and ends
                // the formula.
                r = r * Fator::lePrefixo(f.substr(pos));
                break;
            }
            if (op == '+' || op == '-' || op == '*' || op == '/') r = aplica(op, r, operando(f, pos + 1, linha));
            else r = Moeda{};
            pos += 3;
        }
        return r;
    } catch (const std::overflow_error&) {
        throw ErroFormula("Estouro");
    }
}

namespace {

bool ehOperador(char c) { return c == '+' || c == '-' || c == '%' || c == '*'; }

struct Cortador {
    std::string_view t;
    std::vector<std::string> tokens;
    bool semFechamento = false;

    // Step 2: an operator (with the "(" after it, when there is one).
    void operador() {
        tokens.emplace_back(1, t[0]);
        t.remove_prefix(t.size() > 1 && t[1] == '(' ? 2 : 1);
    }

    void corta() {
        // Step 1: a plain head before the operator that stands before the first "(".
        if (!t.empty() && !ehOperador(t[0]) && t[0] != '(') {
            // For "01+02*(03+04)" the head is "01+02", cut just before the "*" that stands before
            // the first "(".
            const size_t p = t.find('(');
            const size_t op = p == 0 ? 0 : p - 1;
            tokens.emplace_back(t.substr(0, op));
            t.remove_prefix(op);
        }
        if (t.empty()) return;
        if (ehOperador(t[0])) operador();       // step 2
        else if (t[0] == '(') t.remove_prefix(1);  // step 3
        for (;;) {
            // Step 4: after an operator or "(".
            if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
                operador();
                continue;
            }
            const size_t fecha = t.find(')');
            if (fecha == std::string_view::npos) {
                // When no ")" is left, an empty remainder means a "(" had nothing after it;
                // otherwise the remainder becomes one last token.
                if (t.empty()) semFechamento = true;
                else tokens.emplace_back(t);
                return;
            }
            tokens.emplace_back(t.substr(0, fecha));
            t.remove_prefix(fecha + 1);
            // Step 5: what follows a group.
            const size_t abre = t.find('(');
            // After a group, an operator followed by another "(" becomes an operator token:
            // "+(05+06)" yields "+" and goes on with "05+06)".
            if (abre != std::string_view::npos && !t.empty() && ehOperador(t[0])) {
                tokens.emplace_back(1, t[abre == 0 ? 0 : abre - 1]);
                t.remove_prefix(abre + 1);
                continue;
            }
            if (t.empty()) return;
            // A "%" after the last group yields a "%" token and its factor text. Any other
            // trailing text is kept as a token, but AvaliaAgrupada skips it because no operator
            // token comes before it.
            if (t[0] == '%') {
                tokens.emplace_back("%");
                tokens.emplace_back(t.substr(1));
            } else {
                tokens.emplace_back(t);
            }
            return;
        }
    }
};

bool tokenOperador(const std::string& s) { return s.size() == 1 && ehOperador(s[0]); }

}  // namespace

Moeda AvaliaAgrupada(std::string_view formula, const LeitorLinha& linha, const std::function<void()>& erroParentese) {
    // The tokens of "01+02*(03+04)" are "01+02", "*" and "03+04". The head is evaluated first;
    // then each token longer than one character that follows an operator token is combined into
    // the result.
    Cortador c{formula, {}, false};
    c.corta();
    if (c.semFechamento) {
        if (erroParentese) erroParentese();
        return Moeda{};
    }
    const auto& tk = c.tokens;
    if (tk.empty()) return Moeda{};
    Moeda r;
    try {
        if (tk[0].size() > 1) r = AvaliaExpressao(tk[0], linha);
        for (size_t i = 1; i < tk.size(); ++i) {
            if (tk[i].size() <= 1 || !tokenOperador(tk[i - 1])) continue;
            switch (tk[i - 1][0]) {
                case '+': r += AvaliaExpressao(tk[i], linha); break;
                case '-': r -= AvaliaExpressao(tk[i], linha); break;
                case '%': r = r * Fator::lePrefixo(tk[i]); break;
                case '*': r = r * Fator::lePrefixo(tk[i]); break;  // the number written at the group's start
                default: break;
            }
        }
    } catch (const std::overflow_error&) {
        throw ErroFormula("Estouro");
    }
    return r;
}

FormaFormula ClassificaFormula(std::string_view f) {
    // Order matters: a text whose first character, untrimmed, is "#" is built-in even when it
    // holds "(".
    if (Apara(f).empty()) return FormaFormula::Vazia;
    if (f[0] == '#') return FormaFormula::Embutida;
    if (f.find('(') != std::string_view::npos) return FormaFormula::Agrupada;
    return FormaFormula::Simples;
}

FormulaEmbutida LeFormulaEmbutida(std::string_view f) {
    FormulaEmbutida e;
    e.grupo = std::string(Apara(Meio(f, 2, 6)));
    e.codigo = static_cast<int>(ValInteiro(Meio(f, 9, 2)));
    return e;
}

}  // namespace velt
