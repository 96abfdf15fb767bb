// libkorvex21.so: the stand-in transmission library. It exports only
// EnviarDeclaracaoEx2 and talks to the user through the message area.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "base/cp1252.hpp"
#include "entrega.hpp"
#include "registro_entregas.hpp"
#include "shell/configuracao_transvia.hpp"

namespace {

// The text in Windows-1252, cut to the area and ended by a NUL when it fits.
void escreveArea(char* area, std::size_t tamanho, const std::string& utf8) {
    // Nothing is written for a null area or a size of 0. Otherwise at most tamanho - 1 bytes are
    // copied and a NUL always follows: a 3000-byte text in a 2048-byte area keeps 2047 bytes.
    if (!area || tamanho == 0) return;
    const std::string bytes = velt::utf8ParaCp1252(utf8);
    const std::size_t n = std::min(bytes.size(), tamanho - 1);
    std::memcpy(area, bytes.data(), n);
    area[n] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t EnviarDeclaracaoEx2(std::int32_t /*janela*/,
                                                                                  const char* arquivo,
                                                                                  std::int32_t certificado,
                                                                                  char* mensagem, char* /*area2*/) {
    using namespace velt;
    // Size assumed for the caller's message buffer; every write is bounded by it.
    constexpr std::size_t kMensagem = 2048;
    try {
        if (!arquivo || !*arquivo) {
            escreveArea(mensagem, kMensagem, "A declaração não foi transmitida: nenhum arquivo foi indicado.");
            return transvia::Resultado::ArquivoAusente;
        }
        transvia::OpcoesEntrega o;
        // The record folder is the settings file's Dados entry, or the XDG data folder when that
        // entry is blank.
        o.pastaDados = transvia::PastaDadosTransvia(LeConfiguracaoTransvia(CaminhoConfiguracaoTransvia()).dados);
        o.momento = transvia::MomentoDaEntrega();
        // Only 1 means signed; 0, 2 or any other value is an unsigned delivery.
        o.certificado = certificado == 1;
        const transvia::RespostaEntrega r = transvia::EntregaDeclaracao(arquivo, o);
        escreveArea(mensagem, kMensagem, r.mensagem);
        return r.resultado;
    } catch (const std::exception& e) {
        // Any exception escaping the delivery becomes code 99 with its text, so none crosses the C
        // interface.
        escreveArea(mensagem, kMensagem, std::string("Erro interno do programa de transmissão: ") + e.what());
        return transvia::Resultado::ErroInterno;
    }
}
