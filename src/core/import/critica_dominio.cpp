/*
 * Checks one field's value against the rule for its form and field number. Most rules test the
 * shape of the value (blank, digits only, a fixed length, a short list of values), and some look
 * the code up in a table. Critica_Dominio picks the rule from the first two characters of the form
 * name: forms 02 and 03 have their own switches, and the monthly Simples forms are recognised by
 * EhFichaSimples. Table lookups go through ExisteCodigo, which keeps each answer in the import
 * state for the rest of the run.
 */
#include "import/critica_dominio.hpp"

#include "import/estado_importacao.hpp"
#include "store/programa.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"

namespace velt {

namespace {

bool branco(std::string_view t) { return Apara(t).empty(); }
bool classe1Aparado(std::string_view t) { return TipoConteudo(Apara(t)) == 1; }
// An empty text does not count as all zeros.
bool soZeros(std::string_view t) { return !t.empty() && t.find_first_not_of('0') == std::string_view::npos; }

bool dominio02(EstadoImportacao& e, std::string_view t, int campo) {
    const std::string_view a = Apara(t);
    switch (campo) {
        // Field 6 of form 02 needs at least three characters that are not purely of content class
        // 1.
        case 6: return a.size() >= 3 && TipoConteudo(a) != 1;
        case 7: return !a.empty() && a != "0000" && ExisteCodigo(e, "CB_NATUREZA_JURIDICA", "Co_Natureza_Juridica", a);
        // Field 8 compares the untrimmed text, so it must be exactly seven zeros with no blank
        // around them.
        case 8: return t == "0000000";
        case 9: return !a.empty() && !soZeros(a) && ExisteCodigo(e, "CB_TIPO_LOGRADOURO", "Co_Tipo_Logradouro", a);
        case 10: return !a.empty();
        case 14: return !a.empty() && ExisteCodigo(e, "CB_UF", "Co_UF", a);
        // Field 15 has no emptiness test, so an empty code passes only if the table holds a row
        // with an empty code.
        case 15: return ExisteCodigo(e, "CB_MUNICIPIO", "Co_Municipio", a);
        case 16: return a.size() == 8 && TipoConteudo(a) == 1;
        // These are optional numeric fields: each may be blank or, once trimmed, of content class
        // 1.
        case 17: case 18: case 19: case 20: case 21: return a.empty() || classe1Aparado(t);
        case 22: return a.empty() || ExisteCodigo(e, "CB_UF", "Co_UF", a);
        case 23: return a.empty() || (a.size() == 8 && TipoConteudo(a) == 1);
        default: return true;
    }
}

bool dominio03(EstadoImportacao& e, std::string_view t, int campo) {
    const std::string_view a = Apara(t);
    switch (campo) {
        case 6: case 14: return !a.empty();
        // The CPF fields 7 and 15 are required, numeric and must pass CPFValido.
        case 7: case 15: return !a.empty() && TipoConteudo(a) == 1 && CPFValido(a);
        case 8: case 9: case 10: case 11: case 12:
        case 18: case 19: case 20: case 21: case 22: return a.empty() || classe1Aparado(t);
        case 17: return a.empty() || ExisteCodigo(e, "CB_UF", "Co_UF", a);
        default: return true;
    }
}

}  // namespace

bool ContidoEm(std::string_view texto, std::string_view lista) {
    // This is a substring test, not a match against whole items. With the list "0 1", the texts
    // "0", "1", "0 1" and a single blank all pass.
    return !texto.empty() && lista.find(texto) != std::string_view::npos;
}

bool ExisteCodigo(EstadoImportacao& e, const char* tabela, const char* coluna, std::string_view valor) {
    const std::string v(Apara(valor));
    // The key joins the table name and the trimmed value, and leaves out the column, so each code
    // is cached once per table.
    const std::string chave = std::string(tabela) + "|" + v;
    auto it = e.codigosExistentes.find(chave);
    if (it != e.codigosExistentes.end()) return it->second;
    // The statement text depends only on the table and the column. Resetting after the single step
    // leaves the statement ready for the next bind.
    auto& st = e.tabelas.comando(std::string("SELECT 1 FROM ") + tabela + " WHERE " + coluna + " = ? LIMIT 1");
    st.bind(1, v);
    const bool existe = st.executeStep();
    st.reset();
    e.codigosExistentes.emplace(chave, existe);
    return existe;
}

bool Critica_Dominio(EstadoImportacao& e, const std::string& ficha, std::string_view t, int campo) {
    const std::string_view a = Apara(t);
    // Only the first two characters of the form name choose the rule, so "04A" and "04" are
    // handled the same way wherever they reach the same branch.
    const std::string f = ficha.substr(0, 2);
    if (f == "02") return dominio02(e, t, campo);
    if (f == "03") return dominio03(e, t, campo);
    // In the Simples forms, fields 7 to 9 take "0" or "1" through ContidoEm, and every other field
    // passes.
    if (EhFichaSimples(ficha)) return (campo < 7 || campo > 9) || ContidoEm(t, "0 1");
    if (f == "05") {
        if (campo == 7) return branco(t) || ExisteCodigo(e, "CB_TIPO_BEM", "Co_TIPO_BEM", a);
        if (campo == 8) return branco(t) || ExisteCodigo(e, "CB_PAIS", "Co_pais", a);
        return true;
    }
    if (f == "06")
        return campo != 7 || branco(t) || (a.size() == 11 && TipoConteudo(a) == 1 && CPFValido(a));
    if (f == "08") {
        if (campo == 8) return ContidoEm(t, "1 2");
        if (campo == 9) return !branco(t);
        return true;
    }
    if (f == "09") {
        switch (campo) {
            case 8: return ContidoEm(t, "1 2 3 4 5 6 7");
            case 9: return ContidoEm(t, "0 1");
            case 10: return !branco(t);
            case 13: return branco(t) || ExisteCodigo(e, "CB_UF", "co_uf", a);
            default: return true;
        }
    }
    // A form with no branch here accepts every field.
    return true;
}

}  // namespace velt
