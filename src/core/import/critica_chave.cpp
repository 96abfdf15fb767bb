#include "import/critica_chave.hpp"

#include "base/formato_br.hpp"
#include "import/erros_importacao.hpp"
#include "import/estado_importacao.hpp"
#include "store/programa.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"

namespace velt {

namespace {
std::string parte(const std::string& s, size_t pos1, size_t n) {
    std::string t = pos1 - 1 < s.size() ? s.substr(pos1 - 1, n) : std::string();
    t.resize(n, ' ');
    return t;
}
}  // namespace

bool CriticaChaveTXT(EstadoImportacao& e, const std::string& r) {
    bool ok = true;
    auto erro = [&](int campo, const char* codigo) {
        ErroRegistro(e, campo, codigo);
        ok = false;
    };
    const std::string n = parte(r, 2, 2);
    int campo;  // number of the CNPJ field
    if (n == "01" || n == "02" || n == "03") {
        if (parte(r, 4, 5) != "00000") erro(2, "900240");
        campo = 3;
    } else {
        const std::string mes = parte(r, 4, 2), seq = parte(r, 6, 3);
        if (n == "04" || n == "08" || n == "09" || n == "10") {
            const int m = TipoConteudo(mes) == 1 ? std::stoi(mes) : 0;
            if (m < 1 || m > 12) {
                erro(2, "900070");
            } else {
                const PerfilDeclaracao& pf = e.perfil;
                if (m < MesDeDiaMes(pf.Da_PeriodoInicial.str()) || m > MesDeDiaMes(pf.Da_PeriodoFinal.str())) erro(2, "900095");
            }
            if (n == "08" || n == "09") {
                if (TipoConteudo(seq) != 1 || seq == "000") erro(3, "900240");
            } else if (Apara(seq) != "000") {
                erro(3, "900235");
            }
        } else {
            if (mes != "00") erro(2, "900235");
            if (n == "07") {
                if (Apara(seq) != "000") erro(3, "900235");
            } else if (TipoConteudo(seq) != 1 || seq == "000") {
                erro(3, "900240");
            }
        }
        campo = 4;
    }
    const std::string cnpj = parte(r, 9, 14), situacao = parte(r, 23, 1), tipo = parte(r, 24, 1);
    if (TipoConteudo(cnpj) != 1)
        erro(campo, "900240");
    else if (cnpj != e.campoR01(3))
        erro(campo, "900250");
    if (situacao != "0" && situacao != "1")
        erro(campo + 1, "900240");
    else if (situacao != e.campoR01(4))
        erro(campo + 1, "900200");
    if (tipo != "0" && tipo != "1")
        erro(campo + 2, "900240");
    else if (tipo != e.campoR01(5))
        erro(campo + 2, "900260");
    return ok;
}

}  // namespace velt
