#include "base/arquivo_atomico.hpp"

#include "base/transicoes.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace velt {

namespace {

std::error_code erroSistema(int padrao) { return {errno ? errno : padrao, std::generic_category()}; }

bool escreveTudo(int fd, std::string_view bytes, std::error_code& ec) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ec = erroSistema(EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename itself reaches the disk with its folder.
void sincronizaPasta(const fs::path& pasta) {
    if (const int d = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

}  // namespace

void GravaArquivoAtomico(const fs::path& arquivo, std::string_view bytes, std::error_code& ec) {
    ec.clear();
    fs::path temp = arquivo;
    temp += ".tmp";
    errno = 0;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ec = erroSistema(EACCES);
        return;
    }
    bool ok = false;
    try {
        PassaTransicao("arquivo gravando");
        ok = escreveTudo(fd, bytes, ec);
    } catch (const std::system_error& e) {  // a failure injected by a test
        ec = e.code();
    }
    if (ok && ::fsync(fd) != 0) {
        ec = erroSistema(EIO);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        ec = erroSistema(EIO);
        ok = false;
    }
    if (ok) {
        PassaTransicao("arquivo completo");
        fs::rename(temp, arquivo, ec);
    }
    if (!ok || ec) {
        std::error_code ignora;
        fs::remove(temp, ignora);
        return;
    }
    sincronizaPasta(arquivo.parent_path());
}

}  // namespace velt
