/*
 * Builds the rows of the settled-declarations list from a database query and formats each stored
 * value for display by its column number, the numbering that kColunas and kCabecalhosLista share.
 * ListaDeclaracoes fills each row's six shown cells and copies the name, CNPJ, year and type for
 * the confirmation text. TextoDeclaracao uses the same formatting for one declaration looked up by
 * id.
 */
#include "lifecycle/lista_declaracoes.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/formato_br.hpp"

namespace velt {

namespace {
// Column names read from the query, indexed by the same number 0..5 that FormataColunaLista
// switches on.
const char* const kColunas[] = {"Nu_CNPJ", "No_Nome_Empresarial", "In_Retificadora", "In_SituacaoDeclaracao",
                                "In_Evento", "Da_Evento"};
}

std::string FormataColunaLista(const Programa& p, int coluna, const std::string& bruto) {
    const std::string v = apara(bruto);
    switch (coluna) {
        // Mask with one placeholder for each of the 14 CNPJ characters.
        case 0: return FormataTexto(v, "@@.@@@.@@@/@@@@-@@");
        // The name is shown as stored, untrimmed.
        case 1: return bruto;
        case 2: return v == "0" ? "Original" : "Retificadora";
        // This column shows a year: the calendar year for situation "0", the exercise year for any
        // other value.
        case 3: return v == "0" ? p.AnoCalendario : p.AnoExercicio;
        case 4: return NomeEvento(v);
        case 5: {
            // An empty or all-zero date, such as the record default "00000000", shows as an empty
            // cell.
            const bool zero = v.empty() || v.find_first_not_of('0') == std::string::npos;
            return zero ? std::string() : FormataTexto(v, "@@/@@/@@@@");
        }
        default: return bruto;
    }
}

std::vector<LinhaLista> ListaDeclaracoes(Programa& p) {
    const auto r = p.banco->consulta(p.banco->FonteDeclaracoesLiquidadas());
    std::vector<LinhaLista> lista;
    for (size_t i = 0; i < r.tamanho(); ++i) {
        LinhaLista l;
        l.declaracao = inteiroDe(r.campo(i, "In_Declaracao"));
        // The loop bound 6 matches both the size of kColunas and the size of colunas.
        for (int c = 0; c < 6; ++c) l.colunas[static_cast<size_t>(c)] = FormataColunaLista(p, c, r.texto(i, kColunas[c]));
        l.nome = r.texto(i, "No_Nome_Empresarial");
        l.cnpj = l.colunas[0];
        // ano takes the formatted situation column, a year text, not the raw flag.
        l.ano = l.colunas[3];
        l.tipo = l.colunas[2];
        lista.push_back(l);
    }
    return lista;
}

std::string TextoDeclaracao(Programa& p, std::int64_t declaracao) {
    const auto r = p.banco->consulta("SELECT * FROM DECLARACAO WHERE In_Declaracao = ?", declaracao);
    // An unknown id gives an empty text.
    if (r.vazio()) return {};
    return "Nome Empresarial: \r\n" + r.texto(0, "No_Nome_Empresarial") + "\r\nCNPJ: " +
           FormataColunaLista(p, 0, r.texto(0, "Nu_CNPJ")) +
           "\r\nAno-calendário: " + FormataColunaLista(p, 3, r.texto(0, "In_SituacaoDeclaracao")) +
           "\r\nTipo: " + FormataColunaLista(p, 2, r.texto(0, "In_Retificadora"));
}

}  // namespace velt
