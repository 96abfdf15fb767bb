#pragma once
// The records of the forms: R01 and the dictionary-driven records of every
// other form, read from the form's table in its fixed order.
#include <optional>
#include <string>

namespace velt {

struct ContextoGravacao;
class ArquivoKVB;
class CursorFicha;
struct PlanoFicha;

// The order in which a form's rows are written (" ORDER BY ..." or empty) and
// whether they are numbered one by one (forms 05, 06, 08, 09); nullopt for a
// form without a row source.
struct OrdemRegistros {
    std::string ordem;
    bool sequencial = false;
};
std::optional<OrdemRegistros> OrdemRegistrosFicha(const std::string& ficha);

// All records of one form (Grava_FICHA_KVB); a form without a row source writes
// nothing and succeeds.
bool Grava_FICHA_KVB(ContextoGravacao& ctx, ArquivoKVB& arq, const std::string& ficha, const std::string& tabela);

bool Grava_R01(ContextoGravacao& ctx, ArquivoKVB& arq);
// The R01 text (72 characters) from the declaration row.
std::string Monta_R01(const ContextoGravacao& ctx);

// One record per row, numbered from `primeiro` (not used in the keys of their forms).
bool Monta_FICHA_GERAL(ContextoGravacao& ctx, ArquivoKVB& arq, const PlanoFicha& plano, const std::string& tabela,
                       CursorFicha& linhas, const std::string& prefixo, int primeiro);
// One record per row numbered 1, 2, 3...; lets the window repaint before each row.
bool Monta_FICHA_Sequencial(ContextoGravacao& ctx, ArquivoKVB& arq, const PlanoFicha& plano,
                            const std::string& tabela, CursorFicha& linhas);

}  // namespace velt
