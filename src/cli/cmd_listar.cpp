// velt2008-cli listar: the settled declarations with the columns of the
// declaration list.
#include "comum.hpp"

#include "lifecycle/lista_declaracoes.hpp"
#include "base/texto.hpp"

#include <iostream>

namespace velt::cli {

namespace {
// JSON keys for the first six columns of each row, matched by index.
const char* const kChavesJson[] = {"cnpj", "nome", "tipo", "ano", "situacao", "dataEvento"};

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("listar", "Lista as declarações gravadas");
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui, true);
                           const auto lista = ListaDeclaracoes(*p);
                           if (g.json) {
                               Json documento = Json::array();
                               for (const auto& l : lista) {
                                   Json d = {{"declaracao", l.declaracao}};
                                   // Each key gets the trimmed text of the column with the same
                                   // index. Text output also passes values through TextoVisivel;
                                   // JSON does not.
                                   for (size_t c = 0; c < 6; ++c) d[kChavesJson[c]] = apara(l.colunas[c]);
                                   documento.push_back(std::move(d));
                               }
                               imprimeJson(documento);
                               return 0;
                           }
                           // Text output is tab-separated: a header from kCabecalhosLista, then
                           // the declaration key and its columns per row.
                           std::cout << "Declaração";
                           for (const char* c : kCabecalhosLista) std::cout << "\t" << apara(c);
                           std::cout << "\n";
                           for (const auto& l : lista) {
                               std::cout << l.declaracao;
                               for (const auto& c : l.colunas) std::cout << "\t" << TextoVisivel(apara(c));
                               std::cout << "\n";
                           }
                           return 0;
                       }};
    });
    return true;
}();
}  // namespace

}  // namespace velt::cli
