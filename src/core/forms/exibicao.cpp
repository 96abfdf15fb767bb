/*
 * Turns a grid cell's stored text into the text drawn. Label columns and columns past the last
 * captured one pass through unchanged, text lines show nothing, and value lines go through their
 * display mask.
 */
#include "forms/exibicao.hpp"

#include "calc/modelo_ficha.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"

namespace velt {

std::string TextoExibido(const ModeloFicha& m, int linha, int coluna, bool editando) {
    const std::string& cel = m.celula(linha, coluna);
    if (coluna < kPrimeiraColunaValor) return cel;
    const auto ultimaCaptacao = m.atributos.numero(AF_Nu_Ult_Col_Captacaocol1);
    if (ultimaCaptacao > 0 && coluna > ultimaCaptacao) return cel;
    const LinhaFicha& l = m.linha(linha);
    if (l.tipo == TL_Texto) return {};
    if (l.tipo == TL_NaoSeAplica) return cel;
    const std::string_view v = Apara(cel);
    if (v.empty() || v == "-") return MascaraTexto(l.mascaraExibicao) ? " " : "";
    std::string t = FormataMascara(v, l.mascaraExibicao);
    if (m.simples()) return std::string(Apara(t));
    // Outside simple forms a shown value gets a leading space, which is dropped while the cell is
    // being edited.
    return editando ? t : " " + t;
}

bool LinhaEmAzul(const LinhaFicha& l) { return l.simbolo == "=" || l.tipo == TL_TransportadaFixa; }

}  // namespace velt
