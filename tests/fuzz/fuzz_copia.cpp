// The backup reader and the restore. The check value of the header is
// recomputed before the file is written, so that mutated copies reach the
// restore itself; the replacement question is answered by the input's length.
#include "apoio_fuzz.hpp"

#include "backup/formato_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/recupera_copia.hpp"
#include "backup/verifica_copia.hpp"
#include "base/integridade.hpp"
#include "store/banco.hpp"

#include <string>

using namespace velt;

namespace {

// The check value over the file's lines, written into the header (positions 30 to 40).
std::string selada(std::string bytes) {
    std::int32_t controle = 0;
    std::size_t posCabecalho = std::string::npos;
    const std::size_t posControle = kInicioCopia.size() + 11;
    for (std::string_view linha : LinhasArquivoCopia(bytes)) {
        std::string texto(linha);
        if (linha.substr(0, 2) == "00" && linha.size() == kTamanhoCabecalhoCopia) {
            posCabecalho = static_cast<std::size_t>(linha.data() - bytes.data());
            texto.replace(posControle, kZerosControle.size(), kZerosControle);
            texto += "\r\n";
        } else if (linha.substr(0, 2) == "99") {
            texto += kCaracterFimArquivo;
        } else {
            texto += "\r\n";
        }
        controle = Crc32(texto, controle);
    }
    if (posCabecalho != std::string::npos) {
        const std::string valor = TextoControle(controle);
        bytes.replace(posCabecalho + posControle, valor.size(), valor);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    auto& f = fuzz::programa();
    const std::string bytes = selada(std::string(reinterpret_cast<const char*>(dados), n));
    const auto arquivo = fuzz::gravaEntrada(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                            "11222333.DBK");
    f.ui.respostaPadrao(n % 2 ? Resposta::Sim : Resposta::Nao);
    CopiaListada c;
    if (VerificaCopiaSeguranca(arquivo, *f.p->mensagens) && DescreveCopia(f.p->banco->colunas("DECLARACAO"), arquivo, c)) {
        ResultadoCopia r;
        int tentativas = 0;
        do {
            r = RecuperaCopiaSeguranca(*f.p, f.ui, c, true);
        } while (r == ResultadoCopia::Repetir && ++tentativas < 3);
    }
    f.confereELimpa();
    return 0;
}
