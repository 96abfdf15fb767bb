// Every stored field by the rule its entry applies (size, characters, an
// amount's width): rows stored by older versions, restored or imported that
// the writer could not write are reported with the field's message.
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "calc/recalculo.hpp"
#include "forms/cadastro_gravacao.hpp"
#include "forms/campos_lista.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/dicionario.hpp"
#include "store/perfil.hpp"
#include "store/programa.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/regras.hpp"

#include <cstdio>
#include <vector>

namespace velt {

namespace {

void camposCadastro(ContextoRegras& ctx) {
    const auto valores = LeCamposCadastro(ctx.banco, ctx.chave);
    for (const CampoCadastro& c : CamposCadastro())
        if (const auto recusa = CriticaValorCadastro(c, valores.at(c.coluna)))
            ctx.inclui(recusa->codigo, c.ficha, LocalPendencia().comArgumentos(recusa->arg1, recusa->arg2));
}

void camposLista(ContextoRegras& ctx, const std::string& ficha) {
    const DefinicaoLista* def = DefinicaoDaLista(ficha);
    if (!def || !ctx.temFicha(ficha)) return;
    const auto& rows = ctx.linhas(def->tabela);
    const int ordem = rows.indice(def->colunaOrdem);
    std::vector<int> posicoes;
    for (const ColunaLista& c : def->colunas) posicoes.push_back(rows.indice(c.nome));
    std::string apoio;
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro l(rows, i);
        for (size_t k = 0; k < def->colunas.size(); ++k) {
            const ColunaLista& c = def->colunas[k];
            // the writer trims a text; an amount is checked as the number it holds
            const auto recusa = c.tipo == TipoColunaLista::Valor
                                    ? CriticaValorLista(c, l.valor(posicoes[k]))
                                    : CriticaColunaLista(c, rows.texto(i, posicoes[k], apoio));
            if (recusa)
                ctx.inclui(recusa->codigo, ficha,
                           LocalPendencia()
                               .naLinha(static_cast<int>(l.inteiro(ordem)))
                               .comArgumentos(recusa->arg1, recusa->arg2));
        }
    }
}

// A value line of a grid form checked here, with its column in the form's table.
struct LinhaValor {
    int item;
    int posicao;
};

// The stored amounts of a grid form within what their record field holds (the
// calculation's range, msg::CalculoForaDoIntervalo). The computed lines of the form recomputed
// before the rules were range-checked then.
void valoresGrade(ContextoRegras& ctx, const Ficha& f) {
    const std::string ficha = f.numeroFicha();
    if (f.periodicidade().empty() || !ctx.temFicha(ficha)) return;
    const LinhasFicha lf = ctx.programa.dicionario->CarregaLinhasFicha(1, ficha, RegrasLinhas(ctx.perfil));
    const auto& rows = ctx.linhas(f.tabela());
    const bool mensal = f.periodicidade() == "M";
    std::vector<LinhaValor> valores;
    for (const LinhaFicha& l : lf.aLinhas) {
        if (l.nuItem <= 0 || l.tipo == TL_SemValor || l.tipo == TL_Texto || l.tipo == TL_NaoSeAplica) continue;
        if (MascaraData(l.mascaraExibicao) || MascaraPercentual(l.mascaraExibicao) || MascaraTexto(l.mascaraExibicao))
            continue;
        if ((l.tipo == TL_Calculada || l.tipo == TL_CalculadaAlteravel) && !Apara(l.formula).empty() &&
            ficha == kFichaRecalculadaNaVerificacao)
            continue;
        char coluna[16];
        std::snprintf(coluna, sizeof coluna, "Linha_%02d", l.nuItem);
        if (const int posicao = rows.indice(coluna); posicao >= 0) valores.push_back({l.nuItem, posicao});
    }
    const int colunaMes = rows.indice("In_Mes");
    for (size_t r = 0; r < rows.tamanho(); ++r) {
        const LinhaRegistro row(rows, r);
        const int mes = mensal ? static_cast<int>(row.inteiro(colunaMes)) : 0;
        for (const LinhaValor& v : valores) {
            if (DentroDaFaixa(row.valor(v.posicao))) continue;
            LocalPendencia onde = LocalPendencia().naLinha(v.item);
            if (mensal) onde = onde.comSequencia(ctx.nomeMes(mes)).naColuna(mes);
            char item[8];
            std::snprintf(item, sizeof item, "%02d", v.item);
            ctx.inclui(msg::CalculoForaDoIntervalo, ficha, onde.comArgumentos(item));
        }
    }
}

}  // namespace

void VerificaCampos(ContextoRegras& ctx) {
    camposCadastro(ctx);
    for (const char* ficha : {"05", "06", "08", "09"}) camposLista(ctx, ficha);
    for (const Ficha& f : ctx.programa.dicionario->aFichas()) valoresGrade(ctx, f);
}

}  // namespace velt
