/*
 * Walks the current dictionary layout from the header row's first value field to the end. It cuts
 * each field out of the record text, converts it by its format code and stores the valid values
 * into the table row. A faulty field shows a message, writes an error row or fails the domain
 * check, and then clears registroValido. The walk goes on after a faulty field, so every faulty
 * field of a record is reported.
 */
#include "import/importa_campos.hpp"

#include "import/critica_dominio.hpp"
#include "import/erros_importacao.hpp"
#include "import/estado_importacao.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"


namespace velt {

void Importa_Registro(EstadoImportacao& e, const std::string& ficha, const std::string& registro, LinhaTabela& linha,
                      int /*coluna*/) {
    // Without a layout nothing can be parsed, so the record is refused without an error row.
    if (!e.layout || e.layout->empty()) {
        e.registroValido = false;
        return;
    }
    const auto& lay = *e.layout;
    const CampoLayout& cab = lay.front();
    size_t i = 0;
    while (i < lay.size() && lay[i].nuOrdemLayout != cab.nuPriCpoLayout) ++i;
    if (i == lay.size()) {
        e.registroValido = false;
        return;
    }
    // Positions come from the dictionary; the text is clipped to the record read.
    std::int64_t pos = std::max(1, lay[i].nuPosInicial);
    // The table column advances in step with i, starting at the header's first table column.
    int posTabela = cab.nuPriCpoTabela;
    for (; i < lay.size(); ++i, ++posTabela) {
        const CampoLayout& f = lay[i];
        const std::int64_t largura = std::max(0, f.nuTamanho);
        std::string_view texto;
        // A field that starts past the end of the record gets an empty view; a field the record
        // only partly covers is cut short.
        if (pos - 1 < static_cast<std::int64_t>(registro.size()))
            texto = std::string_view(registro).substr(static_cast<size_t>(pos - 1), static_cast<size_t>(largura));
        const std::string codigoTexto(Apara(f.coFormato[0]));
        const int codigo = CodigoFormato(codigoTexto);
        // The flag marks the layout row just after the header's last value field.
        const CampoImportado c = ConverteCampo(codigo, texto, f.nuOrdemLayout == cab.nuUltCpoLayout + 1, ficha);
        if (!c.tratado) {
            e.ui.mostra(" Registro: " + e.rotulo + "\n Campo Leiaute: " + std::to_string(f.nuOrdemLayout) +
                            "\n  Formato: " + codigoTexto + "\n  sem tratamento.",
                        Botoes::OkErro, " VELT 2008");
            e.registroValido = false;
        } else if (!c.valido) {
            if (!c.erro.empty()) ErroRegistro(e, f.nuOrdemLayout, c.erro);
            e.registroValido = false;
        } else if (c.verificaDominio && !Critica_Dominio(e, ficha, c.textoDominio, f.nuOrdemLayout)) {
            if (!c.erroDominio.empty()) ErroRegistro(e, f.nuOrdemLayout, c.erroDominio);
            e.registroValido = false;
        } else if (c.guarda && f.nuOrdemLayout >= cab.nuPriCpoLayout && f.nuOrdemLayout <= cab.nuUltCpoLayout) {
            linha.define(posTabela, c.valor);
        }
        // The position advances only when the conversion asks for it, so a field may leave its
        // bytes for the next field.
        if (c.avanca) pos += largura;
    }
}

}  // namespace velt
