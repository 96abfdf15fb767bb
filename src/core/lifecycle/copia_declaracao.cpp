/*
 * Copies an existing declaration's form rows into a newly created one inside one Transacao.
 * DescartesEntrePerfis compares fixed character ranges of the two 40-character profile texts to
 * decide which data stay behind. CopiaDeclaracao then walks the new profile's forms, copying rows
 * with copiaLinhas or inserting fresh ones with InsereLinhaMensal. With operation 7 or 9, the old
 * declaration's discarded data and, last, its DECLARACAO row are deleted.
 */
#include "lifecycle/copia_declaracao.hpp"

#include "lifecycle/criacao.hpp"
#include "lifecycle/lista_fichas.hpp"
#include "base/transicoes.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "store/transacao.hpp"
#include "store/perfil.hpp"

namespace velt {

namespace {
// Characters `de`..`ate` (1-based, inclusive) of a profile text.
std::string trecho(const std::string& s, size_t de, size_t ate) {
    // Pads or cuts the text to 40 characters, so a short text reads as trailing spaces:
    // trecho("AB", 3, 4) is two spaces.
    std::string t = s;
    t.resize(40, ' ');
    return t.substr(de - 1, ate - de + 1);
}

bool difere(const std::string& a, const std::string& b, size_t de, size_t ate) {
    return trecho(a, de, ate) != trecho(b, de, ate);
}

// The columns copied from one declaration's rows to another's: all but the key
// and the table's own auto-number.
std::vector<std::string> colunasCopiadas(Banco& b, const std::string& tabela) {
    std::string autoNumero;
    // The first primary-key column declared INTEGER is taken as the auto-number; without one, only
    // In_Declaracao is left out.
    auto pk = b.consulta("SELECT name FROM pragma_table_info(?) WHERE pk = 1 AND upper(type) = 'INTEGER'", tabela);
    if (!pk.vazio()) autoNumero = textoDe(pk.linhas[0][0]);
    std::vector<std::string> nomes;
    for (const auto& c : b.colunas(tabela))
        if (c.nome != "In_Declaracao" && c.nome != autoNumero) nomes.push_back(c.nome);
    return nomes;
}

std::string junta(const std::vector<std::string>& nomes) {
    std::string s;
    // Each name is prefixed with a comma so the list follows the fixed first column: {"A", "B"}
    // gives ", A, B", making "(In_Declaracao, A, B) SELECT ?, A, B".
    for (const auto& n : nomes) s += ", " + n;
    return s;
}

// INSERT ... SELECT of the old rows (optionally one month and column) under the new key.
int copiaLinhas(Banco& b, const std::string& tabela, std::int64_t antiga, std::int64_t nova, int mes = 0,
                int coluna = 0) {
    const std::string t = b.identificador(tabela);
    const std::string cols = junta(colunasCopiadas(b, t));
    const std::string sql = "INSERT INTO " + t + " (In_Declaracao" + cols + ") SELECT ?" + cols + " FROM " + t +
                            " WHERE In_Declaracao = ?";
    // The new key fills the SELECT's placeholder and the old key fills the WHERE; callers treat a
    // count of 0 as nothing copied.
    if (mes == 0) return b.executa(sql, nova, antiga);
    return b.executa(sql + " AND In_Mes = ? AND In_Coluna = ?", nova, antiga, mes, coluna);
}
}  // namespace

int ColunasValorPorPeriodo(int n) {
    switch (n) {
        case 2: case 5: case 13: case 14: return 1;
        case 3: case 9: return 2;
        case 4: case 37: return 3;
        // Unlisted grid counts give 0, so that form's monthly loop does nothing.
        default: return 0;
    }
}

Descartes DescartesEntrePerfis(const std::string& a, const std::string& b) {
    Descartes d;
    // Characters 3, 6 and 24..28 affect nothing: profiles that differ only at character 6 discard
    // nothing.
    d.mensais = difere(a, b, 1, 2) || difere(a, b, 7, 23) || difere(a, b, 29, 40);
    d.bens = difere(a, b, 5, 5);
    d.refis = difere(a, b, 4, 4);
    return d;
}

void CopiaDeclaracao(Programa& p, int operacao, std::int64_t antiga, const std::string& perfilAntigo,
                     std::int64_t nova, const std::string& perfilNovo) {
    Banco& b = *p.banco;
    const bool substitui = operacao == 7 || operacao == 9;
    Transacao transacao(b.db());

    if (substitui) {
        // The new row, created with operation 7 or 9, is set to 2 first; after the discards it
        // takes the operation back, with the old key in In_Decla_Excluida.
        b.executa("UPDATE DECLARACAO SET In_Operacao = 2 WHERE In_Declaracao = ?", nova);
        PassaTransicao("operacao 2");
    }
    // Data that do not fit the new profile stay behind. The replaced declaration
    // loses them now; a declaration that is kept (Incluir) keeps its own.
    const Descartes d = DescartesEntrePerfis(perfilAntigo, perfilNovo);
    if (substitui) {
        auto exclui = [&](const char* tabela) {
            b.executa(std::string("DELETE FROM ") + tabela + " WHERE In_Declaracao = ?", antiga);
        };
        if (d.mensais)
            for (const char* t : {"APURACAO_SIMPLES_04A", "APURACAO_SIMPLES_04B", "COMPENSACOES", "EXIGIBILIDADE_SUSPENSA"})
                exclui(t);
        if (d.bens) exclui("PJ_BENS_EXTERIOR");
        if (d.refis) exclui("PJ_INFORMACOES_REFIS");
        PassaTransicao("dados descartados");
        b.executa("UPDATE DECLARACAO SET In_Operacao = ?, In_Decla_Excluida = ? WHERE In_Declaracao = ?", operacao,
                  antiga, nova);
        b.MarcaDeclaracaoExistente(antiga, nova);
        PassaTransicao("operacao 999");
    }

    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, b, nova);
    for (const auto& e : FichasDoPerfil(p, perfil)) {
        const std::string& f = e.ficha;
        if (e.mensal()) {
            // Form 10 follows the Refis comparison, and every other monthly form follows the
            // monthly one.
            const bool descarta = f == "10" ? d.refis : d.mensais;
            const int colunas = ColunasValorPorPeriodo(e.colunas);
            // A first month below 1 skips the form's loop entirely.
            for (int m = perfil.Nu_PriMesPeriodo; m >= 1 && m <= perfil.Nu_UltMesPeriodo; ++m)
                for (int c = 1; c <= colunas; ++c)
                    if (descarta || copiaLinhas(b, e.tabela, antiga, nova, m, c) == 0)
                        InsereLinhaMensal(b, e.tabela, f, nova, m, c, perfil);
        } else if (f == "05") {
            if (!d.bens) copiaLinhas(b, "PJ_BENS_EXTERIOR", antiga, nova);
        } else if (f == "06") {
            copiaLinhas(b, "DIRIGENTES_SOCIOS_TITULAR", antiga, nova);
        } else if (f == "07") {
            if (copiaLinhas(b, "DADOS_SIMPLES", antiga, nova) == 0)
                b.executa("INSERT INTO DADOS_SIMPLES (In_Declaracao, In_Trimestre, In_Coluna) VALUES (?, 4, 1)", nova);
        } else if (f == "08") {
            if (!d.mensais) copiaLinhas(b, "COMPENSACOES", antiga, nova);
        } else if (f == "09") {
            if (!d.mensais) copiaLinhas(b, "EXIGIBILIDADE_SUSPENSA", antiga, nova);
        }
    }
    PassaTransicao("dados copiados");

    if (substitui) {
        // Runs only after every copy above has read the old declaration's rows.
        b.executa("DELETE FROM DECLARACAO WHERE In_Declaracao = ?", antiga);
        PassaTransicao("antiga excluida");
        b.executa("UPDATE DECLARACAO SET In_Operacao = 0, In_Decla_Excluida = 0 WHERE In_Declaracao = ?", nova);
        PassaTransicao("nova liquidada");
    }
    transacao.confirma();
    PassaTransicao("copia confirmada");
}

}  // namespace velt
