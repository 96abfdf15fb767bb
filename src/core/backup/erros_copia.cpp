#include "backup/erros_copia.hpp"

#include "base/arquivo_atomico.hpp"
#include "store/mensagens.hpp"

#include <cerrno>

namespace velt {

int NumeroErroArquivo(const std::error_code& ec) {
    if (ErroDiscoCheio(ec)) return ErroCopia::DiscoCheio;
    switch (ec.value()) {
        case EACCES: case EPERM: case EROFS: case ETXTBSY: return 70;
        case ENOENT: case ENOTDIR: return 76;
        case ENAMETOOLONG: case EINVAL: return 64;
        case ENODEV: case ENXIO: case ENOMEDIUM: return ErroCopia::DiscoNaoPronto;
        case EIO: return 57;
        default: return 75;
    }
}

std::string CodigoMensagemErroCopia(int numero) {
    switch (numero) {
        case 52: case 68: return "990052";
        case 53: return "990053";
        case 61: return "101230";
        case 62: return "999962";
        case 64: return "990064";
        case 70: return "990070";
        case 71: return "990071";
        case 75: return "990075";
        case 76: case 419: return "991070";
        case 1000: return "991000";
        default: return {};
    }
}

std::string TextoErroCopia(ServicoMensagens& m, int numero, const std::string& textoSistema,
                           const std::string& unidade) {
    const std::string codigo = CodigoMensagemErroCopia(numero);
    if (codigo.empty()) return textoSistema;
    return m.TextoMensagem(codigo, {unidade});
}

}  // namespace velt
