#pragma once
// The hand-off of a written declaration file to the transmission program
// (TransmiteDeclaracao): settings and version checks, the call of
// EnviarDeclaracaoEx2 in its library and the messages of its answer.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/configuracao_transvia.hpp"

namespace velt {

class Interacao;

inline constexpr const char* kTituloTransmissao = "Transmitir via Internet";
inline constexpr std::size_t kTamanhoMensagemTransvia = 2048;
inline constexpr std::size_t kTamanhoAreaTransvia = 256;

// What EnviarDeclaracaoEx2 returned and left in its message area (UTF-8).
struct RespostaTransvia {
    std::int32_t resultado = 0;
    std::string mensagem;
};

// Loads the library and calls EnviarDeclaracaoEx2. Empty when the library
// cannot be loaded or the function is not found.
class CarregadorTransvia {
public:
    virtual ~CarregadorTransvia() = default;
    virtual std::optional<RespostaTransvia> envia(const std::filesystem::path& biblioteca, std::int32_t janela,
                                                  const std::filesystem::path& arquivo, std::int32_t certificado) = 0;
};

// dlopen (RTLD_NOW | RTLD_LOCAL) by full path, dlsym, the call with the message
// areas filled with blanks, dlclose. The library's folder becomes the current
// folder first, as the transmission program expects.
class CarregadorDlopen : public CarregadorTransvia {
public:
    std::optional<RespostaTransvia> envia(const std::filesystem::path& biblioteca, std::int32_t janela,
                                          const std::filesystem::path& arquivo, std::int32_t certificado) override;
};

// The message area as the library left it: up to the first NUL, Windows-1252
// to UTF-8, trailing blanks removed.
std::string TextoAreaMensagem(const char* area, std::size_t tamanho);

struct PedidoTransmissao {
    std::filesystem::path arquivo;
    std::int32_t janela = 0;     // native handle of the calling window, 0 when none
    std::string identificacao;   // the declaration the messages are about (may be empty)
    bool certificado = false;    // "Transmitir Utilizando Certificação Digital"
};

// What the caller shows when the transmission program is missing or too old (frmTransvia).
using MostraTransvia = std::function<void(EstadoTransvia)>;

// True when the library reports success (0). Missing settings file, a version
// not accepted or a missing library call `mostraTransvia` and give false. A
// result whose decimal text begins with "49" asks whether a rectifying
// declaration will be written; any other answer is shown as the library's message.
bool TransmiteDeclaracao(const PedidoTransmissao& pedido, Interacao& ui, const MostraTransvia& mostraTransvia,
                         CarregadorTransvia& carregador,
                         const std::filesystem::path& arquivoIni = CaminhoConfiguracaoTransvia());

// The two-line identification of a declaration file, read from its header
// (empty when the file has none).
std::string IdentificacaoDoArquivo(const std::filesystem::path& arquivo);

// Whether a result means "an original was already delivered for this CNPJ".
bool ResultadoOriginalJaEntregue(std::int32_t resultado);

}  // namespace velt
