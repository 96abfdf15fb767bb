// velt2008-cli restaurar ARQUIVO: restores a backup copy as a settled
// declaration, replacing the one of the same CNPJ, situation and type when
// the answer (--sim/--nao) allows.
#include "comum.hpp"

#include "backup/lista_copias.hpp"
#include "backup/recupera_copia.hpp"
#include "backup/verifica_copia.hpp"
#include "store/banco.hpp"
#include "base/fim_programa.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/mensagens.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// Registers restaurar. arquivo is static so the parsed value survives until the action runs.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("restaurar", "Recupera uma cópia de segurança (--sim/--nao respondem à "
                                                    "substituição da declaração existente)");
        static std::string arquivo;
        sub->add_option("arquivo", arquivo, "Cópia de segurança (.DBK)")->required();
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           CopiaListada c;
                           // The backup's own check and reading its description into c must both
                           // succeed. If either fails, the read/write failure message is shown,
                           // and codigoDaEntrada turns Recusado into Falha when the file is
                           // missing or unreadable.
                           if (!VerificaCopiaSeguranca(arquivo, *p->mensagens) ||
                               !DescreveCopia(p->banco->colunas("DECLARACAO"), arquivo, c)) {
                               p->mensagens->ExibeMensagem(msg::FalhaLeituraGravacao, Botoes::OkErro);
                               return codigoDaEntrada(arquivo, CodigoSaida::Recusado);
                           }
                           // Looked up before the restore so the report can name the declaration
                           // being replaced. Zero means none is replaced.
                           const std::int64_t substituida = DeclaracaoSubstituida(*p, c);
                           std::int64_t nova = 0;
                           ResultadoCopia r;
                           // RecuperaCopiaSeguranca is called again for as long as it answers
                           // Repetir. The key of the restored declaration is written into nova.
                           do {
                               r = RecuperaCopiaSeguranca(*p, ui, c, true, &nova);
                           } while (r == ResultadoCopia::Repetir);
                           switch (r) {
                               case ResultadoCopia::Feita:
                                   if (g.json)
                                       imprimeJson({{"declaracao", nova}, {"substituida", substituida}});
                                   else
                                       std::cout << "Declaração recuperada: " << nova
                                                 << (substituida ? " (substituiu a declaração " +
                                                                       std::to_string(substituida) + ")"
                                                                 : std::string())
                                                 << "\n";
                                   return CodigoSaida::Concluido;
                               case ResultadoCopia::Falhou:
                                   // A failure on a copy of the current database version counts as
                                   // a program failure. A copy of any other version is a refusal
                                   // instead.
                                   return c.versao == kVersaoBanco ? CodigoSaida::Falha : CodigoSaida::Recusado;
                               // Every other result ends with SemResposta.
                               default: return CodigoSaida::SemResposta;
                           }
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
