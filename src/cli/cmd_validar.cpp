// velt2008-cli validar FILE.DEC: checks a written declaration file.
#include "comum.hpp"

#include "decfile/arquivo_declaracao.hpp"
#include "base/fim_programa.hpp"
#include "base/texto.hpp"

#include <iostream>

namespace velt::cli {

namespace {

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("validar", "Confere um arquivo de declaração gravado (nome, header, códigos "
                                                  "e encadeamento das linhas)");
        static std::string arquivo;
        sub->add_option("arquivo", arquivo, "Arquivo .DEC")->required();
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui, true);
                           const ValidacaoArquivo v = ExaminaArquivoDeclaracao(arquivo, p->AnoExercicio);
                           if (g.json)
                               imprimeJson({{"valido", v.valido}, {"motivo", v.motivo}});
                           else if (v.valido)
                               std::cout << "Arquivo válido.\n";
                           else
                               std::cout << "Arquivo inválido: " << TextoVisivel(v.motivo) << ".\n";
                           return v.valido ? CodigoSaida::Concluido : CodigoSaida::Recusado;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
