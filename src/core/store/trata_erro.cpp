/*
 * Maps run-time error numbers to message boxes and classifies exceptions into those numbers.
 * TrataErro picks a message and a button set for each number in its table and returns the dialog's
 * answer, or a fixed answer for any other number. NumeroErro and TextoDaFalha both consult
 * FalhaDiscoCheio first, so a write refused for space takes precedence over the exception's own
 * code or text.
 */
#include "store/trata_erro.hpp"

#include "base/arquivo_atomico.hpp"
#include "base/interacao.hpp"
#include "store/banco.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/mensagens.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <system_error>

namespace velt {

int TrataErro(ServicoMensagens& mensagens, const ContextoErro& contexto, int numero, const std::string& /*descricao*/) {
    // Message codes are 990000 plus the error number, written with six digits; 52 gives "990052".
    auto codigo = [](int n) { return fmt::format("{:06d}", 990000 + n); };
    const std::string tituloLongo = contexto.TituloOperacao + " - " + contexto.NomeProcedimento;
    switch (numero) {
        case 52: case 68: case 71: case 75:
            return mensagens.ExibeMensagem(codigo(numero), Botoes::RepetirCancelarPergunta);
        case 57: case 61: case 64: case 1000:
            return mensagens.ExibeMensagem(codigo(numero), Botoes::RepetirCancelarErro);
        case 70: {
            // Only a lower-case 'a' or 'b' as the first character of the folder selects the disk
            // message; an empty folder gets the access-denied one.
            const bool disquete = !contexto.pastaAtual.empty() &&
                                  (contexto.pastaAtual[0] == 'a' || contexto.pastaAtual[0] == 'b');
            return mensagens.ExibeMensagem(disquete ? msg::DisqueteProtegido : msg::AcessoNegado,
                                           Botoes::RepetirCancelarErro);
        }
        case 55: case 482: case 3163:
            // This group shows an OK box and returns Resposta::Nao whatever was pressed.
            mensagens.ExibeMensagem(codigo(numero), Botoes::OkErro);
            return Resposta::Nao;
        case 62:
            return mensagens.ExibeMensagem(msg::FimArquivoInesperado, Botoes::OkErro, tituloLongo);
        case 76: case 419:
            return mensagens.ExibeMensagem(msg::AcessoNegado, Botoes::OkErro, tituloLongo);
        default:
            return RespostaErroSemTratamento;
    }
}

bool FalhaDiscoCheio(const std::exception& ex, Banco* banco) {
    if (const auto* s = dynamic_cast<const SQLite::Exception*>(&ex)) {
        // Only the low byte, the primary result code, is compared, so an extended code still
        // matches SQLITE_FULL.
        const int codigo = s->getErrorCode() & 0xff;
        if (codigo == SQLITE_FULL) return true;
        // A write past the size limit fails with EFBIG, which SQLite reports as an I/O error.
        return codigo == SQLITE_IOERR && banco &&
               ErroDiscoCheio({sqlite3_system_errno(banco->db().getHandle()), std::generic_category()});
    }
    if (const auto* s = dynamic_cast<const std::system_error*>(&ex)) return ErroDiscoCheio(s->code());
    return false;
}

std::string TextoDaFalha(ServicoMensagens& mensagens, const std::exception& ex, Banco* banco) {
    return FalhaDiscoCheio(ex, banco) ? mensagens.TextoMensagem(msg::DiscoCheio) : std::string(ex.what());
}

int NumeroErro(const std::exception& ex, Banco* banco) {
    if (FalhaDiscoCheio(ex, banco)) return 61;
    if (const auto* s = dynamic_cast<const SQLite::Exception*>(&ex)) {
        // Here the full extended code is compared. Only a plain SQLITE_IOERR gives 57; an extended
        // I/O code gives 3000 plus its value.
        switch (s->getErrorCode()) {
            case SQLITE_IOERR: return 57;
            default: return 3000 + s->getErrorCode();
        }
    }
    return 3000;
}

}  // namespace velt
