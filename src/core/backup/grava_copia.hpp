#pragma once
// Writing backup copies: one declaration (GravaCopiaSeguranca) and a run over
// the selected declarations with its questions, errors and final message.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velt {

class Interacao;
struct Programa;

// Pulada: skipped by the user's answer or cancel; Falhou: an error was shown.
enum class ResultadoCopia { Feita, Pulada, Falhou, Repetir, Parar };

struct DestinoCopia {
    std::filesystem::path pasta;  // chosen folder; the company folder goes below it
    std::string unidade;          // drive named in the disk-full message
    // Free bytes at the destination (the real free space when not set).
    std::function<std::uintmax_t(const std::filesystem::path&)> espacoLivre;
};

// Free bytes of the volume holding `pasta` (or its nearest existing parent).
std::uintmax_t EspacoLivre(const std::filesystem::path& pasta);

// Writes the copy of one settled declaration. `ultima` tells whether no other
// declaration follows it in the selection; `gravado` receives the file written.
ResultadoCopia GravaCopiaSeguranca(Programa& p, Interacao& ui, const DestinoCopia& destino, std::int64_t declaracao,
                                   std::uintmax_t espacoLivre, bool ultima, std::filesystem::path* gravado = nullptr);

struct ResultadoCopias {
    int feitas = 0;
    int falhas = 0;
    bool parada = false;  // the run was stopped by an answer
    std::vector<std::filesystem::path> arquivos;
};

// The backup run over `declaracoes` in order. `inicio` is called before each
// declaration (the progress window shows it and clears its cancel flag).
// The closing message of a run: "Declaração gravada com sucesso." with the file,
// or "Declarações gravadas com sucesso." with the company folders they went to.
std::string TextoCopiasGravadas(const std::vector<std::filesystem::path>& arquivos);

ResultadoCopias GravaCopias(Programa& p, Interacao& ui, const DestinoCopia& destino,
                            const std::vector<std::int64_t>& declaracoes,
                            const std::function<void(std::int64_t)>& inicio = {});

}  // namespace velt
