// The import reader on whole files, into the scratch program folder. The
// replacement question is answered Sim or Não by the input's length; after each
// run no declaration may be left in an operation state.
#include "apoio_fuzz.hpp"

#include "import/leitura.hpp"
#include "import/relatorio_erros.hpp"

using namespace velt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t n) {
    auto& f = fuzz::programa();
    const auto arquivo = fuzz::gravaEntrada(dados, n, "TRELMORA2008.TXT");
    f.ui.respostaPadrao(n % 2 ? Resposta::Sim : Resposta::Nao);
    LerDisquete(*f.p, f.ui, arquivo);
    LimpaErrosImportacao(*f.p->banco);
    f.confereELimpa();
    return 0;
}
