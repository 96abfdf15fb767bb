// velt2008-cli inicializar: prepares the program folder and runs the start-up.
#include "comum.hpp"

#include <iostream>

namespace velt::cli {

namespace {
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand(
            "inicializar", "Cria a pasta do programa se preciso, executa a inicialização e mostra os anos e o "
                           "número de declarações");
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           // Starting the program is all this command does. The values shown
                           // afterwards are read from the started program.
                           auto p = inicia(g, ui);
                           if (g.json) {
                               imprimeJson({{"pasta", p->CaminhoPrograma.string()},
                                            {"anoCalendario", p->AnoCalendario},
                                            {"anoExercicio", p->AnoExercicio},
                                            {"declaracoes", p->declaracoesLiquidadas}});
                           } else {
                               // Text output shows the same four values as the JSON branch, one
                               // per line.
                               std::cout << "Pasta do programa: " << p->CaminhoPrograma.string() << "\n"
                                         << "Ano-calendário: " << p->AnoCalendario << "\n"
                                         << "Exercício: " << p->AnoExercicio << "\n"
                                         << "Declarações: " << p->declaracoesLiquidadas << "\n";
                           }
                           // Returns 0 directly, not a CodigoSaida value.
                           return 0;
                       }};
    });
    return true;
}();
}  // namespace

}  // namespace velt::cli
