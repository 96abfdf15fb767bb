/*
 * Builds the whole text of one backup copy in memory. MontaCopia writes the header, then asks
 * FormataLinhasTabela to append, table by table in the order of ListaTabelasBackup, every row of
 * one declaration as one line led by the two-digit table number, then the trailer, and seals the
 * text last. Progress and the cancel check go through the Interacao between tables.
 */
#include "backup/monta_copia.hpp"

#include "backup/campo_copia.hpp"
#include "backup/controle_copia.hpp"
#include "backup/tabelas_copia.hpp"
#include "store/banco.hpp"
#include "base/interacao.hpp"

#include <fmt/format.h>
#include <cstdio>

namespace velt {

namespace {

constexpr const char* kEtapa = "Gravando cópia de segurança da declaração";
constexpr std::string_view kFimLinha = "\r\n";

}  // namespace

void FormataLinhasTabela(int numero, SQLite::Statement& consulta, const std::vector<Coluna>& colunas, Interacao& ui,
                         std::string& texto, const std::string& autoNumerada) {
    // Two digits with a leading zero: table 3 gives "03", table 11 gives "11".
    const std::string prefixo = fmt::format("{:02}", numero);
    // A restore numbers the rows anew: the copy keeps their order (1, 2, ...), not
    // the numbers left by deleted rows, so a restored declaration copies alike.
    std::int64_t ordem = 0;
    while (consulta.executeStep()) {
        texto += prefixo;
        ++ordem;
        for (const Coluna& c : colunas)
            AcrescentaCampoCopia(texto, c,
                                 c.nome == autoNumerada ? Valor{ordem} : valorDaColuna(consulta.getColumn(c.posicao), c.tipo));
        texto += kFimLinha;
        ui.processaEventos();
    }
}

std::optional<std::string> MontaCopia(Banco& banco, std::int64_t chave, const std::string& versao, Interacao& ui) {
    std::string texto;
    // Reserves 1 MiB up front so the text is not copied again and again as it grows; it is not a
    // size limit.
    texto.reserve(1 << 20);
    texto += CabecalhoCopia(versao);
    texto += kFimLinha;
    for (int n = 1; n <= static_cast<int>(ListaTabelasBackup.size()); ++n) {
        // Checked only before a table, so a table's rows are always written whole; the partial
        // text is dropped.
        if (ui.cancelado()) return std::nullopt;
        const std::string tabela = TabelaCopia(n);
        ui.progresso(kEtapa, n, 99);
        const auto& colunas = banco.colunas(tabela);
        // ORDER BY rowid keeps the rows in insertion order, which is the order the autonumbered
        // column is renumbered in.
        auto consulta = banco.prepara("SELECT * FROM " + banco.identificador(tabela) +
                                          " WHERE In_Declaracao = ? ORDER BY rowid",
                                      chave);
        FormataLinhasTabela(n, consulta, colunas, ui, texto, ColunaAutoNumerada(banco, tabela));
    }
    ui.progresso(kEtapa, 50, 99);
    texto += kFimCopia;
    texto += kCaracterFimArquivo;
    texto += kFimLinha;
    // Sealed only after the trailer and final line end are in place, so nothing is appended after
    // the check value is set.
    SelaCopia(texto);
    ui.progresso(kEtapa, 99, 99);
    return texto;
}

}  // namespace velt
