/*
 * Walks the rows of a form query for one declaration, loading only the columns from priCpoTabela
 * to ultCpoTabela, plus IN_MES, into reused Valor slots; the other slots keep their defaults.
 * Column types are read once, at construction.
 */
#include "decfile/cursor_ficha.hpp"

#include "store/banco.hpp"
#include "base/texto.hpp"

#include <algorithm>

namespace velt {

namespace {

// The column's value into `v`, reusing the text's storage.
void carrega(Valor& v, const SQLite::Column& c, TipoCampo tipo) {
    if (!c.isText()) {
        v = valorDaColuna(c, tipo);
        return;
    }
    // Text is assigned into an existing string to reuse its storage, with the byte length from
    // getBytes so the whole value is copied.
    const char* p = c.getText("");
    const auto n = static_cast<size_t>(c.getBytes());
    if (auto* s = std::get_if<std::string>(&v)) s->assign(p, n);
    else v = std::string(p, n);
}

}  // namespace

CursorFicha::CursorFicha(Banco& banco, const std::string& sql, std::int64_t declaracao, int priCpoTabela,
                         int ultCpoTabela)
    : st_(banco.prepara(sql, declaracao)) {
    const int n = st_.getColumnCount();
    valores_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) tipos_.push_back(TipoDaColunaResultado(st_, i));
    // Matched without regard to case; when several columns match, the last one wins.
    for (int i = 0; i < n; ++i)
        if (Maiusculas(st_.getColumnName(i)) == "IN_MES") colunaMes_ = i;
    // A negative start is clamped to 0 and the end to the column count; IN_MES is added when it
    // lies outside the range, so it is loaded on every row.
    for (int i = std::max(priCpoTabela, 0); i <= ultCpoTabela && i < n; ++i) posicoes_.push_back(i);
    if (colunaMes_ >= 0 && (colunaMes_ < priCpoTabela || colunaMes_ > ultCpoTabela)) posicoes_.push_back(colunaMes_);
}

bool CursorFicha::proxima() {
    // At the end of the rows the slots keep the values of the last row read.
    if (!st_.executeStep()) return false;
    for (int i : posicoes_) carrega(valores_[static_cast<size_t>(i)], st_.getColumn(i), tipos_[static_cast<size_t>(i)]);
    return true;
}

}  // namespace velt
