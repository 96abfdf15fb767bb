#pragma once
// The form model behind a grid form, with or without a window: the form's
// attributes and lines, the cell array aCelulas (one row per line; column 0
// the caption, 1 the symbol, 2..N the value columns), the month flags and
// monthly rates of the Simples forms and the form's transport memory.
#include "store/dicionario.hpp"
#include "base/moeda.hpp"
#include "store/transporte.hpp"

#include <array>
#include <string>
#include <vector>

namespace velt {

struct PerfilDeclaracao;

inline constexpr int kPrimeiraColunaValor = 2;

// Taxpayer flags of one month ("1" yes, "0" no).
struct IndicadoresMes {
    std::string ipi = "0", icms = "0", iss = "0";
    bool operator==(const IndicadoresMes&) const = default;
};

// Which of the three check boxes of the Simples window can be used.
struct EstadoCaixas {
    bool ipi = false, icms = false, iss = false;
};

struct ModeloFicha {
    std::string ficha;
    std::string periodicidade;  // "M" monthly, "A" annual
    Ficha atributos;            // FichaAtual
    LinhasFicha linhas;
    std::vector<std::vector<std::string>> aCelulas;
    int ultimaColuna = kPrimeiraColunaValor;  // N, the last value column
    std::vector<std::string> cabecalhos;      // heading of each grid column
    std::string indicadoresTrimestre = "0000";

    // Simples forms: flags and computed rates by month (1..12).
    std::array<IndicadoresMes, 13> meses{};
    std::array<std::array<Moeda, 8>, 13> percentuais{};
    int colunaAplicada = 99;  // column whose flags were applied last (99: none)
    EstadoCaixas caixas;

    MemoriaTransporte transporte;

    bool simples() const { return EhFichaSimples(ficha); }
    int quantidadeLinhas() const { return static_cast<int>(linhas.aLinhas.size()); }
    const LinhaFicha& linha(int i) const { return linhas.aLinhas[static_cast<size_t>(i)]; }
    int linhaDoItem(int item) const { return linhas.indiceDoItem(item); }
    std::string& celula(int linha, int coluna) {
        return aCelulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)];
    }
    const std::string& celula(int linha, int coluna) const {
        return aCelulas[static_cast<size_t>(linha)][static_cast<size_t>(coluna)];
    }
};

// The period of a value column: monthly forms the month ((column - 2) + start
// month of the declaration, 13 read as 12 and 0 as 1), annual forms 1,
// quarterly forms the column's position among the quarters.
int PeriodoDaColuna(const ModeloFicha& m, const PerfilDeclaracao& perfil, int coluna);

// Rate lines of a Simples form: their codes, in the order of the rate fields.
const std::vector<int>& CodigosPercentuais(const std::string& ficha);
// "Lin08PercCalc" for code 8.
std::string CampoPercentual(int codigo);
// Index of the code among the form's rate lines; -1 when it is not one.
int IndicePercentual(const std::string& ficha, int codigo);

}  // namespace velt
