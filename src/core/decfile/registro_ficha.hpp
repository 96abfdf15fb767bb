#pragma once
// Dictionary-driven form records: the 24-character key and the fields of one
// table row formatted by the form's layout rows.
#include <functional>
#include <string>
#include <vector>

#include "store/dicionario.hpp"
#include "store/valor.hpp"

namespace velt {

// The profile fields every record key carries.
struct IdentidadeRegistro {
    std::string cnpj;          // 14 characters
    std::string situacao;      // In_SituacaoDeclaracao
    std::string retificadora;  // In_Retificadora
};

// The layout of one form read once for a whole write.
struct CampoPlano {
    int codigo = -1;          // Co_FormatoCol1 (-1 when not a number)
    std::string codigoTexto;  // as stored
    int largura = 0;          // Nu_Tamanho
};
struct PlanoFicha {
    std::string ficha;
    int priCpoTabela = 0, ultCpoTabela = 0;
    std::vector<CampoPlano> campos;  // from the layout row numbered Nu_Pri_Cpo_Layout on
};
PlanoFicha PreparaPlano(const std::string& ficha, const std::vector<CampoLayout>& layout);

// One row of a form's table: its values by table position, and the position of
// its In_Mes column (-1 when the table has none).
struct ValoresLinha {
    const std::vector<Valor>& valores;
    int colunaMes = -1;
};

// The 24-character key; empty for a form number without a key rule.
std::string Monta_CHAVE_KVB(const std::string& ficha, const ValoresLinha& linha, int numero,
                            const IdentidadeRegistro& id);

// Called for a format code without a rule, with the table position consumed.
using AvisoSemTratamento = std::function<void(int posicaoTabela)>;

// Key, prefix, then one field per layout row (Monta_REG_KVB). `numero` is the
// row's sequence number (used by the keys of forms 05, 06, 08 and 09).
std::string Monta_REG_KVB(const PlanoFicha& plano, const ValoresLinha& linha, const std::string& prefixo, int numero,
                          const IdentidadeRegistro& id, const AvisoSemTratamento& semTratamento = {});

}  // namespace velt
