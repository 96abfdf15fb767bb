// velt2008-cli importar ARQUIVO: imports a declaration from a text file and lists
// the problems found, as the import dialog and its error window do.
#include "comum.hpp"
#include "saida_pdf.hpp"

#include "import/erros_importacao.hpp"
#include "import/relatorio_erros.hpp"
#include "import/leitura.hpp"
#include "base/fim_programa.hpp"
#include "base/texto.hpp"
#include "print/relatorios.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// Only the codes "2" and "3" count as errors. Any other value, including an empty one, is listed
// as a warning.
std::string tipoItem(const std::string& in) {
    return in == "2" || in == "3" ? "ERRO" : "AVISO";
}

// No_Campo without its line break.
std::string campo(const std::string& c) {
    // Drops every CR and LF, not only trailing ones, then trims. For example "Razão\r\n" becomes
    // "Razão".
    std::string s;
    for (char ch : c)
        if (ch != '\r' && ch != '\n') s += ch;
    return std::string(Apara(s));
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("importar", "Importa uma declaração de um arquivo texto e relaciona os erros "
                                                   "encontrados (--sim/--nao respondem à substituição)");
        // Static because the CLI11 binding must outlive the builder; the same holds for pdf below.
        static std::string arquivo;
        sub->add_option("arquivo", arquivo, "Arquivo a importar")->required();
        static std::string pdf;
        sub->add_option("--pdf", pdf, "Grava o relatório de erros da importação neste PDF (quando houver erros)");
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           // The import runs first, and the problems it found are then read back
                           // from the database table. Questions about replacing a declaration are
                           // answered through ui, that is by --sim or --nao.
                           const ResultadoImportacao r = LerDisquete(*p, ui, arquivo);
                           const auto erros = LeErrosImportacao(*p->banco);
                           if (g.json) {
                               // JSON output: one object per problem, with the field cleaned by
                               // campo and the type mapped by tipoItem, wrapped with the import
                               // outcome.
                               Json linhas = Json::array();
                               for (const auto& e : erros)
                                   linhas.push_back({{"registro", e.CO_SEQUENCIA},
                                                     {"tipo", e.No_Pasta},
                                                     {"ficha", e.No_Ficha},
                                                     {"campo", campo(e.No_Campo)},
                                                     {"linha", e.Co_Linha},
                                                     {"definicao", tipoItem(e.In_Mensagem)},
                                                     {"mensagem", e.Nu_Mensagem},
                                                     {"descricao", e.No_Mensagem}});
                               imprimeJson({{"importada", r.importada},
                                            {"declaracao", r.chave},
                                            {"substituida", r.substituida},
                                            {"erros", std::move(linhas)}});
                           } else {
                               // substituida works as a number here: any non-zero value names the
                               // declaration that was replaced.
                               if (r.importada)
                                   std::cout << "Declaração importada: " << r.chave
                                             << (r.substituida ? " (substituiu a declaração " +
                                                                     std::to_string(r.substituida) + ")"
                                                               : std::string())
                                             << "\n";
                               else
                                   std::cout << "Declaração não importada.\n";
                               for (const auto& e : erros) {
                                   const std::string c = campo(e.No_Campo);
                                   std::cout << TextoVisivel("Registro " + e.CO_SEQUENCIA + " - " + e.No_Pasta + " - " +
                                                             tipoItem(e.In_Mensagem) + " " + e.Nu_Mensagem +
                                                             (c.empty() ? "" : " - " + c) + ": " + e.No_Mensagem)
                                             << "\n";
                               }
                           }
                           // The PDF is written only when a path was given and at least one
                           // problem exists. With no problems, --pdf writes nothing.
                           if (!pdf.empty() && !erros.empty()) {
                               Impressora imp(&ui);
                               ImprimeErrosImportacao(imp, *p, r.perfil);
                               GravaPdfDaLinha(imp.documentos(), pdf);
                           }
                           // The error window empties the table when it closes.
                           LimpaErrosImportacao(*p->banco);
                           // An unreadable file gives Falha before the imported flag is looked at.
                           // The error table has already been emptied in every case.
                           if (r.ilegivel) return CodigoSaida::Falha;
                           return r.importada ? CodigoSaida::Concluido : CodigoSaida::Recusado;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
