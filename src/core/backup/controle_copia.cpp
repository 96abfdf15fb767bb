/*
 * Computes the backup check value and writes it into the header. ControleCopia rebuilds each line
 * as a text-mode reader sees it, with the header's value field read as zeros so the stored value
 * never feeds its own sum, and chains CRC-32 across the lines. SelaCopia patches the result into
 * the header in place.
 */
#include "backup/controle_copia.hpp"

#include "base/integridade.hpp"

#include <optional>

namespace velt {

bool LinhaCabecalhoCopia(std::string_view linha) {
    return linha.starts_with("00") && linha.size() == kTamanhoCabecalhoCopia;
}

std::int32_t ControleCopia(std::string_view bytes) {
    std::int32_t controle = 0;
    std::string texto;
    for (std::string_view linha : LinhasArquivoCopia(bytes)) {
        texto.assign(linha);
        if (LinhaCabecalhoCopia(linha)) texto.replace(kPosicaoControleCopia, kZerosControle.size(), kZerosControle);
        if (linha.starts_with("99")) texto += kCaracterFimArquivo;
        else texto += "\r\n";
        controle = Crc32(texto, controle);
    }
    return controle;
}

void SelaCopia(std::string& bytes) {
    std::optional<std::size_t> cabecalho;
    for (std::string_view linha : LinhasArquivoCopia(bytes))
        if (LinhaCabecalhoCopia(linha)) cabecalho = static_cast<std::size_t>(linha.data() - bytes.data());
    if (!cabecalho) return;
    const std::string valor = TextoControle(ControleCopia(bytes));
    bytes.replace(*cabecalho + kPosicaoControleCopia, valor.size(), valor);
}

}  // namespace velt
