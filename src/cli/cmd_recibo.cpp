// velt2008-cli recibo FILE.DEC --pdf FILE | --impressora NAME: checks a
// delivered declaration's folder (the declaration file and its receipt file)
// and prints the receipt, with the penalty notice when the delivery was late,
// into a PDF file or on a printer.
#include "comum.hpp"
#include "saida_pdf.hpp"

#include "base/fim_programa.hpp"
#include "decfile/leitura_recibo.hpp"
#include "print/impressao_recibo.hpp"
#include "shell/ambiente_sistema.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/mensagens.hpp"

#include <filesystem>
#include <iostream>

namespace velt::cli {

namespace {

// Registers recibo. arquivo, destino and unidade are static because the action reads them after
// the command line has been parsed.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("recibo", "Confere a declaração transmitida e o seu arquivo de recibo e "
                                                 "imprime o recibo de entrega em PDF ou na impressora");
        static std::string arquivo;
        static DestinoImpressao destino;
        static bool unidade = false;
        sub->add_option("arquivo", arquivo, "Arquivo .DEC da declaração transmitida")->required();
        destino.adiciona(*sub);
        sub->add_flag("--unidade", unidade,
                      "O arquivo está na raiz de uma unidade removível (o nome da pasta não é conferido)");
        return Comando{sub, [&g] {
                           destino.confere();
                           InteracaoTerminal ui(g.resposta());
                           // Started read-only, since the command only reads the delivered folder
                           // and prints.
                           auto p = inicia(g, ui, true);
                           // Made absolute so parent_path() below names a real folder even for a
                           // bare name like X.DEC, whose relative parent would be empty.
                           const std::filesystem::path dec = std::filesystem::absolute(arquivo);
                           std::error_code ec;
                           // A missing path, a folder or a special file all fail here. Passing the
                           // error_code keeps the check from throwing.
                           if (!std::filesystem::is_regular_file(dec, ec)) {
                               p->mensagens->ExibeMensagem(msg::ArquivoDeclaracaoInvalido, Botoes::OkErro);
                               return CodigoSaida::Recusado;
                           }
                           // Checked before reading the receipt, so a declaration without one gets
                           // the no-receipt message rather than whatever LerRecibo would report.
                           if (!ProcuraRecibo(dec)) {
                               p->mensagens->ExibeMensagem(msg::DeclaracaoSemRecibo, Botoes::OkErro);
                               return CodigoSaida::Recusado;
                           }
                           // unidade is passed through so the folder name is not checked for a
                           // file at the root of a removable drive. An empty result ends with
                           // Recusado.
                           const auto recibo = LerRecibo(*p, dec.parent_path(), unidade);
                           if (!recibo) return CodigoSaida::Recusado;
                           Impressora imp(&ui);
                           AmbienteSistemaPosix ambiente;
                           // The font check is injected as a callback that asks the system
                           // environment whether a font exists. A false result from the print job
                           // returns before ConcluiImpressao writes anything.
                           if (!ImprimeTrabalhoRecibo(imp, *p, *recibo,
                                                      [&](const std::string& f) { return ambiente.temFonte(f); }))
                               return CodigoSaida::Recusado;
                           // The JSON extras carry the receipt number, which is empty when no
                           // receipt file was read. They also carry the one-character penalty
                           // notice model from modeloMulta().
                           return ConcluiImpressao(
                               g, imp.documentos(), destino, {{"arquivo", recibo->arquivoDeclaracao.string()}},
                               {{"recibo", recibo->arquivoRecibo ? recibo->arquivoRecibo->numeroRecibo : std::string()},
                                {"modeloNotificacao", std::string(1, recibo->modeloMulta())}});
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
