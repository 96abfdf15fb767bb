#pragma once
// The files the import dialog lists in a folder.
#include <filesystem>
#include <string>
#include <vector>

namespace velt {

// A name is listed when, in upper case and trimmed, it is "TRELMORA" + fiscal
// year + ".TXT", when it ends in "KVF", or when it is 14 digits ending in 0, 1
// or 2 (listed whatever the form of taxation).
bool NomeArquivoImportavel(const std::string& nome, const std::string& anoExercicio);
struct ArquivoOrigem {
    std::string nome;
    bool foraDoPadrao = false;  // an ordinary ".txt" whose name does not follow the rule
};

// The files of the folder the dialog offers, sorted: those whose names follow
// the rule and, marked, the other ".txt" files (letters in either case).
std::vector<ArquivoOrigem> ArquivosImportaveis(const std::filesystem::path& pasta, const std::string& anoExercicio);

}  // namespace velt
