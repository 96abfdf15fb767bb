/*
 * Maps file-system errors to the old run-time numbers, and those numbers to message codes.
 * TextoErroCopia then shows the program's own message, or the system's text when a number has no
 * entry.
 */
#include "backup/erros_copia.hpp"

#include "base/arquivo_atomico.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/mensagens.hpp"

#include <cerrno>

namespace velt {

int NumeroErroArquivo(const std::error_code& ec) {
    // Disk full is tested before the errno switch, so any code ErroDiscoCheio recognises becomes
    // 61.
    if (ErroDiscoCheio(ec)) return ErroCopia::DiscoCheio;
    switch (ec.value()) {
        case EACCES: case EPERM: case EROFS: case ETXTBSY: return 70;
        case ENOENT: case ENOTDIR: return 76;
        case ENAMETOOLONG: case EINVAL: return 64;
        case ENODEV: case ENXIO: case ENOMEDIUM: return ErroCopia::DiscoNaoPronto;
        // 57 has no entry in CodigoMensagemErroCopia, so an I/O error is shown with the system's
        // text.
        case EIO: return 57;
        default: return 75;
    }
}

std::string CodigoMensagemErroCopia(int numero) {
    switch (numero) {
        case 52: case 68: return msg::ArquivoOuUnidadeInacessivel;
        case 53: return msg::ArquivoNaoEncontrado;
        case 61: return msg::SemEspacoCopia;
        case 62: return msg::FimArquivoCopia;
        case 64: return msg::NomeArquivoInvalido;
        case 70: return msg::DisqueteProtegido;
        case 71: return msg::UnidadeNaoPronta;
        case 75: return msg::ErroAcessoCaminho;
        case 76: case 419: return msg::AcessoNegado;
        case 1000: return msg::FalhaOperacaoArquivo;
        default: return {};
    }
}

std::string TextoErroCopia(ServicoMensagens& m, int numero, const std::string& textoSistema,
                           const std::string& unidade) {
    const std::string codigo = CodigoMensagemErroCopia(numero);
    // An empty code means the number has no message of its own.
    if (codigo.empty()) return textoSistema;
    return m.TextoMensagem(codigo, {unidade});
}

}  // namespace velt
