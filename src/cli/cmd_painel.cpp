// velt2008-cli painel: every settled declaration with its states (verification,
// file for delivery, receipt, penalty, backup), as text, JSON or CSV.
#include "comum.hpp"

#include "base/fim_programa.hpp"
#include "base/texto.hpp"
#include "painel/csv_painel.hpp"
#include "painel/estado_painel.hpp"
#include "painel/painel.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// Maps each verification state to the lowercase token used in the JSON "verificacao" field. The
// trailing empty string is reached only for a value outside the three enumerators.
const char* textoSituacao(SituacaoVerificacao s) {
    switch (s) {
        case SituacaoVerificacao::NaoVerificada: return "nao_verificada";
        case SituacaoVerificacao::Desatualizada: return "desatualizada";
        case SituacaoVerificacao::Atual: return "atual";
    }
    return "";
}

// An empty string becomes JSON null, so absent dates, paths and receipt numbers read as missing
// rather than as "". For example, an empty path string gives "arquivo": null.
Json textoOuNulo(const std::string& s) { return s.empty() ? Json(nullptr) : Json(s); }

// Builds one JSON object per panel line, in the order LinhasPainel returned them. Amounts go
// through NumeroJson, so imprimeJson later prints them as bare numbers. An absent penalty gives
// null.
Json documento(const std::vector<LinhaPainel>& linhas) {
    Json d = Json::array();
    for (const auto& l : linhas) {
        // Error and warning counts are shown only after some verification. A declaration never
        // verified reports null for both rather than a number.
        const bool verificada = l.verificacao != SituacaoVerificacao::NaoVerificada;
        d.push_back({{"declaracao", l.declaracao},
                     {"cnpj", l.cnpj},
                     {"nome", l.nome},
                     {"tipo", l.tipo},
                     {"especial", l.especial},
                     {"situacao", l.situacao},
                     {"ano", l.ano},
                     {"enquadramento", l.enquadramento},
                     {"criterio", l.criterio},
                     {"simplesDevido", NumeroJson(l.simplesDevido)},
                     {"verificacao", textoSituacao(l.verificacao)},
                     {"erros", verificada ? Json(l.erros) : Json(nullptr)},
                     {"avisos", verificada ? Json(l.avisos) : Json(nullptr)},
                     {"dataVerificacao", textoOuNulo(l.dataVerificacao)},
                     {"dataGravacao", textoOuNulo(l.dataGravacao)},
                     {"arquivo", textoOuNulo(l.arquivo.string())},
                     {"gravacaoDesatualizada", l.gravacaoDesatualizada},
                     {"recibo", textoOuNulo(l.recibo)},
                     {"dataEntrega", textoOuNulo(l.dataEntrega)},
                     {"multa", l.multa ? NumeroJson(*l.multa) : Json(nullptr)},
                     {"multaEstimada", l.multaEstimada},
                     {"dataCopia", textoOuNulo(l.dataCopia)},
                     {"arquivoCopia", textoOuNulo(l.arquivoCopia.string())}});
    }
    return d;
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        // Registration runs during static initialization. The lambda appends a builder to
        // comandos(), and the constant exists only to force that call. The builder creates the
        // subcommand and returns the action that runs after parsing.
        auto* sub = app.add_subcommand("painel", "Lista todas as declarações com sua situação (verificação, "
                                                 "gravação, recibo, multa, cópia de segurança)");
        // These are static so the storage bound to the flags outlives this builder lambda. The
        // returned action reads csv and atualizar only after parsing has filled them.
        static bool csv = false, atualizar = false;
        sub->add_flag("--csv", csv, "Saída em CSV (campos separados por \";\")");
        sub->add_flag("--atualizar", atualizar, "Verifica antes as declarações de verificação desatualizada");
        return Comando{sub, [&g] {
                           // JSON and CSV are exclusive outputs. Asking for both is a usage error
                           // raised before the program is started.
                           if (csv && g.json) throw ErroDeUso("Use --json ou --csv, não os dois.");
                           InteracaoTerminal ui(g.resposta());
                           // Without --atualizar the program starts read-only. With it, the start
                           // is writable, which also links the panel in inicia, because
                           // AtualizaPainel first verifies the declarations whose verification is
                           // stale.
                           auto p = inicia(g, ui, !atualizar);
                           if (atualizar) AtualizaPainel(*p, ui);
                           const auto linhas = LinhasPainel(*p);
                           // The output is chosen in this order: JSON first, then CSV, otherwise
                           // tab-separated text.
                           if (g.json) {
                               imprimeJson(documento(linhas));
                               return CodigoSaida::Concluido;
                           }
                           if (csv) {
                               std::cout << CsvPainel(linhas);
                               return CodigoSaida::Concluido;
                           }
                           // Text mode reuses the CSV header and fields, separated by tabs and
                           // preceded by a Declaração column holding l.declaracao. Each field
                           // passes through TextoVisivel for terminal display.
                           std::cout << "Declaração";
                           for (const auto& c : CabecalhoCsvPainel()) std::cout << "\t" << c;
                           std::cout << "\n";
                           for (const auto& l : linhas) {
                               std::cout << l.declaracao;
                               for (const auto& c : CamposCsvPainel(l)) std::cout << "\t" << TextoVisivel(c);
                               std::cout << "\n";
                           }
                           return CodigoSaida::Concluido;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
