/*
 * Small helpers for the receipt and the notice. Some move the Impressora's pen or draw with it;
 * others format strings.
 */
#include "print/pagina_recibo.hpp"

#include "base/formato_br.hpp"
#include "base/texto.hpp"

namespace velt {

void ImprimeLinha(Impressora& imp) {
    // The rule starts at column 4. Afterwards x returns to the margin, not to column 4.
    imp.x = 4;
    imp.y += 0.1;
    imp.Regua(4);
    imp.y += 0.1;
    imp.x = imp.margem;
}

void LinhaCentrada(Impressora& imp, const std::string& texto) {
    // 30 characters at 10 points are 30 columns wide, so on a 93-column page x is 31.5.
    imp.x = (imp.largura() - LarguraTexto(texto, imp.fonte().tamanho)) / 2;
    imp.Linha(texto);
}

void GaranteEspaco(Impressora& imp, double unidades, double alturaPagina) {
    if (imp.y + unidades > alturaPagina) imp.NovaPagina();
}

std::string DataComBarras(const std::string& d) {
    // Trimmed first, so space-padded fields still format.
    const std::string t(Apara(d));
    if (t.empty() || t.find_first_not_of('0') == std::string::npos) return {};
    return FormataTexto(t, "@@/@@/@@@@");
}

std::string SimNao(const std::string& indicador) { return indicador == "1" ? "SIM" : "NÃO"; }

}  // namespace velt
