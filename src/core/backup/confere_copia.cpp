/*
 * Checks the rows of a just-restored declaration for contents no form could hold, and returns the
 * first problem as text or nullopt when there is none. It first reads the declaration's CNPJ and
 * its two convention start months. It then walks every backup table except DECLARACAO and
 * TRANSPORTE, testing each In_Mes column for a month that is not a number or lies outside 1 to 12,
 * and counting the declaration's rows against kMaximoLinhasLista. Each check returns at its first
 * failure, so later tables are not examined.
 */
#include "backup/confere_copia.hpp"

#include "backup/tabelas_copia.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"
#include "forms/lista_linhas.hpp"
#include "store/banco.hpp"

namespace velt {

namespace {

// Exact-name scan of the table's columns; the month query below names In_Mes, so it must only be
// prepared for tables that have it.
bool temColuna(Banco& banco, const std::string& tabela, const std::string& coluna) {
    for (const auto& c : banco.colunas(tabela))
        if (c.nome == coluna) return true;
    return false;
}

// A month text of the profile: "00" (none) or 01 to 12.
bool mesOuNenhum(std::string_view mes) {
    // Only "00" or a two-character month from 1 to 12 passes; a one-character "3" fails on its
    // length alone.
    const int n = NumeroMes(mes);
    return mes == "00" || (mes.size() == 2 && n >= 1 && n <= 12);
}

}  // namespace

std::optional<std::string> ConfereConteudoCopia(Banco& banco, std::int64_t chave) {
    auto d = banco.prepara(
        "SELECT Nu_CNPJ, Da_MesInicioConvenioEstado, Da_MesInicioConvenioMunicipio FROM DECLARACAO "
        "WHERE In_Declaracao = ?",
        chave);
    if (!d.executeStep()) return "a declaração não foi encontrada";
    const std::string cnpj = d.getColumn(0).getString();
    if (!CNPJValido(cnpj)) return "CNPJ inválido: " + TextoVisivel(cnpj);
    // Columns 1 and 2 are the state and municipality months; trimming lets padded values pass, but
    // an empty value fails.
    for (int i : {1, 2})
        if (!mesOuNenhum(Apara(d.getColumn(i).getString())))
            return "mês de início do convênio inválido: " + TextoVisivel(d.getColumn(i).getString());

    for (const char* tabela : ListaTabelasBackup) {
        const std::string t = tabela;
        if (t == "DECLARACAO" || t == "TRANSPORTE") continue;
        const std::string nome = banco.identificador(t);
        if (temColuna(banco, t, "In_Mes")) {
            // a month not yet typed in a list row stays blank
            auto m = banco.prepara("SELECT In_Mes FROM " + nome +
                                       " WHERE In_Declaracao = ? AND trim(coalesce(In_Mes, '')) <> '' AND "
                                       "(trim(In_Mes) GLOB '*[^0-9]*' OR CAST(In_Mes AS INTEGER) NOT BETWEEN 1 AND 12) "
                                       "LIMIT 1",
                                   chave);
            // Blank months are skipped; "1a" is caught by the GLOB and "13" by the range, and
            // LIMIT 1 reports only the first bad one.
            if (m.executeStep()) return "mês inválido em " + t + ": " + TextoVisivel(m.getColumn(0).getString());
        }
        auto n = banco.prepara("SELECT COUNT(*) FROM " + nome + " WHERE In_Declaracao = ?", chave);
        // A count equal to kMaximoLinhasLista still passes; only a larger one is reported.
        if (n.executeStep() && n.getColumn(0).getInt64() > kMaximoLinhasLista)
            return std::to_string(n.getColumn(0).getInt64()) + " linhas em " + t + " (no máximo " +
                   std::to_string(kMaximoLinhasLista) + ")";
    }
    return std::nullopt;
}

}  // namespace velt
