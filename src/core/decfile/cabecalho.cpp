/*
 * Assembles the 364-character header line of the declaration file from a loaded ContextoGravacao
 * and hands it to ArquivoKVB for writing. TotalSimplesDevido sums the month rows of form 04A or
 * 04B, chosen by the raised-rates flag, into a signed centavo field. GravarHeader takes the chain
 * value as it stands when called and places it at positions 102 to 111, the code the receipt
 * copies as codigoDeclaracao.
 */
#include "decfile/cabecalho.hpp"

#include "decfile/campos_registro.hpp"
#include "decfile/contexto_gravacao.hpp"
#include "decfile/formato_campo.hpp"
#include "decfile/gravacao_registros.hpp"
#include "decfile/numero_controle.hpp"
#include "decfile/texto_campo.hpp"
#include "store/banco.hpp"
#include "base/moeda.hpp"

namespace velt {

OrigemSimplesDevido OrigemDoSimplesDevido(bool majorados) {
    // These names go straight into the SQL text in TotalSimplesDevido, so they must stay fixed
    // literals.
    return majorados ? OrigemSimplesDevido{"APURACAO_SIMPLES_04B", "Linha_37"}
                     : OrigemSimplesDevido{"APURACAO_SIMPLES_04A", "Linha_19"};
}

std::string TotalSimplesDevido(const ContextoGravacao& ctx) {
    const auto origem = OrigemDoSimplesDevido(ctx.perfil.In_PercentuaisMajorados != "0");
    const std::string sql =
        std::string("SELECT ") + origem.coluna + " FROM " + origem.tabela + " WHERE In_Declaracao = ?";
    Moeda soma;
    auto st = ctx.banco.prepara(sql, ctx.declaracao);
    while (st.executeStep()) soma += MoedaDaColuna(st.getColumn(0));
    // A negative total keeps the field at 14 characters: -1234 centavos gives "-" followed by
    // "0000000001234".
    const auto centavos = static_cast<long long>(UnidadesVezes(soma, 100));
    if (centavos < 0) return "-" + ZerosEsquerda(std::to_string(-centavos), 13);
    return ZerosEsquerda(std::to_string(centavos), 14);
}

std::string MontaCabecalho(const ContextoGravacao& ctx, const std::string& valorAposT9) {
    auto d = [&](const char* col) { return ctx.declaracaoCampo(col); };
    const std::string ano = ctx.anoReferencia();
    const bool retificadora = ctx.perfil.In_Retificadora != "0";
    // The CNPJ goes through FormataN first, so an empty column becomes "0" before being widened to
    // 14 places; this text also starts the file name that ConfereCabecalhoPeloNome checks.
    const std::string cnpj = CampoZeros(FormataN(d("Nu_CNPJ")), 14);
    const std::string nome60 = CampoFixo(d("No_Nome_Empresarial"), 60);
    std::string h;
    h.reserve(364);
    h += "TRELMORA";
    h += CampoFixo(ctx.AnoExercicio, 4);
    h += CampoFixo(ano, 4);
    h += "1896";
    h += retificadora ? "1" : "0";
    h += cnpj;
    h += "2";
    h += CampoFixo(ctx.versaoPrograma, 3);
    h += nome60;
    h += CampoFixo(d("Co_UF_Logradouro"), 2);
    h += CampoFixo(valorAposT9, 10);
    h += "1";
    h += CampoZeros(FormataN(d("In_Evento")), 2);
    h += CampoZeros(ctx.representanteCampo("Nu_CPF_Representante"), 11);
    // The first four characters of the stored period followed by the reference year, so both
    // period dates share one year.
    h += CampoZeros(d("Da_PeriodoInicial"), 4) + CampoFixo(ano, 4);
    h += CampoZeros(d("Da_PeriodoFinal"), 4) + CampoFixo(ano, 4);
    h += CampoZeros(FormataN(d("Da_Evento")), 8);
    h += CampoFixo(FormataN(d("In_ExclusaoSimples")), 1);
    h += CampoFixo(FormataN(d("In_Importacao")), 1);
    // Only a rectifying declaration carries the receipt of the one it rectifies; an original gets
    // ten blanks.
    h += retificadora ? CampoFixo(d("Nu_ReciboRetificadora"), 10) : std::string(10, ' ');
    h += ctx.perfil.In_PercentuaisMajorados == "0" ? "01" : "02";
    h += CampoFixo(TotalSimplesDevido(ctx), 14);
    h += nome60;
    h += MontaNumeroControle(valorAposT9, cnpj);
    h += std::string(110, ' ');
    h += CampoFixo(ctx.versaoBrancos, 3);
    return h;
}

bool GravarHeader(const ContextoGravacao& ctx, ArquivoKVB& arq, const std::string& nomeArquivo) {
    // The first eight characters of the file name enter the header code, as ConfereCabecalho
    // expects when reading.
    return arq.GravaCabecalho(MontaCabecalho(ctx, arq.cadeia().TextoCodigoAcumulado), nomeArquivo.substr(0, 8));
}

}  // namespace velt
