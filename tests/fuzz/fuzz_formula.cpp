// The formula evaluator: the first line is the formula, the others are the
// cells that its operands read (item n reads line n modulo their number).
#include "calc/formula.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace velt;

// The input is split into lines. The first line is the formula and the rest are cell texts; a
// formula error is expected and swallowed, so only crashes and aborts count as findings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    const std::string_view texto(reinterpret_cast<const char*>(dados), n);
    std::vector<std::string_view> linhas;
    for (std::size_t i = 0;;) {
        const std::size_t fim = texto.find('\n', i);
        // Empty input still gives one empty line, and a trailing newline adds a last empty line,
        // so front() always has an element.
        linhas.push_back(texto.substr(i, fim == std::string_view::npos ? std::string_view::npos : fim - i));
        if (fim == std::string_view::npos) break;
        i = fim + 1;
    }
    const std::string_view formula = linhas.front();
    const LeitorLinha linha = [&](int item) -> Moeda {
        if (linhas.size() < 2 || item < 0) throw ErroFormula("linha inexistente");
        // Items wrap over the cell lines: with three cell lines, item 7 reads linhas[1 + 7 % 3],
        // which is linhas[2].
        return LeCelula(linhas[1 + static_cast<std::size_t>(item) % (linhas.size() - 1)]);
    };
    try {
        switch (ClassificaFormula(formula)) {
            case FormaFormula::Agrupada: AvaliaAgrupada(formula, linha, [] {}); break;
            case FormaFormula::Simples: AvaliaExpressao(formula, linha); break;
            case FormaFormula::Embutida: LeFormulaEmbutida(formula); break;
            case FormaFormula::Vazia: break;
        }
    } catch (const ErroFormula&) {
    }
    // These run on every input, whatever form the formula took and whether it threw.
    ValInteiro(formula);
    Meio(formula, n % 17, n % 13);
    return 0;
}
