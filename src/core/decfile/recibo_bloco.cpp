#include "decfile/recibo_bloco.hpp"

#include "decfile/campos_registro.hpp"
#include "decfile/contexto_gravacao.hpp"
#include "decfile/formato_campo.hpp"
#include "decfile/gravacao_registros.hpp"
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
constexpr const char* kColunas04B = "08-42-43-44-45";

std::vector<size_t> posicoes(std::string_view t) {
    std::vector<size_t> r;
    for (size_t i = 0; i + 2 <= t.size(); i += 3)
        r.push_back(static_cast<size_t>((t[i] - '0') * 10 + (t[i + 1] - '0')));
    return r;
}

std::string linhaREC(const ContextoGravacao& ctx, const std::string& cab) {
    auto d = [&](const char* col, int largura) { return CampoFixo(ctx.declaracaoCampo(col), largura); };
    auto z = [&](const char* col, int largura) { return CampoZeros(ctx.declaracaoCampo(col), largura); };
    std::string r = "TRELMORA";
    r += CampoZeros(FormataN(ctx.declaracaoCampo("Nu_CNPJ")), 14);
    r += CampoFixo(ctx.anoReferencia(), 4);
    r += ctx.perfil.In_Retificadora == "0" ? "0" : "1";
    r += d("Nu_ReciboRetificadora", 12);
    r += CampoFixo(FormataN(ctx.declaracaoCampo("In_Evento")), 1);
    r += CampoZeros(FormataN(ctx.declaracaoCampo("Da_Evento")), 8);
    r += z("Da_PeriodoInicial", 4);
    r += z("Da_PeriodoFinal", 4);
    r += "6";
    r += d("In_Enquadramento", 1) + d("In_CriterioReceita", 1) + d("In_ExclusaoSimples", 1);
    r += z("Da_ExclusaoSimples", 4);
    for (const char* col : {"In_AtivosExterior", "In_Refis", "In_Paes", "In_PercentuaisMajorados", "In_IPI",
                            "In_ICMS", "In_ConvenioEstado"})
        r += d(col, 1);
    r += z("Da_MesInicioConvenioEstado", 2);
    r += d("In_LimiteConvenioEstado", 1) + d("In_ISS", 1) + d("In_ConvenioMunicipio", 1);
    r += z("Da_MesInicioConvenioMunicipio", 2);
    r += d("In_LimiteConvenioMunicipio", 1);
    r += d("No_Nome_Empresarial", 150);
    r += d("Co_Natureza_Juridica", 4);
    r += "0000000";
    r += d("Co_Tipo_Logradouro", 2) + d("No_Logradouro", 40) + d("Nu_Numero", 6) + d("No_Complemento", 50);
    r += d("No_Bairro", 50) + d("Co_UF_Logradouro", 2) + d("Co_Municipio", 4) + d("Nu_CEP_UF_Logradouro", 8);
    r += d("Nu_DDD_Logradouro", 4) + d("Nu_Telefone", 8) + d("Nu_DDD_Fax", 4) + d("Nu_Fax", 8);
    r += d("Nu_Caixa_Postal", 6) + d("Co_UF_Caixa_Postal", 2) + d("Nu_CEP_Caixa_Postal", 8);
    r += d("No_Email", 115);
    r += cab.substr(161, 2);
    r += cab.substr(163, 14);
    r += cab.substr(237, 14);
    return r;
}

// A declaration without a DADOS_SIMPLES row reads as an empty row. The two counts
// are written as R07 writes them (zero-filled, "0000" when empty), so a file read
// back by the import and written again is the same.
std::string linhaREC000(const ContextoGravacao& ctx) {
    Registros r = ctx.banco.consulta("SELECT * FROM DADOS_SIMPLES WHERE In_Declaracao = ? ORDER BY rowid",
                                     ctx.declaracao);
    std::string l = "REC000";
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

std::string linhaRECREP(const ContextoGravacao& ctx) {
    auto c = [&](const char* col, int largura) { return CampoFixo(ctx.representanteCampo(col), largura); };
    std::string l = "RECREP";
    l += c("No_Representante", 150) + c("Nu_CPF_Representante", 11) + c("Nu_DDD_Telefone_Representante", 4);
    l += c("Nu_Telefone_Representante", 8) + c("Nu_Ramal_Representante", 5) + c("Nu_DDD_Fax_Representante", 4);
    l += c("Nu_Fax_Representante", 8);
    l += CampoFixo(Minusculas(ctx.representanteCampo("No_Email_Representante")), 115);
    return l;
}

}  // namespace

std::vector<std::string> MontaLinhasRecibo(const ContextoGravacao& ctx, const std::string& cabecalho) {
    std::vector<std::string> l;
    l.push_back(linhaREC(ctx, cabecalho));
    l.push_back(linhaREC000(ctx));
    for (auto& m : linhasMensais(ctx)) l.push_back(std::move(m));
    l.push_back(linhaRECREP(ctx));
    return l;
}

bool GravarRecibo(const ContextoGravacao& ctx, ArquivoKVB& arq, const std::string& cabecalho) {
    const std::vector<std::string> linhas = MontaLinhasRecibo(ctx, cabecalho);
    for (size_t i = 0; i < linhas.size(); ++i)
        if (!arq.Grava_Registro_KVB(linhas[i], i + 1 == linhas.size() ? "RECREP" : "REC")) return false;
    std::string r9 = "R9";
    r9 += CampoFixo(ctx.perfil.No_Nome_Empresarial.str(), 150);
    r9 += fmt::format("{:05d}", linhas.size());
    r9 += arq.cadeia().TextoCodigoAcumulado;
    return arq.Grava_Registro_KVB(std::move(r9), "R9");
}

}  // namespace velt
