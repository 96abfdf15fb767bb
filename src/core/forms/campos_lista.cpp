/*
 * Serves the list forms 05, 06, 08 and 09. It maps short field names to table columns and turns a
 * typed text into the text stored for a column: an amount, a yes/no, a two-digit month, or a
 * process number or CPF with its punctuation removed. The stored text is then checked against the
 * column's size and characters. LinhaInicial gives the default row, and TextoDoCampo reads other
 * fields of the row being built from it.
 */
#include "forms/campos_lista.hpp"

#include "forms/criticas_listas.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "store/codigos_mensagem.hpp"

#include <map>

namespace velt {

namespace {

// Short names and columns by form; ColunaDoCampo matches either one, ignoring case.
const std::map<std::string, std::vector<CampoLista>> kCampos = {
    {"05",
     {{"tipo", "Co_Tipo_Bem"}, {"pais", "Co_PAIS"}, {"descricao", "No_Descricao"},
      {"anterior", "Va_AnoAnterior"}, {"atual", "Va_AnoCalendario"}}},
    {"06",
     {{"cpf", "Nu_CPF"}, {"nome", "No_PF"}, {"percentual", "Va_Percentual_Total"}, {"isentos", "Va_Lucro"},
      {"tributaveis", "Va_Rendimentos"}, {"retido", "Va_IR_Retido_Fonte"}}},
    {"08", {{"mes", "In_Mes"}, {"valor", "Va_Compensado_Debito"}, {"tipo", "In_Tipo_Processo"}, {"numero", "Nu_Processo"}}},
    {"09",
     {{"mes", "In_Mes"}, {"valor", "Va_Suspenso_Debito"}, {"motivo", "In_Motivo_Suspensao"},
      {"deposito", "In_Tipo_Suspensao"}, {"numero", "Nu_Processo"}, {"vara", "Nu_Vara"},
      {"municipio", "No_Municipio"}, {"uf", "Co_UF"}}},
};

bool igual(const std::string& a, const std::string& b) { return Minusculas(a) == Minusculas(b); }

// Strips '.', '/', '-' and blanks only; other characters stay for the column check to judge.
std::string semPontuacao(const std::string& v) {
    std::string r;
    for (char c : v)
        if (c != '.' && c != '/' && c != '-' && c != ' ') r += c;
    return r;
}

}  // namespace

const std::vector<CampoLista>& CamposDaFicha(const std::string& ficha) {
    // An unknown form gets a static empty list, so the returned reference stays valid.
    static const std::vector<CampoLista> vazio;
    const auto it = kCampos.find(ficha);
    return it == kCampos.end() ? vazio : it->second;
}

const ColunaLista* ColunaDaLista(const DefinicaoLista& def, const std::string& nome) {
    for (const auto& c : def.colunas)
        if (igual(c.nome, nome)) return &c;
    return nullptr;
}

std::string ColunaDoCampo(const std::string& ficha, const std::string& nome) {
    for (const auto& c : CamposDaFicha(ficha))
        if (igual(c.nome, nome) || igual(c.coluna, nome)) return c.coluna;
    return {};
}

CampoDigitado TextoDoCampo(const DefinicaoLista& def, const std::string& coluna, const std::string& valor,
                           const CamposLinha& linha) {
    const ColunaLista* c = ColunaDaLista(def, coluna);
    // A column missing from the definition gives neither a text nor a refusal.
    if (!c) return {};
    const std::string v(Apara(valor));
    if (c->tipo == TipoColunaLista::Valor) {
        // The amount is parsed against the column's size with kDecimaisQuantia decimals and stored
        // as dot-decimal text.
        const QuantiaCampo q = LeQuantiaCampo(v, c->tamanho, kDecimaisQuantia);
        if (!q.valor) return {std::nullopt, RecusaCampo{q.codigo, {}, {}}};
        return {q.valor->paraTextoPonto(), std::nullopt};
    }
    if (c->tipo == TipoColunaLista::SimNao) {
        const std::string s = Minusculas(v);
        // "SIM" or "1" gives "1"; "nao", "0" or an empty text gives "0"; any other text gives an
        // empty result.
        if (s == "sim" || s == "1") return {"1", std::nullopt};
        if (s == "não" || s == "nao" || s == "0" || s.empty()) return {"0", std::nullopt};
        return {};
    }
    if (igual(coluna, "In_Mes")) {
        // An empty month is "00"; "3" becomes "03"; "123" or "1a" gives an empty result.
        if (v.empty()) return {"00", std::nullopt};
        if (v.size() > 2 || v.find_first_not_of("0123456789") != std::string::npos) return {};
        return {v.size() == 1 ? "0" + v : v, std::nullopt};
    }
    std::string texto = v;
    if (igual(coluna, "Nu_Processo")) {
        const std::string ficha = def.ficha;
        // Form 08 reads the process type and form 09 the suspension motive from the same row; a
        // missing entry counts as empty. Punctuation is stripped only when that value selects a
        // non-free format.
        const auto it = linha.find(ficha == "08" ? "In_Tipo_Processo" : "In_Motivo_Suspensao");
        const std::string qual = it == linha.end() ? std::string() : it->second;
        const FormatoProcesso f = ficha == "08" ? FormatoDoTipo(qual) : FormatoDoMotivo(qual);
        if (f != FormatoProcesso::Livre) texto = semPontuacao(v);
    } else if (igual(coluna, "Nu_CPF")) {
        texto = semPontuacao(v);
    }
    if (auto r = CriticaColunaLista(*c, texto)) return {std::nullopt, r};
    return {texto, std::nullopt};
}

std::optional<RecusaCampo> CriticaColunaLista(const ColunaLista& c, std::string_view gravado) {
    // A column with no size is never checked.
    if (c.tamanho <= 0) return std::nullopt;
    if (c.tipo == TipoColunaLista::Texto) return CriticaTextoCampo(gravado, c.tamanho, c.caracteres, c.legenda);
    if (c.tipo != TipoColunaLista::Valor) return std::nullopt;
    const std::string_view t = Apara(gravado);
    // An empty amount is checked as zero; text that does not parse is refused as an invalid value.
    const auto m = t.empty() ? std::optional<Moeda>(Moeda()) : Moeda::deTextoPonto(t);
    if (!m) return RecusaCampo{msg::ValorInvalido, c.legenda, {}};
    return CriticaValorLista(c, *m);
}

std::optional<RecusaCampo> CriticaValorLista(const ColunaLista& c, const Moeda& valor) {
    if (c.tamanho <= 0 || c.tipo != TipoColunaLista::Valor) return std::nullopt;
    // An amount too large for the column's width is refused with ValorExcedeLinha.
    if (!QuantiaCabe(valor, c.tamanho, kDecimaisQuantia)) return RecusaCampo{msg::ValorExcedeLinha, c.legenda, {}};
    return std::nullopt;
}

CamposLinha LinhaInicial(const DefinicaoLista& def) {
    CamposLinha l;
    // Text columns start empty and every other column starts at "0".
    for (const auto& c : def.colunas) l[c.nome] = c.tipo == TipoColunaLista::Texto ? "" : "0";
    const std::string ficha = def.ficha;
    // Forms 08 and 09 start with month "00" and their own default type or motive.
    if (ficha == "08") {
        l["In_Mes"] = "00";
        l["In_Tipo_Processo"] = "2";
    } else if (ficha == "09") {
        l["In_Mes"] = "00";
        l["In_Motivo_Suspensao"] = "0";
    }
    return l;
}

}  // namespace velt
