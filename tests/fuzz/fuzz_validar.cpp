// The checker of written declaration files (velt2008-cli validar).
#include "apoio_fuzz.hpp"

#include "decfile/arquivo_declaracao.hpp"

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    const auto arquivo =
        fuzz::gravaEntrada(dados, n, "11222333000181-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DEC");
    const ValidacaoArquivo v = ExaminaArquivoDeclaracao(arquivo, "2008");
    if (!v.valido && v.motivo.empty()) fuzz::falha("arquivo recusado sem motivo");
    // The header check on its own, with the first line and any eight characters.
    const std::string_view texto(reinterpret_cast<const char*>(dados), n);
    ConfereCabecalho(texto.substr(0, texto.find('\n')), texto.substr(0, 8), "2008");
    NomeArquivoDeclaracaoValido(texto.substr(0, 80));
    return 0;
}
