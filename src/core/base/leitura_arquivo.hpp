#pragma once
// Reading a whole file given by a person: only a regular file, and only up to
// the size its format can have. A FIFO, a device or a folder is refused at
// once (never waited on), and a larger file is never read into memory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace velt {

// The bytes of `arquivo`; nullopt with `ec` set when it cannot be read:
// std::errc::invalid_argument when it is not a regular file,
// std::errc::value_too_large when it holds more than `limite` bytes.
std::optional<std::string> LeArquivoLimitado(const std::filesystem::path& arquivo, std::uintmax_t limite,
                                             std::error_code& ec);

// Why such a file was not read, for a person ("não é um arquivo comum", ...).
std::string MotivoLeitura(const std::error_code& ec);

}  // namespace velt
