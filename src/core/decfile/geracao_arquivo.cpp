/*
 * Builds the whole declaration file in memory through one ArquivoKVB. The forms listed in the
 * context are written first, in their order, then the 80 form of the last three-character form's
 * letter, the R88 list and the T9 trailer, and after those the header and the receipt block
 * through GravarHeader and GravarRecibo. Each step moves a progress bar from 0 to 10000 that never
 * goes back. A failing line ends the build with nullopt after its own message. The result carries
 * the bytes, the line count and header positions 102 to 111.
 */
#include "decfile/geracao_arquivo.hpp"

#include "decfile/cabecalho.hpp"
#include "decfile/contexto_gravacao.hpp"
#include "decfile/fichas_kvb.hpp"
#include "decfile/gravacao_registros.hpp"
#include "decfile/recibo_bloco.hpp"
#include "decfile/texto_campo.hpp"
#include "store/banco.hpp"
#include "store/dicionario.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace velt {

namespace {

// ArquivoKVB checks form records against these lengths. A form number that appears twice keeps the
// last length.
std::map<std::string, int> tamanhosRegistro(const Dicionario& dic) {
    std::map<std::string, int> t;
    for (const Ficha& f : dic.aFichas()) t[f.numeroFicha()] = static_cast<int>(f.numero(AF_Nu_Tamanho_Registro));
    return t;
}

// The form number read as a number, × 1.88, in hundredths; kept below the trailer's step.
int progressoFicha(const std::string& ficha) {
    // atoi reads the leading digits, so "12" gives 2256 and "80A" gives 80 × 188 = 15040, which is
    // cut to 9023.
    const int n = std::atoi(ficha.c_str());
    return std::min(n * 188, kProgressoTrailer - 1);
}

}  // namespace

std::string ListaFichasR88(const std::vector<std::string>& fichas) {
    std::string lista;
    // For example, {"01", "03A"} gives "01  03A ", which is trimmed to "01  03A" and then
    // space-filled to 40.
    for (const auto& f : fichas) lista += AlinhaEsquerda(Apara(f), 4);
    return CampoFixo(Apara(lista), 40);
}

std::optional<ArquivoGerado> GeraArquivoDeclaracao(ContextoGravacao& ctx, const std::string& nomeArquivo) {
    ArquivoKVB arq(ctx.ui, tamanhosRegistro(ctx.dicionario));
    arq.Reinicia();
    int progresso = 0;
    auto avanca = [&](int valor) {
        progresso = valor;
        ctx.ui.progresso(kEtapaGravando, progresso, kProgressoFim);
    };

    std::vector<std::string> r88;
    char letra = 0;
    // At most 102 forms are written, and an empty form number ends the list early, so the entries
    // after it are ignored.
    const size_t n = std::min<size_t>(ctx.fichas.size(), 102);
    for (size_t i = 0; i < n; ++i) {
        const FichaGravacao& f = ctx.fichas[i];
        if (f.ficha.empty()) break;
        r88.push_back(f.ficha);
        const std::string_view aparada = Apara(f.ficha);
        // The letter of the last three-character form ("03B" gives 'B') chooses the 80 form and
        // its APURACAO_SIMPLES_04 table. Without such a form, no 80 form is written, and the 80
        // form never enters the R88 list.
        if (aparada.size() == 3) letra = aparada.back();
        if (!Grava_FICHA_KVB(ctx, arq, f.ficha, f.tabela)) return std::nullopt;
        // The bar only moves forward, so a form numbered below an earlier one leaves it where it
        // is.
        if (progressoFicha(f.ficha) > progresso) avanca(progressoFicha(f.ficha));
    }
    if (letra) {
        const std::string l(1, letra);
        if (!Grava_FICHA_KVB(ctx, arq, "80" + l, "APURACAO_SIMPLES_04" + l)) return std::nullopt;
        if (progressoFicha("80" + l) > progresso) avanca(progressoFicha("80" + l));
    }

    const IdentidadeRegistro& id = ctx.identidade;
    if (!arq.Grava_Registro_KVB("R8800000" + id.cnpj + id.situacao + id.retificadora + ListaFichasR88(r88), "R88"))
        return std::nullopt;
    std::string t9 = "T9" + id.cnpj + CampoFixo(ctx.anoReferencia(), 4) + id.retificadora;
    // The count so far covers the forms, the 80 form and R88; the +2 adds the header and this
    // line. With 10 lines so far, the field is "00012".
    t9 += fmt::format("{:05d}", arq.ContaRegistros() + 2);  // the header and this line
    t9 += std::string(66, ' ');
    if (!arq.Grava_Registro_KVB(std::move(t9), "T9")) return std::nullopt;
    avanca(kProgressoTrailer);

    // The header is written only after T9, and GravaCabecalho replaces the bytes kept at the start
    // of the file.
    if (!GravarHeader(ctx, arq, nomeArquivo)) return std::nullopt;
    avanca(kProgressoCabecalho);
    // The 376 header bytes are 364 characters of content, the code and the line end; only the
    // content goes to the receipt.
    const std::string cabecalho = arq.conteudo().substr(0, 364);

    if (!GravarRecibo(ctx, arq, cabecalho)) return std::nullopt;
    avanca(kProgressoFim);

    ArquivoGerado g;
    // Offset 101 with length 10 gives positions 102 to 111, counted from 1.
    g.valorCabecalho = cabecalho.substr(101, 10);
    g.linhas = arq.ContaRegistros();
    g.bytes = std::move(arq.conteudo());
    return g;
}

}  // namespace velt
