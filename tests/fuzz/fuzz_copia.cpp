// The backup reader and the restore. The input is sealed with its check value
// before the file is written, so that mutated copies reach the
// restore itself; the replacement question is answered by the input's length.
#include "apoio_fuzz.hpp"

#include "backup/controle_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/recupera_copia.hpp"
#include "backup/verifica_copia.hpp"
#include "store/banco.hpp"

#include <string>

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    auto& f = fuzz::programa();
    std::string bytes(reinterpret_cast<const char*>(dados), n);
    SelaCopia(bytes);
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
