#pragma once
// The secured workspace: the workgroup file's account checked before a
// database of the program (this year's or the previous year's) is opened.
#include "store/credenciais.hpp"

#include <filesystem>
#include <string>

namespace velt {

class Interacao;

// 0 when the account of `arquivoGrupo` in `pasta` matches (or no file is
// named); otherwise the engine's error number. A missing file ends the program
// after its message.
int CriaWorkspace(const std::filesystem::path& pasta, const std::string& arquivoGrupo, const Credenciais& conta,
                  Interacao& interacao);

}  // namespace velt
