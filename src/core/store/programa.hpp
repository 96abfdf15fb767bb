#pragma once
// The state of one run of the program, shared by every front end: the program
// folder, the open database, messages, dictionary and the start-up data.
#include "store/banco.hpp"
#include "store/credenciais.hpp"
#include "store/dicionario.hpp"
#include "store/mensagens.hpp"
#include "store/perfil.hpp"
#include "store/estado_verificacao.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velt {

inline constexpr const char* kVersaoBanco = "VELT2008100";
inline constexpr const char* kTituloInstancia = "VELT 2008 Pessoa Jurídica - Declarações Simplificadas.";

// The file whose lock marks the running instance, inside the program folder.
inline constexpr const char* kArquivoTrava = "VELT2008.lock";

// Holds the single-instance lock of the program folder while alive.
class TravaInstancia {
public:
    TravaInstancia() = default;
    ~TravaInstancia();
    TravaInstancia(const TravaInstancia&) = delete;
    TravaInstancia& operator=(const TravaInstancia&) = delete;
    // False when another instance holds the lock.
    bool adquire(const std::filesystem::path& pasta);

private:
    int fd_ = -1;
};

// What an operation did to one declaration, told to whoever keeps a view of
// the declarations' states (the operation has finished and its data are stored).
struct EventoDeclaracao {
    enum class Tipo { Verificada, Gravada, Copiada } tipo = Tipo::Verificada;
    std::int64_t declaracao = 0;
    int erros = 0, avisos = 0;        // Verificada
    std::filesystem::path arquivo;    // Gravada, Copiada: the file written
};

struct Programa;
using ObservadorDeclaracoes = std::function<void(Programa&, const EventoDeclaracao&)>;

struct Programa {
    std::filesystem::path CaminhoPrograma;
    Credenciais credenciais;
    bool workspaceCriado = false;  // the workgroup account was checked in this run
    TravaInstancia trava;

    std::unique_ptr<Banco> banco;
    std::unique_ptr<ServicoMensagens> mensagens;
    std::unique_ptr<Dicionario> dicionario;

    // Program version and release date, read by the declaration file writer.
    std::string versaoPrograma = "100";
    std::string versaoBrancos = "   ";
    std::string dataLiberacao = "21/05/2008";

    std::string AnoCalendario, AnoExercicio;
    std::string ModoInteracao = "Edicao";
    std::array<std::string, 14> NomeMeses;
    std::map<int, std::string> TabelasDeclaracao;
    int declaracoesLiquidadas = 0;

    // The declaration the windows show (In_Declaracao 0: none) and the copy kept
    // while a dialog runs: the shell's and the front ends' state. Operations take
    // the profile of the declaration they work on; the flows that change what is
    // shown (new, open, delete, restore) take the shown profile as a parameter.
    PerfilDeclaracao DeclaracaoAberta, PerfilGuardado;
    // Counts of the last verification and the flag raised while it runs.
    EstadoVerificacao verificacao;
    // Failures of reading or computing a form that were shown and passed over
    // (the form then shows 0): a run with any did not complete its work.
    int falhasMostradas = 0;
    // Header positions 102 to 111 of the last declaration file written in this run.
    std::string valorCabecalhoGravado;

    // Told of every EventoDeclaracao of this run, in subscription order.
    std::vector<ObservadorDeclaracoes> observadores;
    void notifica(const EventoDeclaracao& e);

    std::filesystem::path arquivo(const std::string& nome) const { return CaminhoPrograma / nome; }
    // Trimmed month name, 0..13 (0 and 13 wrap around the year).
    std::string nomeMes(int mes) const;
};

// DeclaracaoAberta <-> PerfilGuardado of the run.
void LimpaPerfil(Programa& p);
void GuardaPerfil(Programa& p);
void RestauraPerfil(Programa& p);

}  // namespace velt
