// velt2008-cli completar: the words the shell completion offers, as bash
// assignments (commands, their options, form numbers, field names), taken
// from this program's own commands and from its delivered dictionary. Hidden
// from the help; the build runs it to make the completion script.
#include "comum.hpp"

#include "base/fim_programa.hpp"
#include "forms/cadastro_campos.hpp"
#include "forms/campos_lista.hpp"
#include "shell/inicializacao.hpp"
#include "store/banco.hpp"
#include "store/dicionario.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// Prints bash variable assignments that drive shell completion: command names, global options,
// each command's long options, form numbers with their list fields, and the visible registration
// columns. Command and option words are read from the CLI11 tree at run time, and this command
// leaves itself out of those lists. Form words come from a dictionary loaded from the database
// given by --banco, or from VELT2008.mdb in the pristine folder beside the executable. opcoesDe
// joins every long name of every option, each prefixed with "--", and atribui prints each result
// as NAME='words'.
std::string opcoesDe(const CLI::App& app) {
    std::string r;
    for (const CLI::Option* o : app.get_options())
        for (const auto& nome : o->get_lnames()) r += (r.empty() ? "--" : " --") + nome;
    return r;
}

// Names such as _velt2008_opcoes[copia] are written as bash array entries, one assignment per
// line.
void atribui(const std::string& nome, const std::string& palavras) {
    std::cout << nome << "='" << palavras << "'\n";
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("completar", "Palavras da complementação de comandos do shell");
        // An empty group keeps the command out of the help listing.
        sub->group("");
        static std::string banco;
        sub->add_option("--banco", banco, "Banco de dados com o dicionário (padrão: o instalado)");
        return Comando{sub, [&app, &g, sub] {
                           std::string comandos;
                           // The predicate accepts every subcommand; this command itself is
                           // skipped.
                           for (const CLI::App* c : app.get_subcommands([](CLI::App*) { return true; }))
                               if (c != sub) comandos += (comandos.empty() ? "" : " ") + c->get_name();
                           atribui("_velt2008_comandos", comandos);
                           atribui("_velt2008_globais", opcoesDe(app));
                           for (const CLI::App* c : app.get_subcommands([](CLI::App*) { return true; }))
                               if (c != sub) atribui("_velt2008_opcoes[" + c->get_name() + "]", opcoesDe(*c));

                           // Without --banco, the dictionary comes from the VELT2008.mdb installed
                           // beside the executable.
                           Banco b(banco.empty() ? (PastaPristinaPadrao(g.executavel) / "VELT2008.mdb").string()
                                                 : banco);
                           Dicionario d(b);
                           // Forms must be loaded before aFichas returns them.
                           d.CarregaFichas();
                           std::string fichas;
                           for (const Ficha& f : d.aFichas()) {
                               fichas += (fichas.empty() ? "" : " ") + f.numeroFicha();
                               std::string campos;
                               for (const CampoLista& c : CamposDaFicha(f.numeroFicha()))
                                   campos += (campos.empty() ? "" : " ") + std::string(c.nome);
                               // A form with no list fields still appears in _velt2008_fichas but
                               // gets no _velt2008_campos entry.
                               if (!campos.empty()) atribui("_velt2008_campos[" + f.numeroFicha() + "]", campos);
                           }
                           atribui("_velt2008_fichas", fichas);
                           std::string cadastro;
                           for (const CampoCadastro& c : CamposCadastro())
                               if (!c.oculto) cadastro += (cadastro.empty() ? "" : " ") + std::string(c.coluna);
                           atribui("_velt2008_campos[cadastro]", cadastro);
                           return CodigoSaida::Concluido;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
