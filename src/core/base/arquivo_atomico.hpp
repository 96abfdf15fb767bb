#pragma once
// A file written whole or not at all: the bytes go to a temporary file beside
// the target, which is renamed over the target only when complete. An existing
// target stays as it was until then; a failure leaves no temporary file.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace velt {

void GravaArquivoAtomico(const std::filesystem::path& arquivo, std::string_view bytes, std::error_code& ec);

}  // namespace velt
