/*
 * Builds test declarations in a started program's database and reads them back for the backup
 * tests. declaracaoDigitada imports the import fixture through LerDisquete and rewrites it to look
 * typed in under key 1. declaracaoCompleta then adds two filler rows to every backup table still
 * empty for that key, while declaracaoSimples inserts only a DECLARACAO row. retratoDeclaracao
 * turns all rows of a declaration into strings that can be compared across databases. leBytes,
 * gravaBytes, linhasDe and reassina read, write, split and re-seal copy files, and Instalacao
 * holds a temporary folder, a scripted interaction and the program started on both.
 */
#include "construtor_declaracao.hpp"
#include "apoio_copia.hpp"

#include "../import/apoio_importacao.hpp"
#include "backup/campo_copia.hpp"
#include "backup/controle_copia.hpp"
#include "backup/formato_copia.hpp"
#include "backup/tabelas_copia.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace velt::teste {

// The body runs after pasta and ui are built, so iniciaEm always receives a live folder and
// interaction.
Instalacao::Instalacao() { p = iniciaEm(pasta, ui); }

void Instalacao::reinicia() {
    // The old program is released before iniciaEm runs, so two programs never hold the same folder
    // at once.
    p.reset();
    p = iniciaEm(pasta, ui);
}

namespace {

// A value for a column of a filler row: full texts with accents, negative amounts.
Valor valorExemplo(const Coluna& c, int linha) {
    // Every value is fixed by the column and the row number alone, so two runs fill identical
    // rows.
    switch (c.tipo) {
        case TipoCampo::Texto: {
            // Fills the size, with accented letters where it has room for them.
            std::string t = c.tamanho >= 4 ? "Ação" : "";
            // The letters run on from the row number so the text reaches the column size in
            // characters; size 6, row 0 gives "Ação" then 'E' (n=4) and 'F' (n=5); size 2, row 0
            // gives "AB".
            for (int n = c.tamanho >= 4 ? 4 : 0; n < c.tamanho; ++n) t += static_cast<char>('A' + (n + linha) % 26);
            return t;
        }
        case TipoCampo::SimNao: return std::int64_t{1};
        case TipoCampo::Byte: return std::int64_t{7};
        case TipoCampo::Inteiro: return std::int64_t{linha + 1};
        case TipoCampo::Longo: return std::int64_t{123456 + linha};
        // Every other type gets -1.5 minus the row, so row 0 holds -1,5 and row 1 holds -2,5;
        // columns marked real take it as a double, the rest as Moeda.
        default: {
            const Moeda m = Moeda::deDouble(-1.5 - linha);
            return c.real ? Valor{m.paraDouble()} : Valor{m};
        }
    }
}

// Adds `linhas` rows for declaration `chave`, naming every column except the auto-numbered one so
// SQLite assigns it; in the second row (l == 1) every text column is null.
void preencheTabela(Programa& p, const std::string& tabela, std::int64_t chave, int linhas) {
    Banco& b = *p.banco;
    const auto& cols = b.colunas(tabela);
    const std::string autoNum = ColunaAutoNumerada(b, tabela);
    for (int l = 0; l < linhas; ++l) {
        std::string lista, marcas;
        std::vector<Valor> valores;
        for (const Coluna& c : cols) {
            if (c.nome == autoNum) continue;
            lista += (lista.empty() ? "" : ", ") + c.nome;
            marcas += marcas.empty() ? "?" : ", ?";
            if (c.nome == "In_Declaracao") valores.emplace_back(chave);
            else if (c.tipo == TipoCampo::Texto && l == 1) valores.emplace_back();  // a null text
            else valores.push_back(valorExemplo(c, l));
        }
        // The column list, the placeholders and valores grow in the same loop, so their counts
        // always match.
        SQLite::Statement st(b.db(), "INSERT INTO " + tabela + " (" + lista + ") VALUES (" + marcas + ")");
        // SQLite parameters are numbered from 1, hence i + 1.
        for (size_t i = 0; i < valores.size(); ++i) Banco::liga(st, static_cast<int>(i + 1), valores[i]);
        st.exec();
    }
}

}  // namespace

// The fixture is written into the program folder and imported; the EXPECT only reports a failed
// import, and the function carries on.
std::int64_t declaracaoDigitada(Programa& p, Interacao& ui) {
    const std::string arquivo = (p.CaminhoPrograma / "entrada.txt").string();
    gravaArquivo(arquivo, juntaLinhas(linhasCompletas()));
    const auto r = LerDisquete(p, ui, arquivo);
    EXPECT_TRUE(r.importada);
    Banco& b = *p.banco;
    // As typed in by the user, as the first declaration of the database.
    b.executa("UPDATE DECLARACAO SET In_Importacao = '0', No_Nome_Empresarial = 'EMPRESA DE TESTE IMPORTACAO LTDA'");
    // Foreign keys are off while each backup table moves from the imported key to key 1, one table
    // at a time, because parent and child rows disagree between statements.
    b.db().exec("PRAGMA foreign_keys=OFF");
    for (const char* t : ListaTabelasBackup) b.executa(std::string("UPDATE ") + t + " SET In_Declaracao = 1 WHERE In_Declaracao = ?", r.chave);
    b.db().exec("DELETE FROM Chaves_TXT");
    b.db().exec("PRAGMA foreign_keys=ON");
    // Always 1, the key every row was renumbered to, not r.chave.
    return 1;
}

std::int64_t declaracaoCompleta(Programa& p, Interacao& ui) {
    declaracaoDigitada(p, ui);
    Banco& b = *p.banco;
    for (const char* t : ListaTabelasBackup) {
        auto st = b.prepara(std::string("SELECT COUNT(*) FROM ") + t + " WHERE In_Declaracao = 1");
        st.executeStep();
        // Only tables with no rows get filler, so rows the fixture imported stay as they were.
        if (st.getColumn(0).getInt() == 0) preencheTabela(p, t, 1, 2);
    }
    return 1;
}

std::int64_t declaracaoSimples(Programa& p, const std::string& cnpj, const std::string& retificadora,
                               const std::string& evento, const std::string& nome) {
    // A non-zero event gives situation "1", and the same value goes into Da_AnoCalendario; an
    // original ("0") gets an all-zero receipt number, a retificadora ("1") a 12-digit one.
    const std::string situacao = evento == "0" ? "0" : "1";
    return InsereDeclaracao(*p.banco, {{"Nu_CNPJ", cnpj},
                                       {"In_SituacaoDeclaracao", situacao},
                                       {"Da_AnoCalendario", situacao},
                                       {"In_Evento", evento},
                                       {"Da_Evento", evento == "0" ? "00000000" : "15062008"},
                                       {"In_Retificadora", retificadora},
                                       {"Nu_ReciboRetificadora", retificadora == "1" ? "123456789012" : "000000000000"},
                                       {"No_Nome_Empresarial", nome},
                                       {"In_Operacao", "0"},
                                       {"In_Decla_Excluida", "0"}});
}

std::vector<std::string> retratoDeclaracao(Programa& p, std::int64_t chave) {
    Banco& b = *p.banco;
    std::vector<std::string> r;
    for (const char* t : ListaTabelasBackup) {
        const auto& cols = b.colunas(t);
        const std::string autoNum = ColunaAutoNumerada(b, t);
        // Rows come in rowid order so that equal declarations give equal lists in both databases.
        auto st = b.prepara(std::string("SELECT * FROM ") + t + " WHERE In_Declaracao = ? ORDER BY rowid", chave);
        while (st.executeStep()) {
            std::string s = t;
            for (const Coluna& c : cols) {
                // The key and the auto-number are left out so that the same declaration under
                // different keys compares equal.
                if (c.nome == "In_Declaracao" || c.nome == autoNum) continue;
                const Valor v = valorDaColuna(st.getColumn(c.posicao), c.tipo);
                // c.posicao indexes the SELECT * result; texts are trimmed, every other type is
                // written the way the copy encodes it.
                s += "|" + c.nome + "=" + (c.tipo == TipoCampo::Texto ? apara(textoDe(v)) : CodificaCampoCopia(c, v));
            }
            r.push_back(s);
        }
    }
    return r;
}

std::string leBytes(const std::filesystem::path& arquivo) {
    // Binary mode keeps the CR LF pairs and the end-of-file character byte for byte.
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void gravaBytes(const std::filesystem::path& arquivo, const std::string& bytes) {
    // trunc drops any longer old content.
    std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
    f << bytes;
}

std::vector<std::string> linhasDe(const std::string& bytes) {
    std::vector<std::string> v;
    // The views point into `bytes`, which is often a temporary such as leBytes(...), so each line
    // is copied into its own string.
    for (std::string_view l : LinhasArquivoCopia(bytes)) v.emplace_back(l);
    return v;
}

std::string reassina(const std::vector<std::string>& linhas) {
    std::string copia = linhas.at(0) + "\r\n";
    // The header is taken with at(0), so an empty list throws; the trailer (starting "99") gets
    // the end-of-file character before its CR LF, as in a written copy.
    for (size_t n = 1; n < linhas.size(); ++n) copia += linhas[n] + (linhas[n].starts_with("99") ? "\x1a\r\n" : "\r\n");
    // The seal is computed over the rebuilt text, so the edited lines pass the integrity check.
    SelaCopia(copia);
    return copia;
}

}  // namespace velt::teste
