#pragma once
// The command line's usage texts in Portuguese: parse errors and the value
// types shown in the help.
#include <CLI/CLI.hpp>

#include <string>

namespace velt::cli {

// The text of a parse error, in Portuguese, with the hint to the help.
std::string MensagemDeUso(const CLI::App* app, const CLI::Error& erro);

// Renames the value types of every option of `app` and its commands
// ("TEXT" → "TEXTO", "INT" → "NÚMERO").
void TraduzTiposDasOpcoes(CLI::App& app);

}  // namespace velt::cli
