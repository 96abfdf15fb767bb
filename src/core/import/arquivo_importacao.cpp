/*
 * Reads an import file by position through one cached window of at most kJanela bytes, which is
 * reloaded whenever a requested byte falls outside it. abre records the file size by seeking to
 * the end. le and linha both go through byte, which calls carrega on a miss, and they then copy
 * straight from janela_ at the offset from inicioJanela_. Before abre, or after fecha, the size is
 * 0 and every read returns nothing.
 */
#include "import/arquivo_importacao.hpp"

#include <algorithm>
#include <cstring>

namespace velt {

namespace {
// 1 << 20 is 1,048,576 bytes per window.
constexpr std::size_t kJanela = 1 << 20;
}

bool ArquivoImportacao::abre(const std::filesystem::path& caminho) {
    // Closing first also resets the window, so bytes from a previous file are never served for the
    // new one.
    fecha();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(caminho, ec)) return false;
    f_.open(caminho, std::ios::binary);
    if (!f_) return false;
    f_.seekg(0, std::ios::end);
    const auto fim = f_.tellg();
    if (fim < 0) {
        fecha();
        return false;
    }
    tamanho_ = static_cast<std::uint64_t>(fim);
    return true;
}

void ArquivoImportacao::fecha() {
    if (f_.is_open()) f_.close();
    // Clears the end-of-file and fail bits left by earlier reads, so the same stream can be opened
    // again.
    f_.clear();
    tamanho_ = 0;
    janela_.clear();
    inicioJanela_ = 0;
}

bool ArquivoImportacao::carrega(std::uint64_t pos) {
    if (!f_.is_open() || pos >= tamanho_) return false;
    // Near the end of the file the window is shorter. With tamanho_ at 1,500,000 and pos at
    // 1,048,576, it holds 451,424 bytes.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kJanela, tamanho_ - pos));
    janela_.resize(n);
    // An earlier read that reached the end of the file leaves failbit set; without this clear, the
    // seek and the read would do nothing.
    f_.clear();
    f_.seekg(static_cast<std::streamoff>(pos));
    f_.read(janela_.data(), static_cast<std::streamsize>(n));
    // The window shrinks to what the read actually delivered, so a short read never exposes bytes
    // left over from before.
    janela_.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, f_.gcount())));
    inicioJanela_ = pos;
    return !janela_.empty();
}

int ArquivoImportacao::byte(std::uint64_t pos) {
    if (pos >= tamanho_) return -1;
    if (pos < inicioJanela_ || pos >= inicioJanela_ + janela_.size())
        if (!carrega(pos)) return -1;
    return static_cast<unsigned char>(janela_[static_cast<std::size_t>(pos - inicioJanela_)]);
}

std::string ArquivoImportacao::le(std::uint64_t pos, std::size_t n) {
    std::string s;
    if (pos >= tamanho_) return s;
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, tamanho_ - pos));
    s.reserve(n);
    while (s.size() < n) {
        // byte makes sure the window covers pos. The copy then takes whatever is left of the
        // window, so a long read crosses windows one chunk at a time.
        if (byte(pos) < 0) break;
        const std::size_t off = static_cast<std::size_t>(pos - inicioJanela_);
        const std::size_t k = std::min(n - s.size(), janela_.size() - off);
        s.append(janela_, off, k);
        pos += k;
    }
    return s;
}

ArquivoImportacao::Linha ArquivoImportacao::linha(std::uint64_t pos) {
    Linha l;
    std::uint64_t p = pos;
    while (p < tamanho_) {
        if (byte(p) < 0) break;
        const std::size_t off = static_cast<std::size_t>(p - inicioJanela_);
        const char* ini = janela_.data() + off;
        const std::size_t disponivel = janela_.size() - off;
        const void* lf = std::memchr(ini, '\n', disponivel);
        const std::size_t k = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - ini) : disponivel;
        // Once kLimiteLinha characters are kept, scanning goes on to find the line end and count
        // the length, but nothing more is appended.
        if (l.texto.size() < kLimiteLinha) l.texto.append(ini, std::min(k, kLimiteLinha - l.texto.size()));
        p += k;
        if (lf) {
            l.terminada = true;
            break;
        }
    }
    l.tamanho = p - pos;
    l.proxima = l.terminada ? p + 1 : p;
    // A carriage return before the line feed ends the line too.
    if (l.terminada && l.tamanho > 0 && byte(p - 1) == '\r') {
        --l.tamanho;
        // Trims only when the kept text reaches the carriage return. For example, "AB\r\n" at
        // position 0 first gives tamanho 3 and proxima 4; the carriage return then brings tamanho
        // to 2 and texto to "AB".
        if (l.texto.size() > l.tamanho) l.texto.resize(static_cast<std::size_t>(l.tamanho));
    }
    return l;
}

}  // namespace velt
