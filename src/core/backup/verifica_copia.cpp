/*
 * Checks a backup file. The file is read within the size limit, and every line must be at least
 * two characters long. Each header line must parse and hold a stored check value, and that value
 * must equal ControleCopia over the file's bytes.
 */
#include "backup/verifica_copia.hpp"

#include "backup/controle_copia.hpp"
#include "backup/formato_copia.hpp"
#include "base/leitura_arquivo.hpp"
#include "base/interacao.hpp"
#include "store/mensagens.hpp"

#include <charconv>

namespace velt {

namespace {

// Positions 30 to 40 of a header, trimmed: digits and minus signs only.
std::optional<std::int32_t> controleGuardado(std::string_view campo) {
    while (!campo.empty() && campo.front() == ' ') campo.remove_prefix(1);
    while (!campo.empty() && campo.back() == ' ') campo.remove_suffix(1);
    // Only digits and minus signs may stay after trimming; anything else rejects the header.
    if (campo.empty() || campo.find_first_not_of("0123456789-") != std::string_view::npos) return std::nullopt;
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(campo.data(), campo.data() + campo.size(), v);
    // "1-2" stops parsing at the minus, and a value outside 32 bits sets an error; both give
    // nullopt.
    if (ec != std::errc() || p != campo.data() + campo.size()) return std::nullopt;
    return v;
}

}  // namespace

bool CopiaIntegra(std::string_view bytes) {
    std::optional<std::int32_t> guardado;
    for (std::string_view linha : LinhasArquivoCopia(bytes)) {
        // Any line under two characters fails the whole file.
        if (linha.size() < 2) return false;
        // Each header line replaces the stored value, so with several headers the last one is
        // compared.
        if (linha.starts_with("00")) {
            if (!LinhaCabecalhoCopia(linha)) return false;
            guardado = controleGuardado(linha.substr(kPosicaoControleCopia));
            if (!guardado) return false;
        }
    }
    // A file with no header line has no stored value and fails.
    return guardado && *guardado == ControleCopia(bytes);
}

std::optional<std::string> LeArquivoCopia(const std::filesystem::path& arquivo, std::error_code& ec) {
    return LeArquivoLimitado(arquivo, kTamanhoMaximoCopia, ec);
}

bool VerificaCopiaSeguranca(const std::filesystem::path& arquivo, ServicoMensagens& mensagens) {
    std::error_code ec;
    const auto bytes = LeArquivoCopia(arquivo, ec);
    if (!bytes) {
        mensagens.interacao().ocupado(false);
        mensagens.interacao().mostra(arquivo.string() + "\nErro ao tentar abrir a cópia de segurança \n(o arquivo " +
                                         MotivoLeitura(ec) + ").",
                                     Botoes::OkErro, mensagens.tituloAplicacao());
        return false;
    }
    return CopiaIntegra(*bytes);
}

}  // namespace velt
