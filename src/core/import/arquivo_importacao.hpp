#pragma once
// Positioned reading of an import file. Nothing read from the file is trusted:
// lines of any length are measured without being kept whole, reads past the end
// come back short, and the file is read through a window, never whole.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace velt {

class ArquivoImportacao {
public:
    // Characters of a line kept in memory; the rest is only counted.
    static constexpr std::size_t kLimiteLinha = 4096;

    bool abre(const std::filesystem::path& caminho);
    void fecha();
    bool aberto() const { return f_.is_open(); }
    std::uint64_t tamanho() const { return tamanho_; }

    // Up to `n` bytes from the 0-based position (fewer at the end of the file).
    std::string le(std::uint64_t pos, std::size_t n);

    // The line starting at `pos`: its bytes up to the line feed (a carriage return
    // just before it is not content), of which at most `kLimiteLinha` are kept.
    struct Linha {
        std::string texto;          // the kept characters
        std::uint64_t tamanho = 0;  // the real length of the content
        std::uint64_t proxima = 0;  // position after the line end
        bool terminada = false;     // false: the file ended inside the line
    };
    Linha linha(std::uint64_t pos);

private:
    bool carrega(std::uint64_t pos);
    int byte(std::uint64_t pos);  // -1 past the end

    std::ifstream f_;
    std::uint64_t tamanho_ = 0;
    std::string janela_;
    std::uint64_t inicioJanela_ = 0;
};

}  // namespace velt
