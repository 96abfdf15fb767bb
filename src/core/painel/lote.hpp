#pragma once
// One operation over many declarations: each runs as its menu command does
// (each one is whole or not done), one after the other, with progress and
// cancel between declarations, and gives one result.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velt {

class Interacao;
struct Programa;
struct DocumentoImpresso;

enum class OperacaoLote { Verificar, Gravar, Copia, Imprimir, Importar };

// Writes the printed pages of one declaration into a PDF file (the front end
// renders; the core only draws). Throws on failure, with the failure's text.
using GravaPdf = std::function<void(const std::vector<DocumentoImpresso>&, const std::filesystem::path&)>;

struct PedidoLote {
    OperacaoLote operacao = OperacaoLote::Verificar;
    // Declarations to work on (empty: every settled declaration). Not used by Importar.
    std::vector<std::int64_t> declaracoes;
    std::filesystem::path pasta;  // Copia: destination; Imprimir: PDF folder; Importar: the files' folder
    GravaPdf gravaPdf;            // Imprimir
};

enum class FimLote { Feita, Recusada, Cancelada, NaoExecutada };

struct ResultadoLote {
    std::int64_t declaracao = 0;   // the key (for Importar: the key imported, 0 when none)
    std::string identificacao;     // CNPJ and name, or the file imported
    FimLote fim = FimLote::NaoExecutada;
    std::string mensagem;          // the file written, or the text of the refusal
};

// Runs the request. Questions of the operations go to `ui`; messages that only
// inform are kept as the declaration's result instead of being shown.
std::vector<ResultadoLote> ExecutaLote(Programa& p, Interacao& ui, const PedidoLote& pedido);

// "Feita", "Recusada", "Cancelada", "Não executada".
const char* TextoFimLote(FimLote fim);
// True when any declaration was refused or not done.
bool LoteComRecusa(const std::vector<ResultadoLote>& resultados);

// The files of a folder Importar reads: those the import dialog lists, in its order.
std::vector<std::filesystem::path> ArquivosImportacao(const Programa& p, const std::filesystem::path& pasta);

}  // namespace velt
