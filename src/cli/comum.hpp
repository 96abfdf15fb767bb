#pragma once
// Conventions every command follows: global options, start-up, the
// declaration selector and the exit codes.
#include "interacao_terminal.hpp"
#include "base/moeda.hpp"
#include "store/programa.hpp"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velt::cli {

struct OpcoesGlobais {
    std::string pasta;
    bool sim = false, nao = false, json = false;
    std::string executavel;

    std::optional<bool> resposta() const {
        if (sim) return true;
        if (nao) return false;
        return std::nullopt;
    }
};

// A request the rules refuse (exit 1), with its text.
struct Recusa : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Options that do not make a request (exit 2), with its text. Any other
// failure of the core, whatever its type, ends the command with 4.
struct ErroDeUso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --declaracao KEY, or --cnpj C with --retificadora / --especial.
struct SeletorDeclaracao {
    int64_t declaracao = 0;
    std::string cnpj;
    bool retificadora = false, especial = false;

    void adiciona(CLI::App& cmd);
    // The settled declaration chosen; throws Recusa when there is none.
    int64_t resolve(Banco& banco) const;
};

// Runs the start-up sequence for a command. A command that only reads runs from a
// read-only program folder, without the compaction. The run's state stays alive
// until `encerra`, for the text of a failure that ends the command.
std::shared_ptr<Programa> inicia(const OpcoesGlobais& g, Interacao& ui, bool soLeitura = false);
// The text of a failure that ended a command (the full-disk message for a write
// refused for space, once a program was started).
std::string textoDaFalha(const std::exception& ex);
// The exit code of a command that ended with `codigo`: a failure (4) when a
// form could not be read or computed on the way, even if the command went on,
// or when it stopped after a full disk.
int codigoDoFim(int codigo);
// Closes the state of the run.
void encerra();
// A refusal of an input file that is missing or cannot be opened is the file's
// failure (4); a file the rules refuse (damaged, not a plain file) stays refused (1).
int codigoDaEntrada(const std::string& arquivo, int codigo);

// A command: registered on the app, run after parsing; returns the exit code.
using Executa = std::function<int()>;
struct Comando {
    CLI::App* sub;
    Executa executa;
};
using Registro = std::function<Comando(CLI::App&, OpcoesGlobais&)>;
std::vector<Registro>& comandos();

// Opens the chosen declaration in `p` and verifies it, with progress on the
// terminal; its key. Throws FimDoPrograma when the run did not finish.
struct DeclaracaoVerificada {
    int64_t chave = 0;
    int itens = 0;
};
DeclaracaoVerificada verificaSelecionada(Programa& p, Interacao& ui, const SeletorDeclaracao& seletor);

// Whole numbers are read in decimal even with leading zeros ("09" is nine).
CLI::Validator decimal();
// A folder or file name that may not be empty ("" would mean the current folder).
CLI::Validator naoVazio();

// JSON output of the commands: one document per line on standard output
// (invalid UTF-8 from a file shows as U+FFFD).
using Json = nlohmann::ordered_json;
void imprimeJson(const Json& documento);
// An amount as a JSON number written with its exact decimals (1234.5), never
// through a double.
Json NumeroJson(Moeda valor);
// A number as shown ("1.234,56", "3,00 %", "60") as a JSON number; an empty
// text as null; any other text as itself.
Json NumeroExibidoJson(std::string_view texto);

}  // namespace velt::cli
