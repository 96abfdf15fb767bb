// velt2008-cli verificar: verifies a declaration and lists its pending items as
// the pending-items window does. Exit 0 with none or with warnings only, 1 with errors.
#include "comum.hpp"

#include "store/banco.hpp"
#include "base/fim_programa.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/perfil.hpp"
#include "verify/relacao_pendencias.hpp"
#include "verify/verificacao.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// Prints the header, then each pending item as three lines (form, class, message), with a blank
// line before each item.
void imprimeTexto(const CabecalhoPendencias& c, const std::vector<ItemPendencia>& itens) {
    std::cout << "Relação de Pendências\n"
              << "CNPJ: " << c.cnpj << "   Ano: " << c.ano << "   " << c.tipo << "\n"
              << c.avisos << "\n"
              << c.erros << "\n";
    for (const auto& i : itens)
        std::cout << "\n" << i.colunaFicha() << "\n" << i.colunaClasse() << "\n" << i.colunaMensagem() << "\n";
}

// Builds the JSON report. coluna is null when the item has none, and both totals come from the
// verification just run on p.
void imprimeDocumento(int64_t chave, const Programa& p, const CabecalhoPendencias& c,
                 const std::vector<ItemPendencia>& itens) {
    Json pendencias = Json::array();
    for (const auto& i : itens)
        pendencias.push_back({{"codigo", i.codigo},
                              {"classe", i.classe},
                              {"ficha", i.ficha},
                              {"pasta", i.pasta},
                              {"descricao", i.descricao},
                              {"linha", i.linha},
                              {"coluna", i.coluna ? Json(*i.coluna) : Json(nullptr)},
                              {"sequencia", i.sequencia},
                              {"mensagem", i.mensagem}});
    imprimeJson({{"declaracao", chave},
                 {"cnpj", c.cnpj},
                 {"ano", c.ano},
                 {"tipo", c.tipo},
                 {"totalErros", p.verificacao.TotalErros},
                 {"totalAvisos", p.verificacao.TotalAvisos},
                 {"pendencias", std::move(pendencias)}});
}

// Registers verificar. The static seletor keeps its bound options alive until the action reads
// them.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("verificar", "Verifica a declaração e lista as pendências (erros e avisos)");
        static SeletorDeclaracao seletor;
        seletor.adiciona(*sub);
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           // total is the item count returned by the verification. chave is
                           // reported only in the JSON output.
                           const auto [chave, total] = verificaSelecionada(*p, ui, seletor);
                           // With no pending items the information message is shown. Text mode
                           // then prints nothing more, while JSON still writes the full document.
                           if (total == 0)
                               p->mensagens->ExibeMensagem(msg::SemPendencias, Botoes::OkInformacao,
                                                           "Verificação de Pendências");
                           const auto cab = MontaCabecalhoPendencias(*p, p->DeclaracaoAberta);
                           // The items are read from the database after verification, not taken
                           // from the verification's return value.
                           const auto itens = LeRelacaoPendencias(*p->banco);
                           if (g.json)
                               imprimeDocumento(chave, *p, cab, itens);
                           else if (total > 0)
                               imprimeTexto(cab, itens);
                           // Only errors make the exit Recusado. Warnings alone give Concluido.
                           return p->verificacao.TotalErros > 0 ? CodigoSaida::Recusado : CodigoSaida::Concluido;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
