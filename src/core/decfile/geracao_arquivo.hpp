#pragma once
// The whole declaration file of one declaration, built in memory in the order
// header (last, at byte 1), forms, 80A/80B, R88, T9, receipt block, R9.
#include <optional>
#include <string>
#include <vector>

namespace velt {

struct ContextoGravacao;

struct ArquivoGerado {
    std::string bytes;             // the whole file (Windows-1252; plain ASCII after the character rule)
    std::string valorCabecalho;    // header positions 102 to 111 (the running value after T9)
    int linhas = 0;
};

// The progress steps of the write, in hundredths of the bar (0 to 10000).
inline constexpr int kProgressoTrailer = 9024;
inline constexpr int kProgressoCabecalho = 9212;
inline constexpr int kProgressoFim = 10000;
inline constexpr const char* kEtapaGravando = "Gravando Declaração para Entrega à KVB";

// Builds the file; nullopt after the message of the failing line. `nomeArquivo`
// is the file's name (its first eight characters enter the header code).
std::optional<ArquivoGerado> GeraArquivoDeclaracao(ContextoGravacao& ctx, const std::string& nomeArquivo);

// The R88 list: each form number trimmed and padded to four characters, the whole
// trimmed and cut or space-filled to 40.
std::string ListaFichasR88(const std::vector<std::string>& fichas);

}  // namespace velt
