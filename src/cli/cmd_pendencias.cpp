// velt2008-cli pendencias: verifies a declaration and prints its pending-items
// report into a PDF file. Exit 0 with none or with warnings only, 1 with errors.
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

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("pendencias", "Verifica a declaração e imprime o relatório de pendências em PDF");
        static SeletorDeclaracao seletor;
        static std::string pdf;
        seletor.adiciona(*sub);
        sub->add_option("--pdf", pdf, "Arquivo PDF a gravar")->required();
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           const int64_t chave = verificaSelecionada(*p, ui, seletor).chave;
                           Impressora imp(&ui);
                           ImprimeRelatorioPendencias(imp, *p);
                           ConcluiPdf(g, imp.documentos(), pdf, {{"declaracao", chave}},
                                      {{"totalErros", p->verificacao.TotalErros},
                                       {"totalAvisos", p->verificacao.TotalAvisos}});
                           return p->verificacao.TotalErros > 0 ? CodigoSaida::Recusado : CodigoSaida::Concluido;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
