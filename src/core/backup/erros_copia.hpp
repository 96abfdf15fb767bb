#pragma once
// Error numbers of backup and restore: a system error becomes the old run-time
// number, and a number becomes its message text.
#include <string>
#include <system_error>

namespace velt {

class ServicoMensagens;

namespace ErroCopia {
inline constexpr int NomeArquivo = 52;    // bad file name or number
inline constexpr int DiscoCheio = 61;
inline constexpr int FimArquivo = 62;     // input past end of file
inline constexpr int DiscoNaoPronto = 71;
inline constexpr int TipoIncompativel = 13;
}  // namespace ErroCopia

// Old run-time number of a system error of file access.
int NumeroErroArquivo(const std::error_code& ec);

// Message code of an error number (52 and 68 → 990052, 61 → 101230, ...), or empty.
std::string CodigoMensagemErroCopia(int numero);

// Text of an error: the message of the table, otherwise `textoSistema`.
std::string TextoErroCopia(ServicoMensagens& m, int numero, const std::string& textoSistema,
                           const std::string& unidade = {});

}  // namespace velt
