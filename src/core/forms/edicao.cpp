/*
 * Validates a confirmed grid cell, writes it into the form and recalculates its column. AposEdicao
 * normalizes the typed text, checks dates under full and day-month masks, then recalculates. A
 * refusal puts the old value back and returns the message code, and an exception is shown through
 * the context. NormalizaAoConfirmar is the trimming applied on Enter.
 */
#include "forms/edicao.hpp"

#include "calc/contexto.hpp"
#include "calc/recalculo.hpp"
#include "calc/modelo_ficha.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "base/formato_br.hpp"
#include "store/perfil.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"

namespace velt {

namespace {

bool soSinal(const std::string& t) {
    return t == "." || t == "-" || t == "," || t == "-." || t == "-," || t == "..";
}

std::string semPercentual(std::string t) {
    // Removes every " %", so a percentage typed with its sign is read as a plain number.
    for (size_t p; (p = t.find(" %")) != std::string::npos;) t.erase(p, 2);
    return t;
}

int exibe(ContextoCalculo& ctx, const char* codigo, int botoes, const std::vector<std::string>& args = {}) {
    // Without a message service nothing is shown and 0 is returned.
    return ctx.programa.mensagens ? ctx.programa.mensagens->ExibeMensagem(codigo, botoes, {}, args, "GRID") : 0;
}

}  // namespace

std::string NormalizaAoConfirmar(const std::string& texto) {
    std::string t(Apara(texto));
    return soSinal(t) ? "0" : t;
}

ResultadoEdicao AposEdicao(ContextoCalculo& ctx, ModeloFicha& m, int linha, int coluna, const std::string& digitado,
                           const std::string& valorAntigo) {
    const LinhaFicha& l = m.linha(linha);
    // cel refers to the form's own cell, so every assignment below changes the form directly.
    std::string& cel = m.celula(linha, coluna);
    auto desfaz = [&](const char* codigo) {
        cel = valorAntigo;
        return ResultadoEdicao{false, cel, codigo};
    };
    try {
        std::string texto = semPercentual(std::string(Apara(digitado)));
        const std::string& mascara = l.mascaraExibicao;
        const bool alteravel = l.tipo == TL_Captada || l.tipo == TL_CalculadaAlteravel ||
                               l.tipo == TL_TransportadaAlteravel;
        // A text made of signs alone is taken as zero; an empty text on an entered or changeable
        // line without a text mask becomes "0,00".
        if (soSinal(texto)) {
            texto = "0";
            cel = "0,00";
        } else if ((texto.empty() || texto == " ") && alteravel && !MascaraTexto(mascara)) {
            texto = "0,00";
        }
        cel = texto;

        if (mascara == "@@/@@/@@@@") {
            if (!texto.empty()) {
                const auto data = DataDeTela(texto);
                if (!data || !ValidaData(*data).empty()) {
                    exibe(ctx, msg::DataCompletaInvalida, Botoes::OkErro);
                    return desfaz(msg::DataCompletaInvalida);
                }
                // The screen date is day, month and year; reordered, it compares correctly as
                // text, e.g. "25122023" gives "20231225".
                const std::string aaaammdd = data->substr(4, 4) + data->substr(2, 2) + data->substr(0, 2);
                // A valid date outside 1960 to 2050 is only reported: the value is kept and
                // accepted.
                if (data->substr(4, 4) == "0000" || aaaammdd < "19600101" || aaaammdd > "20501231") {
                    exibe(ctx, msg::DataForaDoIntervalo, Botoes::OkInformacao);
                    return {true, cel, {}};
                }
            }
        } else if (mascara.starts_with("@@/@@/")) {
            if (texto == "0") {
                // Zero under a day-month mask empties the cell.
                cel.clear();
            } else {
                std::string digitos;
                for (char c : texto)
                    if (c >= '0' && c <= '9') digitos += c;
                // A day and month need four digits and must form a valid date in the declaration's
                // year, so "3002" is refused.
                if (digitos.size() != 4 || !ValidaData(digitos + AnoDeclaracao(ctx.programa, ctx.perfil())).empty()) {
                    exibe(ctx, msg::DataDiaMesInvalida, Botoes::OkInformacao);
                    return desfaz(msg::DataDiaMesInvalida);
                }
            }
        }
        // When the text does not read as a number under this mask, its dots are dropped.
        if (mascara == "###,###,##0.#0" && !LeNumeroBR(cel)) cel = RetiraCaracter(cel, ".");

        // RecalculaColuna returns -1 when the column computed within range; any other value goes
        // into the message, and the old value is restored and the column recalculated again so the
        // computed lines match it.
        const int fora = RecalculaColuna(ctx, m, coluna);
        if (fora != -1) {
            exibe(ctx, msg::CalculoForaDoIntervalo, Botoes::OkErro, {std::to_string(fora)});
            cel = valorAntigo;
            RecalculaColuna(ctx, m, coluna);
            return {false, cel, msg::CalculoForaDoIntervalo};
        }
        if ((l.tipo == TL_CalculadaAlteravel || l.tipo == TL_TransportadaAlteravel) && cel != texto) {
            // the recalculation replaced the typed value: the user's value stays; the
            // transport memory keeps the computed one, so it is not replaced again
            cel = texto;
        }
        return {true, cel, {}};
    } catch (const std::exception& e) {
        // The failure is shown and the cell is left as it stands, without the old value put back.
        ctx.mostraFalha(e);
        return {false, cel, {}};
    }
}

}  // namespace velt
