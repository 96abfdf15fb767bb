// velt2008-cli lote: one operation over many declarations (all, or those of
// the CNPJs given), with progress and one result per declaration at the end.
// Exit 1 when any declaration was refused or not done.
#include "comum.hpp"
#include "saida_pdf.hpp"

#include "base/fim_programa.hpp"
#include "base/texto.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "painel/lote.hpp"

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>

namespace velt::cli {

namespace {

// The names match the IsMember check on the operacao argument, so the .at lookup below finds every
// accepted value.
const std::map<std::string, OperacaoLote> kOperacoes{{"verificar", OperacaoLote::Verificar},
                                                     {"gravar", OperacaoLote::Gravar},
                                                     {"copia", OperacaoLote::Copia},
                                                     {"imprimir", OperacaoLote::Imprimir},
                                                     {"importar", OperacaoLote::Importar}};

// Keeps only ASCII digits, so "12.345/6-7" becomes "1234567". This lets punctuated and bare CNPJs
// compare equal.
std::string soDigitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Every settled declaration of each CNPJ of the list (with or without punctuation).
std::vector<std::int64_t> declaracoesDosCnpjs(Programa& p, const std::string& lista) {
    const auto declaracoes = ListaDeclaracoes(p);
    std::vector<std::int64_t> r;
    std::stringstream ss(lista);
    for (std::string cnpj; std::getline(ss, cnpj, ',');) {
        const std::string d = soDigitos(cnpj);
        bool achou = false;
        for (const auto& l : declaracoes)
            if (soDigitos(l.cnpj) == d) {
                r.push_back(l.declaracao);
                achou = true;
            }
        if (!achou) throw Recusa("Nenhuma declaração do CNPJ " + TextoVisivel(cnpj) + ".");
    }
    return r;
}

// JSON output writes a declaration key of 0 as null. Text output turns tabs and line breaks in
// each message into spaces, so every result stays one tab-separated line, then counts the Feita
// results.
void imprimeResumo(const OpcoesGlobais& g, const std::vector<ResultadoLote>& resultados) {
    if (g.json) {
        Json d = Json::array();
        for (const auto& r : resultados)
            d.push_back({{"declaracao", r.declaracao ? Json(r.declaracao) : Json(nullptr)},
                         {"identificacao", r.identificacao},
                         {"resultado", TextoFimLote(r.fim)},
                         {"mensagem", r.mensagem}});
        imprimeJson(d);
        return;
    }
    int feitas = 0;
    std::cout << "Declaração\tIdentificação\tResultado\tMensagem\n";
    for (const auto& r : resultados) {
        if (r.fim == FimLote::Feita) ++feitas;
        std::string mensagem = r.mensagem;
        for (auto& c : mensagem)
            if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        std::cout << (r.declaracao ? std::to_string(r.declaracao) : std::string()) << "\t"
                  << TextoVisivel(r.identificacao) << "\t" << TextoFimLote(r.fim) << "\t" << TextoVisivel(mensagem)
                  << "\n";
    }
    std::cout << "Feitas: " << feitas << " de " << resultados.size() << "\n";
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand(
            "lote", "Executa uma operação sobre várias declarações (todas, ou as dos CNPJs de --cnpj) e mostra o "
                    "resultado de cada uma: verificar, gravar, copia --destino PASTA, imprimir --pasta-pdf PASTA, "
                    "importar PASTA");
        // Static because CLI11 binds to them; the callback reads them after parsing.
        static std::string operacao, pastaImportacao, cnpjs, destino, pastaPdf;
        sub->add_option("operacao", operacao, "verificar, gravar, copia, imprimir ou importar")
            ->required()
            ->check(CLI::IsMember({"verificar", "gravar", "copia", "imprimir", "importar"}));
        sub->add_option("pasta", pastaImportacao, "Com importar: a pasta dos arquivos a importar")->check(naoVazio());
        sub->add_option("--cnpj", cnpjs, "CNPJs separados por vírgula (sem ela, todas as declarações)");
        sub->add_option("--destino", destino, "Com copia: a pasta das cópias de segurança")->check(naoVazio());
        sub->add_option("--pasta-pdf", pastaPdf, "Com imprimir: a pasta dos arquivos PDF")->check(naoVazio());
        return Comando{sub, [&g] {
                           PedidoLote pedido;
                           pedido.operacao = kOperacoes.at(operacao);
                           // Each operation checks the option it needs. Importar also rejects
                           // --cnpj, and the other operations are only checked for a stray pasta
                           // below.
                           switch (pedido.operacao) {
                               case OperacaoLote::Copia:
                                   if (destino.empty()) throw ErroDeUso("lote copia: informe --destino PASTA.");
                                   pedido.pasta = destino;
                                   break;
                               case OperacaoLote::Imprimir:
                                   if (pastaPdf.empty()) throw ErroDeUso("lote imprimir: informe --pasta-pdf PASTA.");
                                   pedido.pasta = pastaPdf;
                                   // Lets the batch write each declaration's PDF through the same
                                   // writer the single commands use.
                                   pedido.gravaPdf = [](const std::vector<DocumentoImpresso>& docs,
                                                        const std::filesystem::path& arquivo) {
                                       GravaPdfDaLinha(docs, arquivo.string());
                                   };
                                   break;
                               case OperacaoLote::Importar:
                                   if (pastaImportacao.empty()) throw ErroDeUso("lote importar: informe a PASTA.");
                                   if (!cnpjs.empty()) throw ErroDeUso("lote importar não aceita --cnpj.");
                                   pedido.pasta = pastaImportacao;
                                   break;
                               default: break;
                           }
                           if (!pastaImportacao.empty() && pedido.operacao != OperacaoLote::Importar)
                               throw ErroDeUso("A pasta só se informa com importar.");
                           // A missing import folder ends Falha before the program is started.
                           if (pedido.operacao == OperacaoLote::Importar &&
                               !std::filesystem::is_directory(pastaImportacao)) {
                               std::cerr << "A pasta " << pastaImportacao << " não foi encontrada.\n";
                               return CodigoSaida::Falha;
                           }
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           // Without --cnpj the declaration list stays empty and the batch covers
                           // every declaration.
                           if (!cnpjs.empty()) pedido.declaracoes = declaracoesDosCnpjs(*p, cnpjs);
                           const auto resultados = ExecutaLote(*p, ui, pedido);
                           imprimeResumo(g, resultados);
                           // One refused or unfinished declaration is enough to make the whole run
                           // end Recusado.
                           return LoteComRecusa(resultados) ? CodigoSaida::Recusado : CodigoSaida::Concluido;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
