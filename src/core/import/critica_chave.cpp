/*
 * Checks the key at the start of a record. It first checks the record number, month and sequence,
 * with rules that depend on the record type. It then compares the CNPJ, situation and type with
 * the R01 record already read. Each failed check writes an error row through ErroRegistro, and
 * checking continues after a failure.
 */
#include "import/critica_chave.hpp"

#include "base/formato_br.hpp"
#include "import/erros_importacao.hpp"
#include "import/estado_importacao.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"

namespace velt {

namespace {
// Takes a 1-based slice padded with blanks to exactly n characters, so a short record reads as
// blanks. For example, parte("R0", 2, 2) gives "0 ".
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
    // In records 01 to 03, the five characters after the number form one field, which makes the
    // CNPJ field 3. The other records split those characters into month and sequence, which makes
    // the CNPJ field 4.
    if (n == "01" || n == "02" || n == "03") {
        if (parte(r, 4, 5) != "00000") erro(2, msg::CampoInvalido);
        campo = 3;
    } else {
        const std::string mes = parte(r, 4, 2), seq = parte(r, 6, 3);
        if (n == "04" || n == "08" || n == "09" || n == "10") {
            // A month that is not of content class 1 counts as 0, and it is refused just like "00"
            // or "13".
            const int m = TipoConteudo(mes) == 1 ? std::stoi(mes) : 0;
            if (m < 1 || m > 12) {
                erro(2, msg::MesChaveInvalido);
            } else {
                const PerfilDeclaracao& pf = e.perfil;
                // The month must lie within the months of the profile's period. For a period from
                // March to August, a key month of 09 is refused.
                if (m < MesDeDiaMes(pf.Da_PeriodoInicial.str()) || m > MesDeDiaMes(pf.Da_PeriodoFinal.str()))
                    erro(2, msg::MesForaDoPeriodo);
            }
            if (n == "08" || n == "09") {
                // Records 08 and 09 need a non-zero numeric sequence, while records 04 and 10 need
                // a sequence of zero.
                if (TipoConteudo(seq) != 1 || seq == "000") erro(3, msg::CampoInvalido);
            } else if (Apara(seq) != "000") {
                erro(3, msg::CampoDeveSerZero);
            }
        } else {
            if (mes != "00") erro(2, msg::CampoDeveSerZero);
            if (n == "07") {
                if (Apara(seq) != "000") erro(3, msg::CampoDeveSerZero);
            } else if (TipoConteudo(seq) != 1 || seq == "000") {
                erro(3, msg::CampoInvalido);
            }
        }
        campo = 4;
    }
    // Situation and type are compared with R01 fields 4 and 5, and their error field numbers are
    // one and two above the CNPJ's.
    const std::string cnpj = parte(r, 9, 14), situacao = parte(r, 23, 1), tipo = parte(r, 24, 1);
    if (TipoConteudo(cnpj) != 1)
        erro(campo, msg::CampoInvalido);
    else if (cnpj != e.campoR01(3))
        erro(campo, msg::CnpjDifereR01);
    if (situacao != "0" && situacao != "1")
        erro(campo + 1, msg::CampoInvalido);
    else if (situacao != e.campoR01(4))
        erro(campo + 1, msg::SituacaoDifereR01);
    if (tipo != "0" && tipo != "1")
        erro(campo + 2, msg::CampoInvalido);
    else if (tipo != e.campoR01(5))
        erro(campo + 2, msg::TipoDifereR01);
    return ok;
}

}  // namespace velt
