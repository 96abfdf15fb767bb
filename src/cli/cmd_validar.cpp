// velt2008-cli validar FILE.DEC: checks a written declaration file (or the
// receipt file .REC left beside it after delivery).
#include "comum.hpp"

#include "decfile/arquivo_declaracao.hpp"
#include "decfile/arquivo_recibo.hpp"
#include "decfile/autenticacao_recibo.hpp"
#include "base/fim_programa.hpp"
#include "base/texto.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/mensagens.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// A receipt file: its lines, codes and chain, and its receipt number authentic.
int validaRecibo(const std::string& arquivo, bool json) {
    // An empty result from LeArquivoRecibo counts as invalid without calling VA5. Otherwise VA5
    // must return exactly 1 for the receipt number, CNPJ, declaration code and delivery moment
    // taken together.
    const auto r = LeArquivoRecibo(arquivo);
    const bool valido =
        r && VA5(r->numeroRecibo, r->cnpj, r->codigoDeclaracao, MomentoDe(r->dataEntrega, r->horaEntrega)) == 1;
    // Every invalid case reports the same damaged-file reason, whether reading or authentication
    // failed.
    const std::string motivo = valido ? "" : "o arquivo de Complemento do Recibo está danificado";
    if (json)
        imprimeJson({{"valido", valido}, {"motivo", motivo}});
    else if (valido)
        std::cout << "Arquivo válido.\n";
    else
        std::cout << "Arquivo inválido: " << motivo << ".\n";
    return codigoDaEntrada(arquivo, valido ? CodigoSaida::Concluido : CodigoSaida::Recusado);
}

// Registers validar. arquivo is static so it outlives this builder.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("validar", "Confere um arquivo de declaração gravado (nome, header, códigos "
                                                  "e encadeamento das linhas)");
        static std::string arquivo;
        sub->add_option("arquivo", arquivo, "Arquivo .DEC (ou o recibo .REC)")->required();
        return Comando{sub, [&g] {
                           // Maiusculas makes the extension test case-insensitive, so x.rec and
                           // X.REC both take the receipt path. That path never starts the program.
                           if (Maiusculas(std::filesystem::path(arquivo).extension().string()) == ".REC")
                               return validaRecibo(arquivo, g.json);
                           InteracaoTerminal ui(g.resposta());
                           // Read-only start. It is needed because ExaminaArquivoDeclaracao checks
                           // the file against the program's exercise year.
                           auto p = inicia(g, ui, true);
                           const ValidacaoArquivo v = ExaminaArquivoDeclaracao(arquivo, p->AnoExercicio);
                           // The message `recibo` shows for a file it cannot take as a declaration.
                           if (!v.valido) p->mensagens->ExibeMensagem(msg::ArquivoDeclaracaoInvalido, Botoes::OkErro);
                           // JSON reports motivo unchanged, while text mode passes it through
                           // TextoVisivel.
                           if (g.json)
                               imprimeJson({{"valido", v.valido}, {"motivo", v.motivo}});
                           else if (v.valido)
                               std::cout << "Arquivo válido.\n";
                           else
                               std::cout << "Arquivo inválido: " << TextoVisivel(v.motivo) << ".\n";
                           return codigoDaEntrada(arquivo, v.valido ? CodigoSaida::Concluido : CodigoSaida::Recusado);
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
