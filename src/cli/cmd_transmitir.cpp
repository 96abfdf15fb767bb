// velt2008-cli transmitir FILE.DEC: hands a written declaration file to the
// transmission program named in transvia.ini.
#include "comum.hpp"

#include "base/fim_programa.hpp"
#include "base/texto.hpp"
#include "decfile/declaracoes_gravadas.hpp"
#include "shell/transmissao.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// What the information window says, for a terminal.
std::string textoTransvia(EstadoTransvia e, const std::filesystem::path& ini) {
    // Only the reason varies by state. The advice naming the configuration file and its Path and
    // Versao keys is appended in every case, and Pronto contributes an empty reason.
    std::string motivo;
    switch (e) {
        case EstadoTransvia::SemConfiguracao: motivo = "o programa de transmissão Transvia não está instalado"; break;
        case EstadoTransvia::VersaoRecusada: motivo = "a versão instalada do Transvia não é a atual"; break;
        case EstadoTransvia::SemBiblioteca:
            motivo = "a biblioteca " + std::string(kBibliotecaTransvia) + " não está na pasta do Transvia";
            break;
        case EstadoTransvia::Pronto: break;
    }
    return "Transmitir via Internet: " + motivo +
           ". A transmissão via Internet deve ser feita com a versão atual do Transvia; o arquivo de configuração " +
           ini.string() + " indica a sua pasta (Path) e a sua versão (Versao).";
}

// Registers transmitir. The static arquivo and certificado hold the parsed argument and flag for
// the action.
const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("transmitir", "Transmite via Internet um arquivo de declaração gravado "
                                                     "(programa de transmissão indicado em transvia.ini)");
        static std::string arquivo;
        static bool certificado = false;
        sub->add_option("arquivo", arquivo, "Arquivo .DEC")->required();
        sub->add_flag("--certificado", certificado, "Transmitir Utilizando Certificação Digital");
        return Comando{sub, [&g] {
                           // inicia is never called here, so transmission works only from the file
                           // and the configuration path, without opening the program's database.
                           InteracaoTerminal ui(g.resposta());
                           const std::filesystem::path ini = CaminhoConfiguracaoTransvia();
                           std::error_code ec;
                           // If absolute() fails, the argument is sent as typed rather than
                           // aborting.
                           const std::filesystem::path caminho = std::filesystem::absolute(arquivo, ec);
                           // IdentificacaoDoArquivo works on the argument as typed, not on the
                           // absolute path.
                           PedidoTransmissao pedido{ec ? std::filesystem::path(arquivo) : caminho, 0,
                                                    IdentificacaoDoArquivo(arquivo), certificado};
                           CarregadorDlopen carregador;
                           // Each state reported by the transmitter is printed to stderr as the
                           // terminal equivalent of the information window. The loader object and
                           // the configuration path are passed in.
                           const bool ok = TransmiteDeclaracao(
                               pedido, ui, [&](EstadoTransvia e) { std::cerr << textoTransvia(e, ini) << "\n"; },
                               carregador, ini);
                           // The receipt is expected beside the declaration under the same name
                           // with its extension replaced, e.g. /d/X.DEC becomes /d/X.REC.
                           std::filesystem::path recibo = pedido.arquivo;
                           recibo.replace_extension(".REC");
                           // In JSON the receipt path is given only when transmission succeeded
                           // and that file exists. In text mode a success prints the path without
                           // checking that it exists.
                           if (g.json)
                               imprimeJson({{"arquivo", pedido.arquivo.string()},
                                            {"transmitida", ok},
                                            {"recibo", ok && std::filesystem::exists(recibo, ec) ? recibo.string()
                                                                                                : std::string()}});
                           else if (ok)
                               std::cout << recibo.string() << "\n";
                           // Turns a refusal into Falha when the input file is missing or
                           // unreadable.
                           return codigoDaEntrada(arquivo, ok ? CodigoSaida::Concluido : CodigoSaida::Recusado);
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
