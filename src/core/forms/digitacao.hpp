#pragma once
// Typing rules of the grid cells (Grid_KeyPress) as a pure function a grid
// view calls for every character typed into a cell being edited.
#include <functional>
#include <string>

namespace velt {

struct LinhaFicha;

struct EdicaoCelula {
    std::string texto;   // the cell's text while it is edited
    size_t cursor = 0;   // caret position in characters
    bool selecao = false;  // the whole text is selected and the key replaces it
};

struct ResultadoTecla {
    bool aceita = false;     // false: the key is ignored
    bool passa = false;      // Enter, Backspace and Esc: left to the grid
    EdicaoCelula edicao;     // the text after the key
};

// `pergunta` shows a Yes/No question by message code (No the default) and
// returns true on Yes; it is asked before a "-" is accepted under sign rules 2 and 3.
// `tecladoNumerico`: the key came from the numeric keypad, where "." is the
// decimal comma; elsewhere "." separates thousands ("30.000,00") and the
// confirmed text is checked as a whole (CriticaEntrada).
ResultadoTecla TeclaGrid(const LinhaFicha& linha, const EdicaoCelula& atual, char32_t tecla,
                         const std::function<bool(const std::string& codigo)>& pergunta,
                         bool tecladoNumerico = false);

}  // namespace velt
