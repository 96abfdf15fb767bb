/*
 * Writes files whole or not at all with POSIX calls. The bytes go to a ".tmp" file beside the
 * target, which is fully written, flushed with fsync and closed. It is then renamed over the
 * target, and the folder is flushed as well. PassaTransicao marks the points where a test can
 * inject a failure. Helpers classify disk-full errors and remove ".tmp" files left by a killed
 * write.
 */
#include "base/arquivo_atomico.hpp"

#include "base/texto.hpp"
#include "base/transicoes.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace velt {

namespace {

// Falls back to `padrao` when the failing call left errno at 0.
std::error_code erroSistema(int padrao) { return {errno ? errno : padrao, std::generic_category()}; }

bool escreveTudo(int fd, std::string_view bytes, std::error_code& ec) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A write interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write is treated as a failure so the loop cannot spin forever.
        if (n <= 0) {
            ec = erroSistema(EIO);
            return false;
        }
        // A partial write moves past the bytes written and writes the rest.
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
    const fs::path temp = ArquivoTemporario(arquivo);
    // Cleared so that erroSistema's fallback code applies when open fails without setting errno.
    errno = 0;
    // O_TRUNC reuses a temporary file left by an earlier run.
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
    // Flushed before the rename so the renamed file already holds all its bytes on disk.
    if (ok && ::fsync(fd) != 0) {
        ec = erroSistema(EIO);
        ok = false;
    }
    // close runs even after a failure so the descriptor is released; its error counts only while
    // the write still looked good.
    if (::close(fd) != 0 && ok) {
        ec = erroSistema(EIO);
        ok = false;
    }
    if (ok) {
        PassaTransicao("arquivo completo");
        // The rename replaces the target in one step; on failure it sets ec and the target stays
        // as it was.
        fs::rename(temp, arquivo, ec);
    }
    // Any failure, rename included, removes the temporary file and leaves the target untouched.
    if (!ok || ec) {
        std::error_code ignora;
        fs::remove(temp, ignora);
        return;
    }
    sincronizaPasta(arquivo.parent_path());
}

void CopiaArquivoAtomico(const fs::path& origem, const fs::path& arquivo, std::error_code& ec) {
    ec.clear();
    errno = 0;
    std::ifstream in(origem, std::ios::binary);
    if (!in) {
        ec = erroSistema(ENOENT);
        return;
    }
    // The whole source is read into memory before the atomic write.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        ec = erroSistema(EIO);
        return;
    }
    GravaArquivoAtomico(arquivo, bytes, ec);
}

fs::path ArquivoTemporario(const fs::path& arquivo) {
    fs::path temp = arquivo;
    temp += ".tmp";
    return temp;
}

bool ErroDiscoCheio(const std::error_code& ec) {
    // Only error codes in the generic or system category are compared as errno values.
    if (ec.category() != std::generic_category() && ec.category() != std::system_category()) return false;
    return ec.value() == ENOSPC || ec.value() == EDQUOT || ec.value() == EFBIG;
}

bool EhSobraGravacao(std::string_view nome, std::initializer_list<std::string_view> extensoes) {
    constexpr std::string_view sufixo = ".tmp";
    // "A.DEC.tmp" gives "A.DEC", which matches ".DEC"; the extensions must be given in upper case,
    // since the name is upper-cased.
    if (nome.size() <= sufixo.size() || nome.substr(nome.size() - sufixo.size()) != sufixo) return false;
    const std::string alvo = Maiusculas(std::string(nome.substr(0, nome.size() - sufixo.size())));
    for (std::string_view e : extensoes)
        if (alvo.size() > e.size() && std::string_view(alvo).substr(alvo.size() - e.size()) == e) return true;
    return false;
}

void RemoveSobrasGravacao(const fs::path& pasta, std::initializer_list<std::string_view> extensoes) {
    std::vector<fs::path> sobras;
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::error_code tipo;
        if (it->is_regular_file(tipo) && EhSobraGravacao(it->path().filename().string(), extensoes))
            sobras.push_back(it->path());
    }
    // Names are collected first and removed afterwards, so the folder is not changed while it is
    // being listed.
    for (const auto& s : sobras) fs::remove(s, ec);  // one that stays is skipped by name
}

}  // namespace velt
