// velt2008-cli excluir: deletes one declaration after the confirmation.
#include "comum.hpp"

#include "lifecycle/exclusao.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "base/fim_programa.hpp"

#include <iostream>

namespace velt::cli {

namespace {
// Registers "excluir": it resolves the declaration key and collects the matching rows from
// ListaDeclaracoes. It builds a ConfirmacaoExclusao over them together with the open declaration,
// then asks the question through the terminal interaction, whose answer can come from
// g.resposta(). A Sim answer calls conf.Sim() and reports the deletion; any other answer calls
// conf.Nao() and returns SemResposta. The selector is held in a shared_ptr so the action lambda
// keeps it alive.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto sel = std::make_shared<SeletorDeclaracao>();
        auto* sub = app.add_subcommand("excluir", "Exclui uma declaração gravada");
        sel->adiciona(*sub);
        return Comando{sub, [&g, sel] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           const std::int64_t chave = sel->resolve(*p->banco);
                           std::vector<LinhaLista> selecionadas;
                           // Linear scan over every listed declaration, keeping the rows whose key
                           // matches.
                           for (const auto& l : ListaDeclaracoes(*p))
                               if (l.declaracao == chave) selecionadas.push_back(l);
                           ConfirmacaoExclusao conf(*p, selecionadas, p->DeclaracaoAberta);
                           const auto& l = conf.atual();
                           // The question shows the trimmed company name, CNPJ, calendar year and
                           // type of the current row.
                           const std::string texto = "Nome Empresarial: " + apara(l.nome) + "\nCNPJ: " + l.cnpj +
                                                     "\nAno-calendário: " + l.ano + "\nTipo: " + l.tipo +
                                                     "\nConfirma exclusão?";
                           if (ui.mostra(texto, Botoes::SimNaoPergunta, "Excluir Declaração") != Resposta::Sim) {
                               // The refusal is passed to the confirmation object before
                               // returning.
                               conf.Nao();
                               return CodigoSaida::SemResposta;
                           }
                           // Sim is called only on an explicit Sim answer.
                           conf.Sim();
                           if (g.json)
                               imprimeJson({{"declaracao", chave}, {"excluida", true}});
                           else
                               std::cout << "Declaração " << chave << " excluída.\n";
                           return CodigoSaida::Concluido;
                       }};
    });
    return true;
}();
}  // namespace

}  // namespace velt::cli
