// velt2008-cli copia: writes the backup copy of a declaration below a folder
// and prints the file written.
#include "comum.hpp"

#include "backup/grava_copia.hpp"
#include "base/fim_programa.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// Registers "copia": it resolves one declaration, passes it with --destino to GravaCopias, and
// prints the single file written, as a path or as JSON. The selector and the destination are
// statics bound to the options, and --destino is required and must not be empty.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("copia", "Grava a cópia de segurança de uma declaração na pasta da empresa "
                                                "abaixo de --destino; mostra o arquivo gravado (--sim/--nao respondem "
                                                "à substituição de uma cópia existente)");
        static SeletorDeclaracao sel;
        static std::string destino;
        sel.adiciona(*sub);
        sub->add_option("--destino", destino, "Pasta de destino")->required()->check(naoVazio());
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           const std::int64_t decl = sel.resolve(*p->banco);
                           // The destination fills both folder fields of the request, and exactly
                           // one key is passed.
                           const ResultadoCopias r = GravaCopias(*p, ui, {destino, destino, {}}, {decl});
                           // Success means exactly one copy was made; its path is the first entry
                           // of r.arquivos.
                           if (r.feitas == 1) {
                               if (g.json)
                                   imprimeJson({{"arquivo", r.arquivos[0].string()}});
                               else
                                   std::cout << r.arquivos[0].string() << "\n";
                               return CodigoSaida::Concluido;
                           }
                           // With no copy made, any counted failure gives Falha. Otherwise nothing
                           // failed, for example when replacing an existing copy was declined, and
                           // the result is SemResposta.
                           return r.falhas > 0 ? CodigoSaida::Falha : CodigoSaida::SemResposta;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
