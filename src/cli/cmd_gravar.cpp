// velt2008-cli gravar: verifies a declaration and writes its file for delivery.
#include "comum.hpp"

#include "decfile/confirma_gravacao.hpp"
#include "decfile/destino.hpp"
#include "base/fim_programa.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// With a fixed answer nothing changes between two probes of the destination: the
// same retry question asked a third time in a row is answered Cancel.
class InteracaoGravacao : public InteracaoTerminal {
public:
    using InteracaoTerminal::InteracaoTerminal;
    // Counts how many times in a row the same non-empty message code has been shown. The first
    // showing sets repeticoes_ to 0, and any different or empty code also resets it to 0. For
    // codes A, A, A the count goes 0, 1, 2. On that third showing, if the buttons are
    // Repeat/Cancel or Ok/Cancel, the method prints a note and answers Cancel without asking.
    // Every other case goes to the ordinary terminal prompt.
    int exibe(const Mensagem& m) override {
        repeticoes_ = (!m.codigo.empty() && m.codigo == ultimo_) ? repeticoes_ + 1 : 0;
        ultimo_ = m.codigo;
        const auto d = decompoeBotoes(m.botoes);
        const bool repete = d.botoes == ConjuntoBotoes::RepetirCancelar || d.botoes == ConjuntoBotoes::OkCancelar;
        if (repete && repeticoes_ >= 2) {
            std::cerr << m.codigo << ": (sem mudança no destino; cancelado)\n";
            return Resposta::Cancelar;
        }
        return InteracaoTerminal::exibe(m);
    }

private:
    // Code of the previous message. Together with repeticoes_ it is kept across calls for the
    // whole run, so the count spans every question asked while writing.
    std::string ultimo_;
    int repeticoes_ = 0;
};

// Runs once while this file's statics are initialized and adds the command's builder to
// comandos(). The bool only exists to force that run.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand(
            "gravar", "Verifica a declaração e grava o arquivo para entrega à KVB; mostra o caminho do arquivo");
        // These are static because CLI11 keeps pointers to the bound variables and the callback
        // reads them after the builder has returned.
        static SeletorDeclaracao sel;
        static std::string destino;
        sel.adiciona(*sub);
        sub->add_option("--destino", destino,
                        "Raiz de outra unidade (volume removível); sem ela, a pasta \"Declaracoes Gravadas\" do programa");
        // Order of the steps: start the program with the repeat-aware interaction, resolve the
        // declaration, and call prepara (which fills verificacao and estado). Only after that is
        // the decision to write made.
        return Comando{sub, [&g] {
                           InteracaoGravacao ui(g.resposta());
                           auto p = inicia(g, ui);
                           const std::int64_t decl = sel.resolve(*p->banco);
                           ConfirmaGravacao cg(*p, ui, {decl});
                           cg.prepara();
                           const auto& v = cg.verificacao();
                           // The declaration may not be written. A negative item count means
                           // verification never finished, which gives Falha. Otherwise it was
                           // refused on its merits, and the message is printed with the error and
                           // warning counts.
                           if (!cg.estado().gravar) {
                               if (v.itens < 0) {
                                   std::cerr << "A verificação não foi concluída: a declaração não foi gravada.\n";
                                   return CodigoSaida::Falha;
                               }
                               std::cerr << cg.estado().mensagem << " (erros: " << v.erros << ", avisos: " << v.avisos
                                         << ")\n";
                               return CodigoSaida::Recusado;
                           }
                           // Warnings do not stop the write, but their message is still printed on
                           // stderr.
                           if (v.avisos > 0) std::cerr << cg.estado().mensagem << "\n";
                           // Without --destino the unit comes from the program folder. With it,
                           // the given path fills both name fields and the flag is false.
                           const Unidade u = destino.empty() ? UnidadePrograma(p->CaminhoPrograma)
                                                             : Unidade{destino, destino, false};
                           const ResultadoGravacao r = cg.grava(u);
                           // Gravada prints the file path, or JSON with the warning count, and
                           // ends Concluido. The two cancellation outcomes end SemResposta.
                           // NaoGravada leaves the switch and ends Recusado.
                           switch (r.fim) {
                               case FimGravacao::Gravada:
                                   if (g.json)
                                       imprimeJson({{"arquivo", r.arquivo.string()}, {"avisos", v.avisos}});
                                   else
                                       std::cout << r.arquivo.string() << "\n";
                                   return CodigoSaida::Concluido;
                               case FimGravacao::CanceladaUnidade:
                               case FimGravacao::Desistencia:
                                   return CodigoSaida::SemResposta;
                               case FimGravacao::NaoGravada:
                                   break;
                           }
                           return CodigoSaida::Recusado;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
