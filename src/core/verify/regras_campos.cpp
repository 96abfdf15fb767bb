// Every stored field by the rule its entry applies (size, characters, an
// amount's width): rows stored by older versions, restored or imported that
// the writer could not write are reported with the field's message.
#include "forms/cadastro_gravacao.hpp"
#include "forms/campos_lista.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/regras.hpp"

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
    const auto rows = ctx.linhas(def->tabela);
    for (size_t i = 0; i < rows.tamanho(); ++i) {
        const LinhaRegistro l(rows, i);
        const LocalPendencia onde = LocalPendencia().naLinha(static_cast<int>(l.inteiro(def->colunaOrdem)));
        for (const ColunaLista& c : def->colunas) {
            // the writer trims a text; an amount is checked as the number it holds
            const std::string gravado =
                c.tipo == TipoColunaLista::Valor ? l.valor(c.nome).paraTextoPonto() : l.texto(c.nome);
            if (const auto recusa = CriticaColunaLista(c, gravado))
                ctx.inclui(recusa->codigo, ficha, LocalPendencia(onde).comArgumentos(recusa->arg1, recusa->arg2));
        }
    }
}

}  // namespace

void VerificaCampos(ContextoRegras& ctx) {
    camposCadastro(ctx);
    for (const char* ficha : {"05", "06", "08", "09"}) camposLista(ctx, ficha);
}

}  // namespace velt
