/*
 * Records and replays the undo steps of the form windows. Each Registra function compares the
 * value before and after a confirmation and yields a step only when something changed. Each Aplica
 * function replays the before or after value through the same confirmation path a typed value
 * takes. List rows share IdentidadeLinha objects, so every step on a row follows it when a replay
 * deletes it and includes it again under a new rowid.
 */
#include "forms/desfazer.hpp"

#include "calc/contexto.hpp"
#include "calc/modelo_ficha.hpp"
#include "forms/confirmacao_grade.hpp"
#include "store/programa.hpp"

#include <algorithm>

namespace velt {

std::optional<PassoGrade> RegistraPassoGrade(const ModeloFicha& m, int linha, int coluna, const std::string& antes) {
    std::string depois = TextoParaEdicao(m, linha, coluna);
    if (depois == antes) return std::nullopt;
    // The text after the confirmation is read back from the form, so the step holds what the
    // editor shows.
    return PassoGrade{m.ficha, linha, coluna, antes, std::move(depois)};
}

ResultadoEntrada AplicaPassoGrade(ContextoCalculo& ctx, ModeloFicha& m, const PassoGrade& passo, bool desfazendo) {
    // Passing true marks the sign as already confirmed, so replaying a negative value does not ask
    // the question again.
    return ConfirmaValorGrade(ctx, m, passo.linha, passo.coluna, desfazendo ? passo.antes : passo.depois, true);
}

bool AplicaPassoIndicador(ContextoCalculo& ctx, ModeloFicha& m, const PassoIndicador& passo, bool desfazendo) {
    return ConfirmaIndicadorGrade(ctx, m, passo.coluna, passo.qual, desfazendo ? !passo.marcado : passo.marcado);
}

std::optional<PassoCadastro> RegistraPassoCadastro(const CampoCadastro& campo, const std::string& antes,
                                                   const std::string& municipioAntes, const ResultadoCampo& r) {
    if (!r.aceito || r.valor == antes) return std::nullopt;
    // The municipality before is kept only when this store cleared it.
    return PassoCadastro{&campo, antes, r.valor, r.municipioLimpo, r.municipioLimpo ? municipioAntes : std::string()};
}

ResultadoCampo AplicaPassoCadastro(Programa& p, PerfilDeclaracao& mostrado, std::int64_t declaracao,
                                   const PassoCadastro& passo, bool desfazendo, const std::string& titulo) {
    ResultadoCampo r =
        AplicaCampoCadastro(p, mostrado, declaracao, *passo.campo, desfazendo ? passo.antes : passo.depois, titulo);
    // The municipality is restored only after the earlier state is accepted, and only if it had a
    // value; the result of that second store is dropped.
    if (r.aceito && desfazendo && passo.municipioLimpo && !passo.municipioAntes.empty())
        AplicaCampoCadastro(p, mostrado, declaracao, *CampoPorColuna("Co_Municipio"), passo.municipioAntes, titulo);
    return r;
}

std::shared_ptr<IdentidadeLinha> IdentidadesLinhas::de(std::int64_t id) {
    // Expired entries are dropped first, so each lock in the loop yields a live identity.
    std::erase_if(linhas_, [](const auto& w) { return w.expired(); });
    for (const auto& w : linhas_)
        if (auto l = w.lock(); l->existe && l->id == id) return l;
    auto nova = std::make_shared<IdentidadeLinha>(IdentidadeLinha{id, true});
    linhas_.push_back(nova);
    return nova;
}

std::optional<Recusa> AplicaPassoLista(ListaFicha& lista, const ContextoLista& ctx, const PassoLista& passo,
                                       bool desfazendo) {
    IdentidadeLinha& linha = *passo.linha;
    const bool inclusaoDesfeita = passo.operacao == OperacaoLista::Inclusao && desfazendo;
    const bool exclusaoRefeita = passo.operacao == OperacaoLista::Exclusao && !desfazendo;
    if (inclusaoDesfeita || exclusaoRefeita) {
        ExcluiLinha(lista, ctx, linha.id);
        linha.existe = false;
        return std::nullopt;
    }
    const CamposLinha& campos = desfazendo ? passo.antes : passo.depois;
    // A row that no longer exists is saved with id 0, which makes it a new row; its new rowid
    // enters the shared identity only after ConfirmaLinha accepts it.
    const ResultadoConfirmacao r = ConfirmaLinha(lista, ctx, campos, linha.existe ? linha.id : 0);
    if (r.recusa) return r.recusa;
    linha.id = r.id;
    linha.existe = true;
    return std::nullopt;
}

}  // namespace velt
