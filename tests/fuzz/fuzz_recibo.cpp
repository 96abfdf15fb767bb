// The receipt reader. The input read as a file, and its first four lines as the
// bare texts of a receipt whose codes are computed here, so that mutated
// receipts reach the field checks; a receipt that is accepted must be written
// back to the same lines.
#include "apoio_fuzz.hpp"

#include "base/integridade.hpp"
#include "decfile/arquivo_recibo.hpp"

#include <string>
#include <string_view>
#include <vector>

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    LeArquivoRecibo(fuzz::gravaEntrada(dados, n, "11222333000181.REC"));

    const std::string_view texto(reinterpret_cast<const char*>(dados), n);
    std::vector<std::string> linhas;
    CadeiaIntegridade cadeia;
    for (std::size_t i = 0; linhas.size() < 4 && i <= texto.size();) {
        const std::size_t fim = std::min(texto.find('\n', i), texto.size());
        const std::string nua(texto.substr(i, fim - i));
        linhas.push_back(nua + CalcHash10Recibo(nua, cadeia));
        i = fim + 1;
    }
    if (const auto r = InterpretaLinhasRecibo(linhas)) {
        const auto escritas = MontaLinhasRecibo(*r);
        const auto relido = InterpretaLinhasRecibo(escritas);
        if (!relido) fuzz::falha("recibo aceito não é relido depois de escrito");
        if (MontaLinhasRecibo(*relido) != escritas) fuzz::falha("recibo relido difere do escrito");
    }
    return 0;
}
