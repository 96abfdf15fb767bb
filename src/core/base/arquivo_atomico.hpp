#pragma once
// A file written whole or not at all: the bytes go to a temporary file beside
// the target, which is renamed over the target only when complete. An existing
// target stays as it was until then; a failure leaves no temporary file.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

namespace velt {

void GravaArquivoAtomico(const std::filesystem::path& arquivo, std::string_view bytes, std::error_code& ec);
// The same for a copy of the file `origem`.
void CopiaArquivoAtomico(const std::filesystem::path& origem, const std::filesystem::path& arquivo,
                         std::error_code& ec);

// The temporary file that GravaArquivoAtomico writes beside `arquivo`.
std::filesystem::path ArquivoTemporario(const std::filesystem::path& arquivo);

// A write refused for space: the disk or the quota is full, or the file reached
// the size limit of the process.
bool ErroDiscoCheio(const std::error_code& ec);

// True when `nome` is the temporary file of a write of a file with one of
// `extensoes` (upper case, with the dot: ".DEC") that was killed before its end.
bool EhSobraGravacao(std::string_view nome, std::initializer_list<std::string_view> extensoes);
// Removes those left-overs from `pasta` (regular files only); a name that cannot
// be removed stays, and callers skip it by EhSobraGravacao.
void RemoveSobrasGravacao(const std::filesystem::path& pasta, std::initializer_list<std::string_view> extensoes);

}  // namespace velt
