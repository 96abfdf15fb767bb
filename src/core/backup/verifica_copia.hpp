#pragma once
// Checking a backup file: complete and unchanged when its running check value
// equals the one stored in its header.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace velt {

class ServicoMensagens;

// The check over the bytes of a file.
bool CopiaIntegra(std::string_view bytes);

// The bytes of a file; nullopt with `ec` set when it cannot be read.
std::optional<std::string> LeArquivoCopia(const std::filesystem::path& arquivo, std::error_code& ec);

// Reads and checks a file; a file that cannot be opened shows the path and
// "Erro ao tentar abrir a cópia de segurança " with the error icon.
bool VerificaCopiaSeguranca(const std::filesystem::path& arquivo, ServicoMensagens& mensagens);

}  // namespace velt
