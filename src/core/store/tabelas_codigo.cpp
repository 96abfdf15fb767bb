/*
 * Answers existence checks and builds pick lists from the code tables through Banco::consulta. The
 * checks ask for at most one row with LIMIT 1 and test whether the result is empty. The list
 * functions turn the first two columns of each row into trimmed code and name pairs through the
 * local helper itens. ArvoreNaturezas relies on its query ordering rows by group and then by code,
 * so the rows of a group arrive together and each nature can be appended to the last group built.
 */
#include "store/tabelas_codigo.hpp"

#include "store/banco.hpp"

namespace velt {

namespace {

// Reads columns 0 and 1 of every row as text and trims them, so each query must select the code
// first and the name second. Items keep the query's row order.
std::vector<ItemCodigo> itens(const Registros& r) {
    std::vector<ItemCodigo> v;
    v.reserve(r.tamanho());
    for (const auto& linha : r.linhas) v.push_back({apara(textoDe(linha[0])), apara(textoDe(linha[1]))});
    return v;
}

}  // namespace

bool ExisteUF(Banco& banco, const std::string& uf) {
    // COLLATE NOCASE lets a state code match whatever its letter case.
    return !banco.consulta("SELECT 1 FROM CB_UF WHERE Co_UF = ? COLLATE NOCASE LIMIT 1", uf).vazio();
}

std::string NomeNatureza(Banco& banco, const std::string& codigo) {
    // A code listed under several groups yields one name: ordering by group id with LIMIT 1 takes
    // the row of the lowest group.
    const auto r = banco.consulta(
        "SELECT No_Natureza_Juridica FROM CB_NATUREZA_JURIDICA WHERE Co_Natureza_Juridica = ? "
        "ORDER BY Id_Grupo_Natureza_Juridica LIMIT 1",
        codigo);
    if (r.vazio()) return {};
    const std::string nome = apara(textoDe(r.linhas[0][0]));
    return nome.empty() ? " " : nome;  // a row without a name still exists
}

bool ExisteMunicipio(Banco& banco, const std::string& municipio, const std::string& uf) {
    // The collation applies only to the last comparison. The state code therefore matches without
    // regard to case, while the municipality code must match exactly.
    return !banco
                .consulta("SELECT 1 FROM CB_MUNICIPIO WHERE Co_Municipio = ?1 AND Co_UF = ?2 COLLATE NOCASE LIMIT 1",
                          municipio, uf)
                .vazio();
}

bool ExisteTipoLogradouro(Banco& banco, const std::string& codigo) {
    return !banco.consulta("SELECT 1 FROM CB_TIPO_LOGRADOURO WHERE Co_Tipo_Logradouro = ? LIMIT 1", codigo).vazio();
}

std::vector<ItemCodigo> MunicipiosDaUF(Banco& banco, const std::string& uf) {
    return itens(banco.consulta(
        "SELECT Co_Municipio, No_Municipio FROM CB_MUNICIPIO WHERE Co_UF = ? COLLATE NOCASE ORDER BY No_Municipio",
        uf));
}

std::vector<ItemCodigo> TiposLogradouro(Banco& banco) {
    return itens(banco.consulta(
        "SELECT Co_Tipo_Logradouro, No_Tipo_Logradouro FROM CB_TIPO_LOGRADOURO ORDER BY Co_Tipo_Logradouro"));
}

std::vector<GrupoNatureza> ArvoreNaturezas(Banco& banco) {
    const auto r = banco.consulta(
        "SELECT Co_Natureza_Juridica, No_Natureza_Juridica, Id_Grupo_Natureza_Juridica FROM CB_NATUREZA_JURIDICA "
        "ORDER BY Id_Grupo_Natureza_Juridica, Co_Natureza_Juridica");
    std::vector<GrupoNatureza> grupos;
    for (const auto& linha : r.linhas) {
        const std::string codigo = apara(textoDe(linha[0])), nome = apara(textoDe(linha[1]));
        const int id = static_cast<int>(inteiroDe(linha[2]));
        // A row with code "0000" is the group's own row. It opens a new group carrying the group
        // name and no natures.
        if (codigo == "0000") {
            grupos.push_back({id, nome, {}});
            continue;
        }
        // a nature whose group row is missing still gets a node
        if (grupos.empty() || grupos.back().id != id) grupos.push_back({id, {}, {}});
        // Natures go into the last group built, which holds only because rows are sorted by group
        // id.
        grupos.back().naturezas.push_back({codigo, nome});
    }
    return grupos;
}

}  // namespace velt
