#pragma once
// Start-up: program folder, environment checks, repair and compaction, opening
// the database and the main window's loading. Every failure shows its message
// and raises FimDoPrograma.
#include "shell/ambiente_sistema.hpp"
#include "store/programa.hpp"
#include "store/workspace.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace velt {

class Interacao;

struct OpcoesInicio {
    std::optional<std::filesystem::path> pasta;  // --pasta (else VELT2008_PASTA)
    std::filesystem::path executavel;            // the running program file
    std::filesystem::path pastaPristina;         // the installed pristine files (empty: next to the program)
    bool soLeitura = false;                      // the run only reads: a read-only folder skips the compaction
};

// The folder that holds VELT2008.mdb: --pasta / VELT2008_PASTA, else the program's
// own folder when the database is there, else $XDG_DATA_HOME/velt2008.
std::filesystem::path ResolvePastaPrograma(const OpcoesInicio& opcoes);
std::filesystem::path PastaPristinaPadrao(const std::filesystem::path& executavel);
// Sets the folder up from the pristine files when it does not exist, is empty
// or holds a set-up that did not end (no database, only the program's own
// files); the caller holds the folder's lock. Each file is copied whole, the
// database last. True when set up; throws std::filesystem::filesystem_error.
bool PreparaPastaPrograma(const std::filesystem::path& pasta, const std::filesystem::path& pristina);

// The start-up sequence up to an idle main window with no declaration open.
std::unique_ptr<Programa> IniciaPrograma(const OpcoesInicio& opcoes, Interacao& interacao, AmbienteSistema& ambiente);

// Pieces of the sequence, for the front ends and the tests.
bool VerificaRegionais(const ItensRegionais& itens, Interacao& interacao);  // false after the messages
// With `compacta` false the repair runs but the compaction is skipped.
void VerificaAmbiente(Programa& p, Interacao& interacao, AmbienteSistema& ambiente, bool compacta = true);
// A compaction that died after removing VELT2008.mdb: a sound NwVELT2008.mdb
// takes its place. True when it did.
bool RetomaCompactacao(const Programa& p);
void ReparaBanco(const Programa& p, Interacao& interacao);
void CompactaBanco(Programa& p, Interacao& interacao);
void AbreBanco(Programa& p, Interacao& interacao);
void CarregaPrograma(Programa& p, Interacao& interacao);
void CorrigeMunicipios(Banco& banco);

}  // namespace velt
