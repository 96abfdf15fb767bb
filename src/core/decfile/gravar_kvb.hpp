#pragma once
// Writing one declaration for delivery: destination, probe and its questions,
// the file built in memory and written once.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "decfile/contexto_gravacao.hpp"
#include "decfile/destino.hpp"

namespace velt {

struct Programa;
class Interacao;

enum class FimGravacao {
    Gravada,           // the file is written
    CanceladaUnidade,  // Cancel at the drive-error question: stay on this declaration
    Desistencia,       // the user answered No or Cancel to a destination question
    NaoGravada,        // ended without a file (a refusal of the rules, a failure)
};

struct ResultadoGravacao {
    FimGravacao fim = FimGravacao::NaoGravada;
    std::filesystem::path arquivo;
    std::string valorCabecalho;  // header positions 102 to 111, for the receipt later in the run
};

// The destination as the dialog shows it: folder, sub-folder and file name
// (on another drive the whole path in `pasta`, the others empty).
struct RotulosDestino {
    std::string aviso = "A declaração será gravada no arquivo:";
    std::string pasta, subpasta, arquivo;
};
RotulosDestino MontaRotulosDestino(const DestinoArquivo& destino, const std::filesystem::path& caminhoPrograma,
                                   const std::string& nome);

inline constexpr const char* kTituloGravarKVB = "Gravar Declaração para Entrega à KVB";

// GravarDeclaracaoKVB: writes `declaracao` with the form list `fichas` to `unidade`.
ResultadoGravacao GravarDeclaracaoKVB(Programa& p, Interacao& ui, std::int64_t declaracao,
                                      const std::vector<FichaGravacao>& fichas, const Unidade& unidade,
                                      const std::function<void(const RotulosDestino&)>& mostraDestino = {});

}  // namespace velt
