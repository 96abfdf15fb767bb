// velt2008-cli linha: includes, alters, deletes or lists the rows of the list
// forms 05, 06, 08 and 09 through the same checks as their windows.
#include "comum.hpp"

#include "forms/campos_lista.hpp"
#include "forms/exibicao_lista.hpp"
#include "forms/fichas_lista.hpp"
#include "base/fim_programa.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/perfil.hpp"

#include <fmt/format.h>

#include <iostream>

namespace velt::cli {

namespace {

// All of the subcommand's options. Exactly one mode is allowed: incluir, listar, or a row order N
// greater than 0 in alterar or excluir, where 0 means not given. campos and valores are paired by
// position.
struct OpcoesLinha {
    SeletorDeclaracao seletor;
    std::string ficha;
    bool incluir = false, listar = false, json = false;
    int alterar = 0, excluir = 0;
    std::vector<std::string> campos, valores;
};

// Whether the column of the form holds an amount (listed as a JSON number).
bool ehValor(const DefinicaoLista& def, const std::string& coluna) {
    // An unknown column counts as not an amount, so its value is listed as text.
    const ColunaLista* c = ColunaDaLista(def, coluna);
    return c && c->tipo == TipoColunaLista::Valor;
}

// Prints the reason on stderr and gives the refusal exit code, so callers can return it in one
// step.
int recusa(const std::string& texto) {
    std::cerr << texto << "\n";
    return CodigoSaida::Recusado;
}

// JSON output uses the form's field names as keys, and amounts as numbers. Form 05 has two totals
// (previous and current year); the other forms have the single total from TotalDaLista. Text
// output prints the title, a header joined with " | " and one line per row.
void lista(const OpcoesGlobais& g, const OpcoesLinha& o, Programa& p, const ListaFicha& l) {
    const auto colunas = ColunasDaLista(o.ficha, p, p.DeclaracaoAberta);
    const bool json05 = o.ficha == "05";
    if (g.json || o.json) {
        Json linhas = Json::array();
        for (const RegistroLista& r : l.linhas()) {
            Json linha = {{"ordem", r.ordem}};
            for (const auto& c : CamposDaFicha(o.ficha))
                linha[c.nome] = ehValor(l.definicao(), c.coluna) ? NumeroJson(r.valor(c.coluna)) : Json(r.texto(c.coluna));
            linhas.push_back(std::move(linha));
        }
        Json documento = {{"ficha", o.ficha}, {"linhas", std::move(linhas)}};
        if (json05) {
            documento["total_anterior"] = NumeroJson(l.total("Va_AnoAnterior"));
            documento["total_atual"] = NumeroJson(l.total("Va_AnoCalendario"));
        } else {
            documento["total"] = NumeroJson(TotalDaLista(l).valor);
        }
        imprimeJson(documento);
        return;
    }
    std::cout << TituloDaLista(p, o.ficha) << "\n";
    std::string cab;
    for (const auto& c : colunas) cab += (cab.empty() ? "" : " | ") + c.titulo;
    std::cout << cab << "\n";
    for (const auto& r : l.linhas()) {
        std::string s;
        for (size_t i = 0; i < colunas.size(); ++i) s += (i ? " | " : "") + colunas[i].texto(r);
        std::cout << s << "\n";
    }
    if (json05)
        std::cout << "  TOTAL: " << FormataTotal(l.total("Va_AnoAnterior")) << " | "
                  << FormataTotal(l.total("Va_AnoCalendario")) << "\n";
    else
        std::cout << TextoTotal(TotalDaLista(l)) << "\n";
}

int executa(const OpcoesGlobais& g, OpcoesLinha& o) {
    // The bools add 1 each. For example --incluir --listar gives 2, and no mode gives 0; both are
    // usage errors.
    const int modos = o.incluir + (o.alterar > 0) + (o.excluir > 0) + o.listar;
    if (modos != 1) throw ErroDeUso("Informe uma de --incluir, --alterar N, --excluir N ou --listar.");
    if (o.campos.size() != o.valores.size())
        throw ErroDeUso("Cada --campo precisa de um --valor.");
    if ((o.listar || o.excluir) && !o.campos.empty())
        throw ErroDeUso("--campo vale só com --incluir ou --alterar.");
    const DefinicaoLista* def = DefinicaoDaLista(o.ficha);
    std::vector<std::string> colunas;
    // Field names are turned into columns before the program starts, so a wrong name is reported
    // without touching the database. The error lists the form's valid names.
    for (const auto& nome : o.campos) {
        const std::string c = ColunaDoCampo(o.ficha, nome);
        if (c.empty()) {
            std::string validos;
            for (const auto& f : CamposDaFicha(o.ficha)) validos += (validos.empty() ? "" : ", ") + std::string(f.nome);
            throw ErroDeUso("A ficha " + o.ficha + " não tem o campo " + nome + " (campos: " + validos + ").");
        }
        colunas.push_back(c);
    }

    InteracaoTerminal ui(g.resposta());
    auto p = inicia(g, ui);
    const int64_t chave = o.seletor.resolve(*p->banco);
    // Loads the declaration's profile, which the 05 check and the declaration context below depend
    // on.
    CarregaPerfil(p->DeclaracaoAberta, *p->banco, chave);
    if (o.ficha == "05" && p->DeclaracaoAberta.In_AtivosExterior.str() != "1")
        return recusa("A ficha 05 existe só em declarações com ativos no exterior.");
    ListaFicha l(*p->banco, *def, chave);
    l.carrega();
    const std::string titulo = TituloDaLista(*p, o.ficha);

    if (o.listar) {
        lista(g, o, *p, l);
        return CodigoSaida::Concluido;
    }
    // ordem is 0 when including. In that case id stays 0 and the row starts from the form's
    // initial values.
    const int ordem = o.alterar ? o.alterar : o.excluir;
    int64_t id = 0;
    // When altering, the row is replaced by the existing row's fields, so fields not given with
    // --campo keep their stored values.
    CamposLinha linha = LinhaInicial(*def);
    if (ordem) {
        const int i = l.indiceDaOrdem(ordem);
        if (i < 0) return recusa(fmt::format("A ficha {} não tem a linha {}.", o.ficha, ordem));
        id = l.linhas()[static_cast<size_t>(i)].id;
        linha = l.linhas()[static_cast<size_t>(i)].campos;
    }
    if (o.excluir) {
        // Deletion asks first. Any answer other than Sim ends with SemResposta and deletes
        // nothing.
        if (p->mensagens->ExibeMensagem(msg::ExcluirRegistro, Botoes::SimNaoPergunta, titulo) != Resposta::Sim)
            return CodigoSaida::SemResposta;
        ExcluiLinha(l, ContextoDaDeclaracao(*p, p->DeclaracaoAberta), id);
        std::cout << fmt::format("Linha {} excluída.\n", ordem);
        return CodigoSaida::Concluido;
    }
    if (o.incluir && !l.podeIncluir()) return recusa("A ficha " + o.ficha + " já tem 999 registros.");
    // the number is read by the type or motive given with it
    for (int passo = 0; passo < 2; ++passo)
        for (size_t i = 0; i < colunas.size(); ++i) {
            // Two passes. Pass 0 sets every column except Nu_Processo, and pass 1 sets only
            // Nu_Processo. With --campo numero --valor X --campo tipo --valor 1, tipo goes into
            // the row first, so numero is read against it.
            if ((colunas[i] == "Nu_Processo") != (passo == 1)) continue;
            // A value refused by its rule shows that rule's message and ends Recusado. No text and
            // no refusal means the value could not be read at all.
            const CampoDigitado v = TextoDoCampo(*def, colunas[i], o.valores[i], linha);
            if (v.recusa) {
                p->mensagens->ExibeMensagem(v.recusa->codigo, Botoes::OkErro, titulo, {v.recusa->arg1, v.recusa->arg2});
                return CodigoSaida::Recusado;
            }
            if (!v.texto) return recusa("Valor inválido para " + o.campos[i] + ": " + o.valores[i]);
            linha[colunas[i]] = *v.texto;
        }
    // The whole row is checked and saved in one call; id 0 means a new row. A refusal shows its
    // message, and each informational code is shown after success.
    const auto r = ConfirmaLinha(l, ContextoDaDeclaracao(*p, p->DeclaracaoAberta), linha, id);
    if (r.recusa) {
        MostraRecusa(*p->mensagens, *r.recusa, titulo);
        return CodigoSaida::Recusado;
    }
    for (const auto& codigo : r.informacoes) p->mensagens->ExibeMensagem(codigo, Botoes::OkInformacao, titulo);
    // The saved row is found again by its id to report its order. If the row is not found, 0 is
    // reported.
    const int i = l.indiceDoId(r.id);
    const int n = i < 0 ? 0 : l.linhas()[static_cast<size_t>(i)].ordem;
    if (g.json || o.json)
        imprimeJson({{"ficha", o.ficha}, {"ordem", n}, {"linhas", l.quantidade()}});
    else
        std::cout << fmt::format("Linha {} {}.\n", n, o.incluir ? "incluída" : "alterada");
    return CodigoSaida::Concluido;
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        // A shared_ptr in place of statics: the callback captures it, which keeps the bound
        // options alive after the builder returns.
        auto o = std::make_shared<OpcoesLinha>();
        auto* sub = app.add_subcommand("linha", "Inclui, altera, exclui ou lista as linhas das fichas 05 (ativos no "
                                                "exterior), 06 (sócios), 08 (compensações) e 09 (exigibilidade "
                                                "suspensa)");
        o->seletor.adiciona(*sub);
        sub->add_option("--ficha", o->ficha, "Número da ficha: 05, 06, 08 ou 09")
            ->required()
            ->check(CLI::IsMember({"05", "06", "08", "09"}));
        sub->add_flag("--incluir", o->incluir, "Inclui uma linha");
        // decimal() transforms the text of the row order before it is stored in the int.
        sub->add_option("--alterar", o->alterar, "Altera a linha de ordem N")->transform(decimal());
        sub->add_option("--excluir", o->excluir, "Exclui a linha de ordem N (pergunta 001160)")->transform(decimal());
        sub->add_flag("--listar", o->listar, "Lista as linhas e o total");
        sub->add_flag("--json", o->json, "Saída em JSON");
        sub->add_option("--campo", o->campos,
                        "Campo (05: tipo, pais, descricao, anterior, atual; 06: cpf, nome, percentual, isentos, "
                        "tributaveis, retido; 08: mes, valor, tipo, numero; 09: mes, valor, motivo, deposito, numero, "
                        "vara, municipio, uf)");
        // Each --valor belongs to the --campo at the same position. A count mismatch is refused in
        // executa.
        sub->add_option("--valor", o->valores, "Valor do campo anterior (valores: 1.234,56)");
        return Comando{sub, [&g, o] { return executa(g, *o); }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
