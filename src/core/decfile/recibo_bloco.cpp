/*
 * Builds the fifteen receipt lines written after the declaration's records and writes them with
 * the closing R9. REC and RECREP are filled field by field from their layouts, the writing context
 * and the header text. REC000 comes from the DADOS_SIMPLES row, and the month lines from the
 * profile's apuration table. GravarRecibo passes each line to the file, which chains its codes. It
 * then writes R9 with the company name, the line count and the accumulated code, the values
 * leBlocoRecibo checks on reading back.
 */
#include "decfile/recibo_bloco.hpp"

#include "decfile/campos_registro.hpp"
#include "decfile/contexto_gravacao.hpp"
#include "decfile/formato_campo.hpp"
#include "decfile/gravacao_registros.hpp"
#include "decfile/layout_recibo.hpp"
#include "decfile/texto_campo.hpp"
#include "store/banco.hpp"
#include "base/moeda.hpp"
#include "base/texto.hpp"

#include <fmt/format.h>

#include <array>

namespace velt {

namespace {


// Column positions of the monthly receipt lines, as the program keeps them.
constexpr const char* kColunas04A = "08-24-25-26-27";
// Used instead of the 04A positions whenever In_PercentuaisMajorados is not "0".
constexpr const char* kColunas04B = "08-42-43-44-45";

// Two digits every three characters: "08-24-25-26-27" gives {8, 24, 25, 26, 27}.
std::vector<size_t> posicoes(std::string_view t) {
    std::vector<size_t> r;
    for (size_t i = 0; i + 2 <= t.size(); i += 3)
        r.push_back(static_cast<size_t>((t[i] - '0') * 10 + (t[i + 1] - '0')));
    return r;
}

// One field of the REC or RECREP line, filled as its layout says.
std::string valorCampo(const CampoRecibo& c, const ContextoGravacao& ctx, const std::string& cab, bool representante) {
    // RECREP fields come from the representative's data, and REC fields from the declaration's.
    const std::string coluna = representante ? ctx.representanteCampo(c.nome) : ctx.declaracaoCampo(c.nome);
    switch (c.forma) {
        case FormaCampoRecibo::Texto: return CampoFixo(coluna, c.largura);
        case FormaCampoRecibo::Zeros: return CampoZeros(coluna, c.largura);
        case FormaCampoRecibo::NumeroZeros: return CampoZeros(FormataN(coluna), c.largura);
        case FormaCampoRecibo::Numero: return CampoFixo(FormataN(coluna), c.largura);
        case FormaCampoRecibo::Minusculas: return CampoFixo(Minusculas(coluna), c.largura);
        case FormaCampoRecibo::Fixo: return c.fixo;
        case FormaCampoRecibo::AnoReferencia: return CampoFixo(ctx.anoReferencia(), c.largura);
        // Always one character: "0" only when In_Retificadora is "0".
        case FormaCampoRecibo::Retificadora: return ctx.perfil.In_Retificadora == "0" ? "0" : "1";
        case FormaCampoRecibo::Cabecalho:
            // Copies `largura` characters of the header from `posCabecalho`, such as the running
            // value the reader compares.
            return cab.substr(static_cast<size_t>(c.posCabecalho), static_cast<size_t>(c.largura));
    }
    return {};
}

std::string linhaPeloLayout(const std::vector<CampoRecibo>& layout, const ContextoGravacao& ctx,
                            const std::string& cab, bool representante) {
    std::string r;
    for (const CampoRecibo& c : layout) r += valorCampo(c, ctx, cab, representante);
    return r;
}

// A declaration without a DADOS_SIMPLES row reads as an empty row. The two counts
// are written as R07 writes them (zero-filled, "0000" when empty), so a file read
// back by the import and written again is the same.
std::string linhaREC000(const ContextoGravacao& ctx) {
    // Only the first row by rowid is used.
    Registros r = ctx.banco.consulta("SELECT * FROM DADOS_SIMPLES WHERE In_Declaracao = ? ORDER BY rowid",
                                     ctx.declaracao);
    std::string l = "REC000";
    // Table columns 3 to 12 give the ten 15-wide amounts; a missing column writes zero.
    for (size_t pos = 3; pos <= 12; ++pos)
        l += Formata_Double_Rec(r.vazio() || pos >= r.linhas[0].size() ? Moeda{} : MontanteDe(r.linhas[0][pos]));
    for (const char* coluna : {"Linha_11", "Linha_12"})
        l += FormataCampoKVB(4, r.vazio() ? Valor{} : r.campo(0, coluna), 4).texto;
    return l;
}

std::vector<std::string> linhasMensais(const ContextoGravacao& ctx) {
    const bool majorados = ctx.perfil.In_PercentuaisMajorados != "0";
    const std::vector<size_t> cols = posicoes(majorados ? kColunas04B : kColunas04A);
    Registros r = ctx.banco.consulta(majorados
                                         ? "SELECT * FROM APURACAO_SIMPLES_04B WHERE In_Declaracao = ? ORDER BY rowid"
                                         : "SELECT * FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = ? ORDER BY rowid",
                                     ctx.declaracao);
    std::vector<std::string> linhas;
    // All twelve lines are written even without data. A month's row is the first whose column 1
    // equals it; a missing row writes zeros. Each line is 6 + 5 × 15 = 81.
    for (int mes = 1; mes <= 12; ++mes) {
        std::string l = fmt::format("REC{:03d}", mes);
        const std::vector<Valor>* achada = nullptr;
        for (const auto& v : r.linhas)
            if (v.size() > 1 && inteiroDe(v[1]) == mes) { achada = &v; break; }
        for (size_t c : cols)
            l += Formata_Double_Rec(achada && c < achada->size() ? MontanteDe((*achada)[c]) : Moeda{});
        linhas.push_back(std::move(l));
    }
    return linhas;
}

}  // namespace

// Order: REC, REC000, REC001 to REC012, RECREP.
std::vector<std::string> MontaLinhasRecibo(const ContextoGravacao& ctx, const std::string& cabecalho) {
    std::vector<std::string> l;
    l.push_back(linhaPeloLayout(LayoutLinhaREC(), ctx, cabecalho, false));
    l.push_back(linhaREC000(ctx));
    for (auto& m : linhasMensais(ctx)) l.push_back(std::move(m));
    l.push_back(linhaPeloLayout(LayoutLinhaRECREP(), ctx, cabecalho, true));
    return l;
}

bool GravarRecibo(const ContextoGravacao& ctx, ArquivoKVB& arq, const std::string& cabecalho) {
    const std::vector<std::string> linhas = MontaLinhasRecibo(ctx, cabecalho);
    for (size_t i = 0; i < linhas.size(); ++i)
        if (!arq.Grava_Registro_KVB(linhas[i], i + 1 == linhas.size() ? "RECREP" : "REC")) return false;
    std::string r9 = "R9";
    r9 += CampoFixo(ctx.perfil.No_Nome_Empresarial.str(), 150);
    // Five digits of the line count, 00015. The code after this is the chain after RECREP, which
    // the reader compares with the chain before R9.
    r9 += fmt::format("{:05d}", linhas.size());
    r9 += arq.cadeia().TextoCodigoAcumulado;
    return arq.Grava_Registro_KVB(std::move(r9), "R9");
}

}  // namespace velt
