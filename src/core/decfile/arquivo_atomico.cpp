/*
 * Writes a whole file through a sibling ".tmp" file. The bytes are written in full, flushed with
 * fsync and closed, and only then renamed over the target. Any failure removes the temporary file
 * and leaves the first error in ec.
 */
#include "decfile/arquivo_atomico.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace velt {

namespace {

// A failed call may leave errno at zero. The fallback code keeps ec from reading as success.
std::error_code erroSistema(int padrao) { return {errno ? errno : padrao, std::generic_category()}; }

bool escreveTudo(int fd, std::string_view bytes, std::error_code& ec) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A write interrupted by a signal is retried. A short write drops what was written and
            // loops for the rest.
            if (errno == EINTR) continue;
            ec = erroSistema(EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

void GravaArquivoAtomico(const fs::path& arquivo, std::string_view bytes, std::error_code& ec) {
    ec.clear();
    fs::path temp = arquivo;
    temp += ".tmp";
    // errno is cleared first, so an open failure that sets no errno reports EACCES.
    errno = 0;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ec = erroSistema(EACCES);
        return;
    }
    bool ok = escreveTudo(fd, bytes, ec);
    if (ok && ::fsync(fd) != 0) {
        ec = erroSistema(EIO);
        ok = false;
    }
    // A close error counts only when nothing failed earlier, so the first error is kept.
    if (::close(fd) != 0 && ok) {
        ec = erroSistema(EIO);
        ok = false;
    }
    if (ok) fs::rename(temp, arquivo, ec);
    if (!ok || ec) {
        std::error_code ignora;
        fs::remove(temp, ignora);
    }
}

}  // namespace velt
