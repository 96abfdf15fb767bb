/*
 * Reads a whole regular file into memory with POSIX calls, up to a byte limit. It reports failure
 * as nullopt plus an error_code, and MotivoLeitura turns that code into a Portuguese phrase. The
 * size is checked with fstat before reading, and again as bytes arrive.
 */
#include "base/leitura_arquivo.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velt {

std::optional<std::string> LeArquivoLimitado(const std::filesystem::path& arquivo, std::uintmax_t limite,
                                             std::error_code& ec) {
    ec.clear();
    // O_NONBLOCK: opening a FIFO without a writer must not wait
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // errno from open, such as ENOENT or EACCES, becomes the reported code.
    if (fd < 0) {
        ec = {errno, std::generic_category()};
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) != 0) {
        ec = {errno, std::generic_category()};
    } else if (!S_ISREG(st.st_mode)) {
        ec = std::make_error_code(std::errc::invalid_argument);
    } else if (static_cast<std::uintmax_t>(st.st_size) > limite) {
        ec = std::make_error_code(std::errc::value_too_large);
    } else {
        std::string lidos;
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // A read interrupted by a signal is retried.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ec = {errno, std::generic_category()};
                break;
            }
            // End of file is the only path that sets the result; every other exit leaves nullopt
            // with ec set.
            if (n == 0) {
                bytes = std::move(lidos);
                break;
            }
            lidos.append(buf, static_cast<size_t>(n));
            // A file that grows past the limit after fstat is stopped here.
            if (lidos.size() > limite) {  // grew while being read
                ec = std::make_error_code(std::errc::value_too_large);
                break;
            }
        }
    }
    ::close(fd);
    // The descriptor is closed on every path after a successful open.
    return bytes;
}

// The comparisons use errc equivalence, so codes from generic_category match. Any other error
// falls back to its system message.
std::string MotivoLeitura(const std::error_code& ec) {
    if (ec == std::errc::invalid_argument) return "não é um arquivo comum (é uma pasta, um dispositivo ou um FIFO)";
    if (ec == std::errc::value_too_large) return "é maior do que o formato do arquivo permite";
    if (ec == std::errc::no_such_file_or_directory) return "não foi encontrado";
    if (ec == std::errc::permission_denied) return "não pode ser lido (permissão negada)";
    return "não pôde ser lido (" + ec.message() + ")";
}

}  // namespace velt
