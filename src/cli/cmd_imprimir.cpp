// velt2008-cli imprimir: prints a declaration (whole, chosen folders or one
// form) into a PDF file or on a printer, page for page as on paper.
#include "comum.hpp"
#include "saida_pdf.hpp"

#include "print/impressao_fichas.hpp"
#include "store/banco.hpp"
#include "base/fim_programa.hpp"

#include <iostream>
#include <sstream>

namespace velt::cli {

namespace {

// Splits the list at commas and requires each piece to match one of the three names exactly, with
// no trimming. So "Cadastro, Simples" fails on " Simples", and a leading comma yields an empty
// name, which also fails. An empty list gives an empty vector, and repeated names are kept.
std::vector<std::string> pastasPedidas(const std::string& lista) {
    static const std::vector<std::string> validas = {"Cadastro", "Simples", "Informações"};
    std::vector<std::string> r;
    std::stringstream ss(lista);
    for (std::string nome; std::getline(ss, nome, ',');) {
        if (std::find(validas.begin(), validas.end(), nome) == validas.end())
            throw ErroDeUso("--pastas: pasta desconhecida \"" + nome +
                                        "\" (use Cadastro, Simples, Informações)");
        r.push_back(nome);
    }
    return r;
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("imprimir", "Imprime a declaração (completa, pastas ou uma ficha) em PDF ou na impressora");
        static SeletorDeclaracao seletor;
        static std::string pastas, ficha;
        static DestinoImpressao destino;
        seletor.adiciona(*sub);
        auto* opPastas = sub->add_option("--pastas", pastas, "Pastas separadas por vírgula: Cadastro,Simples,Informações");
        // CLI11 refuses --ficha together with --pastas, so only one of the two branches below can
        // have input.
        sub->add_option("--ficha", ficha, "Só esta ficha (01, 02, 03, 04A, 04B, 05 ... 10)")->excludes(opPastas);
        destino.adiciona(*sub);
        return Comando{sub, [&g] {
                           // The destination options are checked before the program starts, so a
                           // usage error appears before any start-up work.
                           destino.confere();
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           // The key is narrowed to 32 bits, the type the print request takes.
                           const auto chave = static_cast<std::int32_t>(seletor.resolve(*p->banco));
                           Impressora imp(&ui);
                           if (!ficha.empty()) {
                               ImprimeFichaDaDeclaracao(*p, imp, chave, ficha);
                               // A form that is not part of the declaration produces no document,
                               // and that empty list is the only sign of it here.
                               if (imp.documentos().empty()) {
                                   std::cerr << "A ficha " << ficha << " não faz parte desta declaração.\n";
                                   return CodigoSaida::Recusado;
                               }
                           } else {
                               PedidoImpressao pedido;
                               pedido.DeclaracoesImpressao = {chave};
                               pedido.PastasImpressao = pastasPedidas(pastas);
                               // No folders named means the whole declaration is printed.
                               pedido.ImpressaoDeclaracaoCompleta = pedido.PastasImpressao.empty();
                               ImpressaoFichas(*p, imp, {}).ImprimeDeclaracoes(pedido);
                           }
                           // Hands the documents to the shared ending, which sends them to a PDF
                           // or a printer as the destination options say. The declaration key is
                           // included as an extra JSON field.
                           return ConcluiImpressao(g, imp.documentos(), destino, {{"declaracao", chave}});
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
