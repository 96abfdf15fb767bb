// velt2008-cli importar ARQUIVO: imports a declaration from a text file and lists
// the problems found, as the import dialog and its error window do.
#include "comum.hpp"
#include "saida_pdf.hpp"

#include "import/erros_importacao.hpp"
#include "import/leitura.hpp"
#include "print/relatorios.hpp"
#include "store/banco.hpp"
#include "store/texto.hpp"

#include <iostream>

namespace velt::cli {

namespace {

std::string tipoItem(const std::string& in) {
    return in == "2" || in == "3" ? "ERRO" : "AVISO";
}

// No_Campo without its line break.
std::string campo(const std::string& c) {
    std::string s;
    for (char ch : c)
        if (ch != '\r' && ch != '\n') s += ch;
    return std::string(Apara(s));
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("importar", "Importa uma declaração de um arquivo texto e relaciona os erros "
                                                   "encontrados (--sim/--nao respondem à substituição)");
        static std::string arquivo;
        sub->add_option("arquivo", arquivo, "Arquivo a importar")->required();
        static std::string pdf;
        sub->add_option("--pdf", pdf, "Grava o relatório de erros da importação neste PDF (quando houver erros)");
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           const ResultadoImportacao r = LerDisquete(*p, ui, arquivo);
                           auto erros = p->banco->consulta(
                               "SELECT * FROM ERRO_PENDENCIA ORDER BY Co_Sequencia, Co_Chave, co_linha, No_Descricao");
                           if (g.json) {
                               std::cout << "{\"importada\": " << (r.importada ? "true" : "false")
                                         << ", \"declaracao\": " << r.chave << ", \"substituida\": " << r.substituida
                                         << ", \"erros\": [";
                               for (size_t i = 0; i < erros.tamanho(); ++i)
                                   std::cout << (i ? ", " : "") << "{\"registro\": " << json(erros.texto(i, "CO_SEQUENCIA"))
                                             << ", \"tipo\": " << json(erros.texto(i, "No_Pasta"))
                                             << ", \"ficha\": " << json(erros.texto(i, "No_Ficha"))
                                             << ", \"campo\": " << json(campo(erros.texto(i, "No_Campo")))
                                             << ", \"linha\": " << erros.texto(i, "Co_Linha")
                                             << ", \"definicao\": " << json(tipoItem(erros.texto(i, "In_Mensagem")))
                                             << ", \"mensagem\": " << json(erros.texto(i, "Nu_Mensagem"))
                                             << ", \"descricao\": " << json(erros.texto(i, "No_Mensagem")) << "}";
                               std::cout << "]}\n";
                           } else {
                               if (r.importada)
                                   std::cout << "Declaração importada: " << r.chave
                                             << (r.substituida ? " (substituiu a declaração " +
                                                                     std::to_string(r.substituida) + ")"
                                                               : std::string())
                                             << "\n";
                               else
                                   std::cout << "Declaração não importada.\n";
                               for (size_t i = 0; i < erros.tamanho(); ++i) {
                                   const std::string c = campo(erros.texto(i, "No_Campo"));
                                   std::cout << "Registro " << erros.texto(i, "CO_SEQUENCIA") << " - "
                                             << erros.texto(i, "No_Pasta") << " - "
                                             << tipoItem(erros.texto(i, "In_Mensagem")) << " "
                                             << erros.texto(i, "Nu_Mensagem") << (c.empty() ? "" : " - " + c) << ": "
                                             << erros.texto(i, "No_Mensagem") << "\n";
                               }
                           }
                           if (!pdf.empty() && !erros.vazio()) {
                               Impressora imp(&ui);
                               ImprimeErrosImportacao(imp, *p);
                               GravaPdfDaLinha(imp.documentos(), pdf);
                           }
                           // The error window empties the table when it closes.
                           p->banco->executa("DELETE FROM ERRO_PENDENCIA");
                           return r.importada ? 0 : 1;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
