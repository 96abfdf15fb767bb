#pragma once
// The layout of a backup file: header, one line per row, trailer, and the
// running CRC-32 check value stored in the header.
#include "store/banco.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velt {

inline constexpr std::string_view kInicioCopia = "00VELT2008COPSEG01";
inline constexpr std::string_view kFimCopia = "99VELT2008COPSEG01";
inline constexpr char kCaracterFimArquivo = '\x1a';
inline constexpr std::size_t kTamanhoCabecalhoCopia = 40;
inline constexpr std::string_view kZerosControle = "00000000000";
// Larger than any copy can be: a declaration with 999 rows in each list form
// takes a few megabytes.
inline constexpr std::uintmax_t kTamanhoMaximoCopia = 32u << 20;

// Header with the database version and the check value in positions 30 to 40
// (zeros while it is being computed; the value left-aligned, blank-padded).
std::string CabecalhoCopia(std::string_view versao, std::string_view controle = kZerosControle);
std::string TextoControle(std::int32_t valor);

// Lines of a file as read in text mode: split at line feeds (a carriage return
// before it dropped), stopping at the end-of-file character.
std::vector<std::string_view> LinhasArquivoCopia(std::string_view bytes);

// Fields of a row line: every column of `colunas` from position 3, each with
// its width. False when a column has no width or the line is too short.
bool CamposLinhaCopia(std::string_view linha, const std::vector<Coluna>& colunas,
                      std::vector<std::string_view>& campos, const Coluna** semTratamento = nullptr);

// What identifies the declaration of a copy (its DECLARACAO line).
struct IdentidadeCopia {
    std::string cnpj, formaTributacao, retificadora, situacao, evento, dataEvento, nome;
    bool mesmaDeclaracao(const IdentidadeCopia& o) const {
        return cnpj == o.cnpj && situacao == o.situacao && retificadora == o.retificadora && evento == o.evento &&
               dataEvento == o.dataEvento;
    }
};
// Read from the DECLARACAO line (texts trimmed, UTF-8); false when it does not fit the columns.
bool LeIdentidadeCopia(std::string_view linhaDeclaracao, const std::vector<Coluna>& colunas, IdentidadeCopia& id);

}  // namespace velt
