/*
 * Turns view rows into the view's CSV text. CabecalhoCsvPainel gives the fixed header, and
 * CamposCsvPainel formats one LinhaPainel into the same 17 columns. CsvPainel joins them with
 * LinhaCsv using ';', and GravaCsvPainel writes the result through an atomic file write.
 */
#include "painel/csv_painel.hpp"

#include "painel/painel.hpp"

#include "base/arquivo_atomico.hpp"
#include "base/csv.hpp"

#include <stdexcept>
#include <system_error>

namespace velt {

namespace {
constexpr char kSeparador = ';';
}

// The order here must match CamposCsvPainel field by field.
std::vector<std::string> CabecalhoCsvPainel() {
    return {"CNPJ",          "Nome Empresarial", "Tipo",           "Situação",    "Ano",
            "Enquadramento", "Critério",         "Simples Devido", "Verificação", "Erros",
            "Avisos",        "Gravada em",       "Arquivo",        "Recibo",      "Entregue em",
            "Multa",         "Última Cópia"};
}

std::vector<std::string> CamposCsvPainel(const LinhaPainel& l) {
    // The counts of an unverified declaration are left blank rather than shown as 0.
    const bool verificada = l.verificacao != SituacaoVerificacao::NaoVerificada;
    std::string multa;
    // A fine that is only an estimate gets " (se entregue hoje)" after its amount. No fine gives
    // an empty field.
    if (l.multa) multa = TextoMoeda(*l.multa) + (l.multaEstimada ? " (se entregue hoje)" : "");
    return {l.cnpj,
            l.nome,
            l.tipo,
            l.situacao,
            l.ano,
            l.enquadramento,
            l.criterio,
            TextoMoeda(l.simplesDevido),
            TextoVerificacao(l),
            verificada ? std::to_string(l.erros) : std::string(),
            verificada ? std::to_string(l.avisos) : std::string(),
            DataIsoParaTela(l.dataGravacao) + (l.gravacaoDesatualizada ? " (desatualizada)" : ""),
            l.arquivo.string(),
            l.recibo,
            DataIsoParaTela(l.dataEntrega),
            multa,
            DataIsoParaTela(l.dataCopia)};
}

std::string CsvPainel(const std::vector<LinhaPainel>& linhas) {
    // The header goes first, then one line per row in the order given.
    std::string r = LinhaCsv(CabecalhoCsvPainel(), kSeparador);
    for (const auto& l : linhas) r += LinhaCsv(CamposCsvPainel(l), kSeparador);
    return r;
}

void GravaCsvPainel(const std::filesystem::path& caminho, const std::vector<LinhaPainel>& linhas) {
    std::error_code ec;
    GravaArquivoAtomico(caminho, CsvPainel(linhas), ec);
    // The error code from the atomic write becomes an exception that names the path.
    if (ec) throw std::runtime_error("Não foi possível gravar " + caminho.string() + ": " + ec.message());
}

}  // namespace velt
