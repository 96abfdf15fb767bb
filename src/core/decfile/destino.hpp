#pragma once
// Where a declaration file goes: its name, the drives offered, the destination
// folder and the probe of a destination's content.
#include <filesystem>
#include <string>
#include <vector>

namespace velt {

class Banco;
struct PerfilDeclaracao;

inline constexpr const char* kPastaDeclaracoesGravadas = "Declaracoes Gravadas";

// CNPJ + "-TRELMORA-2008-" + reference year + "-" + ORIGI/RETIF-SIMPLES + "-NORMAL"
// or "-" + the event's No_Situacao_ArqGer, in upper case (without extension).
std::string NomeArquivoDeclaracao(Banco& banco, const PerfilDeclaracao& perfil, const std::string& anoCalendario,
                                  const std::string& anoExercicio);

// A drive of the list: removable volumes play "A:" and "B:", then the program's drive.
struct Unidade {
    std::string rotulo;          // shown in the list
    std::filesystem::path raiz;  // the volume's root (the program's folder for the program's drive)
    bool programa = false;       // the program's own drive
};

// Removable volumes mounted under /media or /run/media (at most two, as "A:" and
// "B:"), then the program's drive, labelled with its mount point.
std::vector<Unidade> ListaUnidades(const std::filesystem::path& caminhoPrograma);
// The program's drive alone.
Unidade UnidadePrograma(const std::filesystem::path& caminhoPrograma);

struct DestinoArquivo {
    std::filesystem::path pasta;    // the folder probed
    std::filesystem::path arquivo;  // pasta / name.DEC
    bool naUnidadePrograma = false;
};

// On the program's drive: <program folder>/Declaracoes Gravadas/<name>/<name>.DEC,
// both folders created when `criaPastas`; elsewhere <root>/<name>.DEC.
DestinoArquivo MontaDestino(const Unidade& unidade, const std::filesystem::path& caminhoPrograma,
                            const std::string& nome, bool criaPastas);

// The temporary file of a declaration or receipt write that was killed
// ("NAME.DEC.tmp", "NAME.REC.tmp"): never one of a folder's entries.
bool SobraPastaDeclaracao(const std::string& nome);
// Removes those left-overs from `pasta`, as far as it can.
void RemoveSobrasPastaDeclaracao(const std::filesystem::path& pasta);

// Probe of a destination: resultado 0 empty, 1 with entries (quantidade, names),
// otherwise the system error number (2 or more) when it cannot be read. The
// left-overs of killed writes are removed first and never counted.
struct ResultadoSonda {
    int resultado = 0;
    int quantidade = 0;
    std::vector<std::string> entradas;
};
ResultadoSonda SondaDestino(const std::filesystem::path& pasta);

}  // namespace velt
