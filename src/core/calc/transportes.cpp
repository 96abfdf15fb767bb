/*
 * Brings values into lines from elsewhere. Built-in "#" references run a sum query over the
 * declaration's rows. Fixed-position references are split into form, item and column, and read
 * from the form's table. The query's WHERE is built from the key columns that come before the
 * table's first Linha_ column. FichasQueLeem scans the dictionary for forms whose lines read a
 * given form.
 */
#include "calc/transportes.hpp"

#include "calc/contexto.hpp"
#include "calc/formula.hpp"
#include "calc/recalculo.hpp"
#include "calc/modelo_ficha.hpp"
#include "store/programa.hpp"
#include "store/valor.hpp"
#include "base/texto.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cstdio>
#include <variant>
#include <vector>

namespace velt {

namespace {

// Parameter 1 is always the declaration number. The statement is reset after summing, so the
// cached statement can be bound again on the next use.
Moeda somaDaConsulta(ContextoCalculo& ctx, const std::string& sql) {
    auto& st = ctx.consultaPreparada(sql);
    st.bind(1, static_cast<int64_t>(ctx.perfil().In_Declaracao));
    const Moeda v = SomaMontantes(st);
    st.reset();
    return v;
}

// The built-in sums ("#F07"): the form and item they fill, the list form they
// read and their query. Form 07's line 05 is never negative.
struct SomaEmbutida {
    const char* nome;
    int item;
    const char* fichaOrigem;
    const char* sql;
    bool semNegativo;
};
// Form 07's item 5 sums the partner rows (form 06) and is floored at 0. Item 9 is the difference
// of the foreign-asset totals (form 05), which may be negative.
constexpr SomaEmbutida kSomasEmbutidas[] = {
    {"F07", 5, "06", "SELECT Sum(Va_Lucro + Va_Rendimentos) FROM DIRIGENTES_SOCIOS_TITULAR WHERE In_Declaracao = ?",
     true},
    {"F07", 9, "05",
     "SELECT Sum(Va_AnoCalendario) - Sum(Va_AnoAnterior) FROM PJ_BENS_EXTERIOR WHERE In_Declaracao = ?", false},
};

Moeda transporteEmbutido(ContextoCalculo& ctx, const std::string& nome, int item) {
    for (const auto& s : kSomasEmbutidas) {
        // Both name and item must match. Any other pair yields 0 without running a query.
        if (nome != s.nome || item != s.item) continue;
        const Moeda v = somaDaConsulta(ctx, s.sql);
        return s.semNegativo && v.negativo() ? Moeda{} : v;
    }
    return Moeda{};
}

// The form a transport reference reads; "" when none.
std::string fichaDaReferencia(const std::string& ref) {
    // For "F04A  L03C1", five characters from position 2 trim to "04A". The caller then takes item
    // "03" from position 8 and column "1" from position 11.
    return std::string(Apara(Meio(ref, 2, 5)));
}

}  // namespace

Moeda LeValorTransportado(ContextoCalculo& ctx, const std::string& ref, int periodo) {
    const std::string ficha = fichaDaReferencia(ref);
    const int item = static_cast<int>(ValInteiro(Meio(ref, 8, 2)));
    const int coluna = static_cast<int>(ValInteiro(Meio(ref, 11, 1)));
    Banco& banco = ctx.banco();
    // The table is the dictionary form's own table, or else its AF_No_Tabela attribute. Either way
    // it goes through banco.identificador before it is spliced into the SQL.
    const Ficha* origem = ctx.programa.dicionario->ficha(ficha);
    const std::string tabela = banco.identificador(
        origem ? origem->tabela() : textoDe(ctx.programa.dicionario->BuscaAtributoFicha(ficha, AF_No_Tabela)));
    char campo[16];
    std::snprintf(campo, sizeof campo, "Linha_%02d", item);
    bool existe = false;
    for (const auto& c : banco.colunas(tabela)) existe = existe || c.nome == campo;
    // The item's column must exist in the table; "Linha_03" for item 3.
    if (!existe) throw ErroFormula("Item não encontrado nesta coleção.");

    std::string sql = std::string("SELECT ") + campo + " FROM " + tabela + " WHERE ";
    std::vector<std::variant<int64_t, std::string>> valores;
    bool primeiro = true;
    // Only columns before the first Linha_ column are keys. Of those, only the five known names
    // are bound, in table order, and valores keeps that same order for the placeholders.
    for (const auto& c : banco.colunas(tabela)) {
        if (c.nome.rfind("Linha_", 0) == 0) break;
        if (c.nome == "In_Declaracao") valores.emplace_back(static_cast<int64_t>(ctx.perfil().In_Declaracao));
        else if (c.nome == "In_Ficha") valores.emplace_back(ficha);
        else if (c.nome == "In_Trimestre" || c.nome == "In_Mes") valores.emplace_back(static_cast<int64_t>(periodo));
        else if (c.nome == "In_Coluna") valores.emplace_back(static_cast<int64_t>(coluna));
        else continue;
        sql += (primeiro ? "" : " AND ") + c.nome + " = ?";
        primeiro = false;
    }
    // Removes the trailing " WHERE " (7 characters) when no key column was found.
    if (primeiro) sql.resize(sql.size() - 7);  // no key field: no condition
    sql += " LIMIT 1";
    auto& st = ctx.consultaPreparada(sql);
    int i = 1;
    for (const auto& v : valores) {
        if (auto* n = std::get_if<int64_t>(&v)) st.bind(i++, *n);
        else st.bind(i++, std::get<std::string>(v));
    }
    Moeda v;
    std::string texto;
    bool numero = false;
    // A text value is trimmed and parsed like a cell, and a numeric value is read directly. A null
    // value or no row leaves 0.
    if (st.executeStep()) {
        const auto col = st.getColumn(0);
        if (col.isText()) texto = Apara(col.getString());
        else if (!col.isNull()) {
            v = MoedaDaColuna(col);
            numero = true;
        }
    }
    st.reset();
    if (numero || texto.empty()) return v;
    return LeCelula(texto);
}

Moeda ResolveTransporte(ContextoCalculo& ctx, const ModeloFicha& m, int linha, int /*grupo*/, int periodo, int item) {
    const auto& l = m.linha(linha);
    const std::string& ref = l.transporte;
    // A blank reference yields 0 without a query. A "#" reference takes its name from position 2,
    // so "#F07" becomes "F07".
    if (Apara(ref).empty()) return Moeda{};
    Moeda v;
    try {
        v = ref[0] == '#' ? transporteEmbutido(ctx, std::string(Apara(Meio(ref, 2, 6))), item)
                          : LeValorTransportado(ctx, ref, periodo);
    } catch (const std::overflow_error&) {
        v = Moeda{};
    }
    if (!DentroDaFaixa(v)) return Moeda{};
    return v.arredonda(l.edicao.decimais);
}

// Built-in sums count as readers of their source form whatever their item. The form itself and
// repeated reader forms are left out. The list follows the query's Nu_Ficha order.
std::vector<std::string> FichasQueLeem(Banco& banco, const std::string& ficha) {
    std::vector<std::string> leitoras;
    auto r = banco.consulta(
        "SELECT DISTINCT Nu_Ficha, Ds_Transp_Col1 FROM DIC_LINHAS WHERE Coalesce(Ds_Transp_Col1, '') <> '' "
        "ORDER BY Nu_Ficha");
    for (size_t i = 0; i < r.tamanho(); ++i) {
        const std::string destino(Apara(r.texto(i, "Nu_Ficha")));
        const std::string ref(Apara(r.texto(i, "Ds_Transp_Col1")));
        bool le = false;
        if (!ref.empty() && ref[0] == '#') {
            const std::string nome(Apara(Meio(ref, 2, 6)));
            for (const auto& s : kSomasEmbutidas) le = le || (nome == s.nome && ficha == s.fichaOrigem);
        } else {
            le = fichaDaReferencia(ref) == ficha;
        }
        if (le && destino != ficha && std::find(leitoras.begin(), leitoras.end(), destino) == leitoras.end())
            leitoras.push_back(destino);
    }
    return leitoras;
}

}  // namespace velt
