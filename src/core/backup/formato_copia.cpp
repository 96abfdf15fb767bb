/*
 * Builds and takes apart the lines of a backup file: the header text, the check value's text, the
 * split into lines as a text-mode read sees them, and the fixed-width fields of a row line. Field
 * positions come from LarguraCampoCopia for each column in table order, starting after the line's
 * two-character prefix. The writer and every reader therefore depend on the same column order.
 */
#include "backup/formato_copia.hpp"

#include "backup/campo_copia.hpp"
#include "base/cp1252.hpp"

namespace velt {

std::string CabecalhoCopia(std::string_view versao, std::string_view controle) {
    std::string c(kInicioCopia);
    c += versao;
    c += controle;
    return c;
}

std::string TextoControle(std::int32_t valor) {
    std::string t = std::to_string(valor);
    // An int32 takes at most 11 characters ("-2147483648"), so resize only pads with blanks; for
    // example -123 becomes "-123" and seven blanks.
    t.resize(kZerosControle.size(), ' ');
    return t;
}

std::vector<std::string_view> LinhasArquivoCopia(std::string_view bytes) {
    // Anything after the end-of-file character is ignored, as in a text-mode read.
    const auto fim = bytes.find(kCaracterFimArquivo);
    if (fim != std::string_view::npos) bytes = bytes.substr(0, fim);
    std::vector<std::string_view> linhas;
    while (!bytes.empty()) {
        const auto lf = bytes.find('\n');
        std::string_view l = bytes.substr(0, lf);
        // Only one carriage return before the line feed is dropped. A final line without a line
        // feed is kept, and a trailing line feed adds no empty line.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        linhas.push_back(l);
        if (lf == std::string_view::npos) break;
        bytes.remove_prefix(lf + 1);
    }
    return linhas;
}

bool CamposLinhaCopia(std::string_view linha, const std::vector<Coluna>& colunas,
                      std::vector<std::string_view>& campos, const Coluna** semTratamento) {
    campos.clear();
    // Position 2 skips the two-character prefix that opens every line.
    std::size_t pos = 2;
    for (const Coluna& c : colunas) {
        const int largura = LarguraCampoCopia(c);
        // A column without a width stops the split and is named through semTratamento when given;
        // `campos` keeps the fields already read.
        if (largura == 0) {
            if (semTratamento) *semTratamento = &c;
            return false;
        }
        if (pos + static_cast<std::size_t>(largura) > linha.size()) return false;
        campos.push_back(linha.substr(pos, static_cast<std::size_t>(largura)));
        pos += static_cast<std::size_t>(largura);
    }
    return true;
}

bool LeIdentidadeCopia(std::string_view linha, const std::vector<Coluna>& colunas, IdentidadeCopia& id) {
    std::size_t pos = 2;
    for (const Coluna& c : colunas) {
        const int largura = LarguraCampoCopia(c);
        if (largura == 0 || pos + static_cast<std::size_t>(largura) > linha.size()) return false;
        const std::string v = apara(cp1252ParaUtf8(linha.substr(pos, static_cast<std::size_t>(largura))));
        pos += static_cast<std::size_t>(largura);
        if (c.nome == "Nu_CNPJ") id.cnpj = v;
        else if (c.nome == "In_FormaTributacao") id.formaTributacao = v;
        else if (c.nome == "In_Retificadora") id.retificadora = v;
        else if (c.nome == "In_SituacaoDeclaracao") id.situacao = v;
        else if (c.nome == "In_Evento") id.evento = v;
        else if (c.nome == "Da_Evento") id.dataEvento = v;
        else if (c.nome == "No_Nome_Empresarial") {
            id.nome = v;
            // Because the walk stops here, columns after the name need not fit in the line; a
            // column list without the name ends at the return below.
            return true;  // the walk stops at the name
        }
    }
    return true;
}

}  // namespace velt
