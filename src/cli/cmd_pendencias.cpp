// velt2008-cli pendencias: verifies a declaration and prints its pending-items
// report into a PDF file or on a printer. Exit 0 with none or with warnings only, 1 with errors.
#include "comum.hpp"
#include "saida_pdf.hpp"

#include "print/relatorios.hpp"
#include "store/banco.hpp"
#include "base/fim_programa.hpp"
#include "store/perfil.hpp"
#include "verify/verificacao.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// Registers the pendencias subcommand. seletor and destino are static so the options they bind
// stay valid when the action runs after parsing.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("pendencias", "Verifica a declaração e imprime o relatório de pendências em PDF ou na impressora");
        static SeletorDeclaracao seletor;
        static DestinoImpressao destino;
        seletor.adiciona(*sub);
        destino.adiciona(*sub);
        return Comando{sub, [&g] {
                           // The print destination is checked first, before inicia starts the
                           // program.
                           destino.confere();
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           // Resolves the selected declaration, loads it into DeclaracaoAberta and
                           // verifies it. The report printed next therefore reflects this fresh
                           // verification.
                           const int64_t chave = verificaSelecionada(*p, ui, seletor).chave;
                           Impressora imp(&ui);
                           ImprimeRelatorioPendencias(imp, *p, p->DeclaracaoAberta);
                           ConcluiImpressao(g, imp.documentos(), destino, {{"declaracao", chave}},
                                      {{"totalErros", p->verificacao.TotalErros},
                                       {"totalAvisos", p->verificacao.TotalAvisos}});
                           // Only errors decide the exit status. Warnings alone still give
                           // Concluido.
                           return p->verificacao.TotalErros > 0 ? CodigoSaida::Recusado : CodigoSaida::Concluido;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
