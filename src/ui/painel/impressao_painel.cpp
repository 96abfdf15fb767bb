/*
 * Lays out the panel's list for printing with Impressora: a heading on each page, then per
 * declaration a bold line with CNPJ and name, kind and profile at the right, followed by its
 * states wrapped under it. Before each declaration the needed height is estimated from the wrapped
 * text, and a new page with a fresh heading starts when it would not fit, so an entry is never
 * split across pages. The result is the first document Impressora produced, or an empty one when
 * there is none.
 */
#include "painel/impressao_painel.hpp"

#include "painel/modelo_painel.hpp"
#include "print/impressora.hpp"

namespace velt::ui {

namespace {

constexpr int kTamanho = 8;
constexpr int kLarguraTexto = 110;  // characters of an 8-point line across the page

// Moves to the top margin, prints the 11-point title, the issue date and page at the right, then
// the count in body size, singular only for one: 1 declaração, 5 declarações.
void cabecalho(Impressora& imp, const std::string& emissao, int pagina, size_t total) {
    imp.y = 0;
    imp.x = imp.margem;
    imp.Tamanho(11);
    imp.Negrito(true);
    imp.Texto("Painel de Declarações");
    imp.Negrito(false);
    imp.Tamanho(kTamanho);
    imp.ImprimeADireita("Emitido em " + emissao + " - página " + std::to_string(pagina));
    imp.Linha(std::to_string(total) + (total == 1 ? " declaração" : " declarações"));
    imp.Regua();
    imp.ProximaLinha();
}

// Joins the states on one line with three-space gaps; a saved declaration shows its file name
// without folder, and the fine appears only when there is one.
std::string estados(const LinhaPainel& l) {
    std::string t = "Simples devido: " + TextoMoeda(l.simplesDevido) + "   Pendências: " + TextoVerificacao(l);
    if (l.dataGravacao.empty()) t += "   Não gravada";
    else {
        t += "   Gravada em " + DataIsoParaTela(l.dataGravacao);
        if (l.gravacaoDesatualizada) t += " (alterada depois)";
        t += ": " + l.arquivo.filename().string();
    }
    if (!l.recibo.empty()) t += "   Recibo " + l.recibo + " de " + DataIsoParaTela(l.dataEntrega);
    if (l.multa) t += "   Multa: " + TextoMoeda(*l.multa) + (l.multaEstimada ? " (estimada)" : "");
    if (!l.dataCopia.empty()) t += "   Última cópia: " + DataIsoParaTela(l.dataCopia);
    return t;
}

}  // namespace

DocumentoImpresso DocumentoListaPainel(const std::vector<LinhaPainel>& linhas, const std::string& emissao) {
    Impressora imp;
    imp.IniciaDocumento("Painel de Declarações");
    int pagina = 1;
    cabecalho(imp, emissao, pagina, linhas.size());
    const double linha = AlturaLinha(kTamanho);
    for (const auto& l : linhas) {
        const std::string texto = estados(l);
        // One line for the bold line plus one per wrapped line, and a quarter line of gap; e.g.
        // states wrapping to 3 lines need linha × 4 + 0.25. The width kLarguraTexto - 2 matches
        // the one ImprimeTextoQuebrado gets below.
        const double altura = linha * (1 + static_cast<double>(QuebraTexto(texto, kLarguraTexto - 2).size())) + 0.25;
        if (imp.y + altura > imp.altura()) {
            imp.NovaPagina();
            cabecalho(imp, emissao, ++pagina, linhas.size());
        }
        imp.Negrito(true);
        imp.Texto(l.cnpj + "  " + l.nome);
        imp.Negrito(false);
        imp.ImprimeADireita((TextoTipo(l) + " - " + TextoPerfil(l)).toStdString());
        imp.ImprimeTextoQuebrado(kLarguraTexto - 2, texto, imp.margem + 2);
        imp.ProximaLinha();
    }
    imp.FimDocumento();
    return imp.documentos().empty() ? DocumentoImpresso{} : imp.documentos().front();
}

}  // namespace velt::ui
