/*
 * Works out which cell of a grid form the cursor may occupy. PousaLinha snaps any row onto the
 * sorted list of entered lines, but a changeable line keeps the cursor where it is. MoveCursor
 * computes a raw target for each key, clamps the column into the value columns and passes the row
 * through PousaLinha. PosicaoInicial starts from the form's focus-line and capture-column
 * attributes and snaps the row the same way.
 */
#include "forms/cursor.hpp"

#include "calc/modelo_ficha.hpp"

#include <algorithm>

namespace velt {

namespace {

const std::vector<int>& captadas(const LinhasFicha& l) { return l.aLinhasCaptadas; }
// An empty list or a negative first entry both mean the form has no entered line; PousaLinha then
// returns -1 and MoveCursor returns the position unchanged.
bool semCaptadas(const LinhasFicha& l) { return captadas(l).empty() || captadas(l)[0] < 0; }

bool alteravel(const LinhasFicha& l, int i) {
    if (i < 0 || i >= static_cast<int>(l.aLinhas.size())) return false;
    const int t = l.aLinhas[static_cast<size_t>(i)].tipo;
    return t == TL_CalculadaAlteravel || t == TL_TransportadaAlteravel;
}

int primeiraColuna(const ModeloFicha& m) {
    // The capture-column attribute never puts the cursor left of the first value column.
    return std::max<int>(kPrimeiraColunaValor, static_cast<int>(m.atributos.numero(AF_Nu_Pri_Col_Captacaocol1)));
}

}  // namespace

int PousaLinha(const LinhasFicha& l, int linha) {
    if (semCaptadas(l)) return -1;
    const auto& c = captadas(l);
    if (alteravel(l, linha)) return linha;
    // Rows outside the list snap to its ends; a row in between goes down to the first entered line
    // at or after it, found by binary search, so the list must be sorted ascending.
    if (linha <= c.front()) return c.front();
    if (linha >= c.back()) return c.back();
    auto abaixo = std::lower_bound(c.begin(), c.end(), linha);
    if (abaixo != c.end()) return *abaixo;
    return c.back();
}

PosicaoCursor MoveCursor(const ModeloFicha& m, PosicaoCursor p, TeclaCursor tecla, int linhasPorPagina) {
    const LinhasFicha& l = m.linhas;
    if (semCaptadas(l)) return p;
    const auto& c = captadas(l);
    const int priCol = primeiraColuna(m);
    // The next entered line strictly below, taken from the list; -1 at the last one.
    auto proxima = [&](int linha) {
        auto it = std::upper_bound(c.begin(), c.end(), linha);
        return it == c.end() ? -1 : *it;
    };
    // Scans the rows upward and, unlike proxima, also stops on changeable lines that are not in
    // the list.
    auto acima = [&](int linha) {
        for (int i = linha - 1; i >= 0; --i) {
            const int t = l.aLinhas[static_cast<size_t>(i)].tipo;
            if (t == TL_Captada || t == TL_CalculadaAlteravel || t == TL_TransportadaAlteravel) return i;
        }
        return -1;
    };
    PosicaoCursor n = p;
    switch (tecla) {
        case TeclaCursor::Baixo:
            if (int i = proxima(p.linha); i >= 0) n.linha = i;
            break;
        case TeclaCursor::Cima:
            if (int i = acima(p.linha); i >= 0) n.linha = i;
            break;
        case TeclaCursor::Enter:
        case TeclaCursor::Tab:
            // At the last entered line Enter and Tab wrap to the top entered line of the next
            // column; in the last column the cursor stays where it is.
            if (int i = proxima(p.linha); i >= 0) {
                n.linha = i;
            } else if (p.coluna < m.ultimaColuna) {
                n.coluna = p.coluna + 1;
                n.linha = c.front();
            }
            break;
        case TeclaCursor::ShiftTab:
            if (int i = acima(p.linha); i >= 0) {
                n.linha = i;
            } else if (p.coluna > priCol) {
                n.coluna = p.coluna - 1;
                n.linha = c.back();
            }
            break;
        case TeclaCursor::Esquerda: n.coluna = std::max(priCol, p.coluna - 1); break;
        case TeclaCursor::Direita: n.coluna = std::min(m.ultimaColuna, p.coluna + 1); break;
        case TeclaCursor::Inicio: n.linha = c.front(); break;
        case TeclaCursor::Fim: n.linha = c.back(); break;
        // Page keys may leave the form; PousaLinha below brings the row back, e.g. row 10 with 25
        // rows per page gives -15, which snaps to the first entered line.
        case TeclaCursor::PaginaAcima: n.linha = p.linha - linhasPorPagina; break;
        case TeclaCursor::PaginaAbaixo: n.linha = p.linha + linhasPorPagina; break;
    }
    // The upper bound is raised to priCol so that clamp never gets an upper bound below its lower
    // one when ultimaColuna is smaller.
    n.coluna = std::clamp(n.coluna, priCol, std::max(priCol, m.ultimaColuna));
    n.linha = PousaLinha(l, n.linha);
    return n;
}

PosicaoCursor PosicaoInicial(const ModeloFicha& m) {
    PosicaoCursor p;
    p.coluna = primeiraColuna(m);
    // Nu_Pri_Lin_Foco_col1 counts lines from 1 (running line numbers)
    const int foco = static_cast<int>(m.atributos.numero(AF_Nu_Pri_Lin_Foco_col1));
    int linha = 0;
    // The last row whose running number equals the focus attribute wins; with no match the
    // snapping starts from row 0.
    for (int i = 0; i < m.quantidadeLinhas(); ++i)
        if (m.linha(i).nuLinhaCorrida == foco) linha = i;
    p.linha = PousaLinha(m.linhas, linha);
    return p;
}

}  // namespace velt
