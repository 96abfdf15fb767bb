/*
 * Checks and enters a value typed for a grid cell. CriticaEntrada tests the text against the
 * line's kind and display mask without touching the form. EntraValor runs that check, strips date
 * slashes and the leading zeros of counts, and asks the sign question for a negative value. It
 * then hands the text to AposEdicao for validation and recalculation. TextoParaEdicao goes the
 * other way, turning a stored cell into the text its editor shows.
 */
#include "forms/entrada_valor.hpp"

#include "calc/contexto.hpp"
#include "forms/edicao.hpp"
#include "forms/regra_campo.hpp"
#include "calc/modelo_ficha.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"

#include <algorithm>

namespace velt {

namespace {

// Empty parts (no decimals typed) are well formed.
bool digitosOuVazio(std::string_view s) { return s.empty() || SoDigitos(s); }

bool soSinal(std::string_view t) {
    return t == "." || t == "-" || t == "," || t == "-." || t == "-," || t == "..";
}

bool textoLivre(const std::string& mascara) {
    return (mascara.size() == 10 || mascara.size() == 30) &&
           std::all_of(mascara.begin(), mascara.end(), [](char c) { return c == '@'; });
}

// A count kept as text ("@@@@"): digits only, stored without leading zeros.
bool quantidade(const std::string& mascara) { return mascara == "@@@@"; }

size_t caracteres(std::string_view s) {
    // Counts UTF-8 code points by skipping continuation bytes: "ação" has five bytes and four
    // characters.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string criticaNumero(const LinhaFicha& l, std::string t) {
    // a percentage may come with its sign, as the cell shows it
    if (!t.empty() && t.back() == '%') t = std::string(Apara(t.substr(0, t.size() - 1)));
    // An empty text passes the check.
    if (t.empty()) return {};
    if (soSinal(t)) return msg::ValorInvalido;  // refused, never read as 0
    if (t.front() == '-') {
        // A minus is allowed only under sign rules 2 and 3 and is removed before the amount is
        // checked.
        if (l.regraSinal != "2" && l.regraSinal != "3") return msg::LinhaSemNegativo;
        t.erase(0, 1);
    }
    const int dec = l.edicao.decimais;
    const int limite = dec > 0 ? l.edicao.tamanho - dec - 1 : l.edicao.tamanho;
    // The limit is clamped to zero when the size is smaller than the decimals plus the comma.
    const char* codigo = CriticaQuantia(t, std::max(limite, 0), dec);
    return codigo ? codigo : std::string();
}

int exibe(ContextoCalculo& ctx, const std::string& codigo, int botoes) {
    // Without a message service SemResposta comes back, so no sign question is ever answered Yes.
    return ctx.programa.mensagens ? ctx.programa.mensagens->ExibeMensagem(codigo, botoes, {}, {}, "GRID")
                                  : Resposta::SemResposta;
}

}  // namespace

std::string CriticaEntrada(const LinhaFicha& l, const std::string& texto) {
    if (l.tipo != TL_Captada && l.tipo != TL_CalculadaAlteravel && l.tipo != TL_TransportadaAlteravel)
        return msg::LinhaSemDigitacao;
    const std::string t(Apara(texto));
    const std::string& mascara = l.mascaraExibicao;
    if (mascara.starts_with("@@/@@/")) {
        std::string digitos = RetiraCaracter(t, "/");
        // After the slashes are removed, at most eight digits may remain, e.g. "12/05/2023" gives
        // "12052023".
        if (!digitosOuVazio(digitos) || digitos.size() > 8)
            return mascara == "@@/@@/@@@@" ? msg::DataCompletaInvalida : msg::DataDiaMesInvalida;
        return {};
    }
    if (textoLivre(mascara)) return caracteres(t) > mascara.size() ? msg::ValorExcedeLinha : std::string();
    if (quantidade(mascara)) {
        if (!digitosOuVazio(t)) return msg::ValorInvalido;
        // Leading zeros do not count: "00012" becomes "12" and fits a four-character mask.
        return SemZerosAEsquerda(t).size() > mascara.size() ? msg::ValorExcedeLinha : std::string();
    }
    return criticaNumero(l, t);
}

ResultadoEntrada EntraValor(ContextoCalculo& ctx, ModeloFicha& m, int linha, int coluna, const std::string& texto,
                            bool sinalJaConfirmado) {
    const LinhaFicha& l = m.linha(linha);
    const std::string antigo = m.celula(linha, coluna);
    auto recusa = [&](const std::string& codigo, bool mostra) {
        if (mostra) exibe(ctx, codigo, Botoes::OkErro);
        return ResultadoEntrada{false, codigo, antigo};
    };
    // Columns outside the value columns take no typing.
    if (coluna < kPrimeiraColunaValor || coluna > m.ultimaColuna) return recusa(msg::LinhaSemDigitacao, true);
    if (const std::string codigo = CriticaEntrada(l, texto); !codigo.empty()) return recusa(codigo, true);

    std::string t(Apara(texto));
    if (MascaraData(l.mascaraExibicao)) t = RetiraCaracter(t, "/");
    if (quantidade(l.mascaraExibicao)) t = std::string(SemZerosAEsquerda(t));
    // A lone sign is not treated as a negative value, so no question is asked for it.
    const bool negativo = !MascaraTexto(l.mascaraExibicao) && t.size() > 1 && t.front() == '-' && !soSinal(t);
    if (negativo && !sinalJaConfirmado) {
        const std::string pergunta = l.regraSinal == "2" ? msg::PerguntaNegativoRegra2 : msg::PerguntaNegativoRegra3;
        // A No is returned with the question's code and no further message.
        if (exibe(ctx, pergunta, Botoes::SimNaoPerguntaPadraoNao) != Resposta::Sim) return recusa(pergunta, false);
    }
    const ResultadoEdicao r = AposEdicao(ctx, m, linha, coluna, t, antigo);
    // On acceptance the code is empty; the cell holds whatever AposEdicao left there.
    return {r.aceita, r.aceita ? std::string() : r.codigo, r.celula};
}

std::string TextoParaEdicao(const ModeloFicha& m, int linha, int coluna) {
    const LinhaFicha& l = m.linha(linha);
    const std::string v(Apara(m.celula(linha, coluna)));
    if (MascaraData(l.mascaraExibicao)) return RetiraCaracter(v, "/");
    if (MascaraTexto(l.mascaraExibicao) && !MascaraPercentual(l.mascaraExibicao) && textoLivre(l.mascaraExibicao))
        return v;
    const auto n = LeNumeroBR(v);
    if (!n) return v;
    const int dec = l.edicao.decimais;
    // Numbers are shown with the line's decimals, e.g. two decimals use the pattern "0.00"; a
    // value that does not read as a number is returned trimmed.
    return Formata(*n, dec > 0 ? "0." + std::string(static_cast<size_t>(dec), '0') : std::string("0"));
}

}  // namespace velt
