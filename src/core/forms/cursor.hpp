#pragma once
// Where the cursor of a grid form may stand and where each movement key takes
// it: only value columns, and rows of entered lines (changeable lines of kinds
// 3 and 4 keep it when it lands there).
namespace velt {

struct ModeloFicha;
struct LinhasFicha;

enum class TeclaCursor { Baixo, Cima, Enter, Tab, ShiftTab, Esquerda, Direita, Inicio, Fim, PaginaAcima, PaginaAbaixo };

struct PosicaoCursor {
    int linha = 0, coluna = 0;
    friend bool operator==(const PosicaoCursor&, const PosicaoCursor&) = default;
};

// The row the cursor snaps to from `linha`; -1 when the form has no entered line.
int PousaLinha(const LinhasFicha& l, int linha);

// The cell a key moves to. `linhasPorPagina` is the grid's visible rows.
PosicaoCursor MoveCursor(const ModeloFicha& m, PosicaoCursor atual, TeclaCursor tecla, int linhasPorPagina = 25);

// First capture column and first focus line where a restored grid puts the cursor.
PosicaoCursor PosicaoInicial(const ModeloFicha& m);

}  // namespace velt
