// velt2008-cli: the command-line front end over the same core as the windows.
#include "comum.hpp"
#include "mensagens_uso.hpp"

#include "base/fim_programa.hpp"
#include "base/texto.hpp"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <iostream>

using namespace velt;
using namespace velt::cli;

namespace {

int executa(std::vector<Comando>& registrados) {
    try {
        for (auto& c : registrados)
            if (c.sub->parsed()) return c.executa();
    } catch (const FimDoPrograma& e) {
        return e.codigo();
    } catch (const PerguntaSemResposta& e) {
        std::cerr << "Pergunta sem resposta (use --sim ou --nao): " << TextoVisivel(e.what(), true) << "\n";
        return CodigoSaida::SemResposta;
    } catch (const Recusa& e) {
        std::cerr << TextoVisivel(e.what(), true) << "\n";
        return CodigoSaida::Recusado;
    } catch (const ErroDeUso& e) {
        std::cerr << TextoVisivel(e.what(), true) << "\n";
        return CodigoSaida::Uso;
    } catch (const std::exception& e) {
        std::cerr << TextoVisivel(textoDaFalha(e), true) << "\n";
        return CodigoSaida::Falha;
    }
    return CodigoSaida::Uso;
}

}  // namespace

int main(int argc, char** argv) {
    // A file at the size limit fails its write (EFBIG), reported like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"VELT 2008 - Declaração Simplificada da Pessoa Jurídica - Simples (linha de comando)",
                 "velt2008-cli"};
    app.require_subcommand(1);
    // Help in Portuguese. The formatter, the option defaults and the help flag are
    // copied into each command when it is registered, so they are set first.
    const auto formato = app.get_formatter();
    for (const auto& [rotulo, texto] : {std::pair{"Usage", "Uso"}, {"OPTIONS", "OPÇÕES"}, {"SUBCOMMAND", "COMANDO"},
                                        {"SUBCOMMANDS", "COMANDOS"}, {"Positionals", "Argumentos"},
                                        {"REQUIRED", "OBRIGATÓRIO"}, {"Needs", "Requer"}, {"Excludes", "Exclui"},
                                        {"Env", "Variável"}})
        formato->label(rotulo, texto);
    app.option_defaults()->group("Opções");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    app.failure_message(MensagemDeUso);
    app.set_version_flag("--version", std::string("velt2008-cli ") + VELT_VERSAO, "Mostra a versão e sai");
    OpcoesGlobais g;
    char exe[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    g.executavel = n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string(argv[0]);

    app.add_option("--pasta", g.pasta, "Pasta do programa (onde fica o VELT2008.mdb)");
    auto* sim = app.add_flag("--sim", g.sim, "Responde Sim a todas as perguntas");
    app.add_flag("--nao", g.nao, "Responde Não a todas as perguntas")->excludes(sim);
    app.add_flag("--json", g.json, "Saída em JSON");

    std::vector<Comando> registrados;
    for (auto& r : comandos()) registrados.push_back(r(app, g));
    // The global options are accepted before and after the command name.
    for (auto& c : registrados) {
        c.sub->fallthrough();
        if (!c.sub->get_group().empty()) c.sub->group("Comandos");  // a command of no group stays out of the help
        // a command's help flag is made before it takes the option defaults
        if (auto* ajuda = c.sub->get_help_ptr()) ajuda->group("Opções");
    }
    TraduzTiposDasOpcoes(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? CodigoSaida::Concluido : CodigoSaida::Uso;
    }
    const int saida = codigoDoFim(executa(registrados));
    encerra();
    return saida;
}
