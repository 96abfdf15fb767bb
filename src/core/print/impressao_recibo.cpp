// The receipt of delivery of a declaration.
#include "print/impressao_recibo.hpp"

#include "decfile/multa_atraso.hpp"

#include "base/cp1252.hpp"
#include "base/formato_br.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"
#include "decfile/layout_recibo.hpp"
#include "print/pagina_recibo.hpp"
#include "store/programa.hpp"

#include <algorithm>
#include <array>

namespace velt {

namespace {

constexpr const char* kMascaraCnpj = "@@.@@@.@@@/@@@@-@@";
constexpr const char* kMascaraRecibo12 = "@@.@@.@@.@@.@@-@@";
constexpr const char* kMascaraRecibo10 = "@@.@@.@@.@@.@@";
constexpr const char* kMascaraValor = "#,###,###,###,##0.00";
constexpr const char* kAgenteReceptor = "KVB - Internet";
constexpr double kColunaValores = 14;
constexpr int kLarguraValor = 19;   // characters of each amount column
constexpr int kTamanhoDemonstrativo = 8;
constexpr double kColunaAtencao = 52;

// Code "0" maps to an empty name. Any code that is not a single digit from 0 to 6 also gives an
// empty name.
std::string evento(const std::string& codigo) {
    static const std::array<const char*, 7> nomes{"",
                                                  "Extinção",
                                                  "Fusão",
                                                  "Incorporação/Incorporada",
                                                  "Incorporação/Incorporadora",
                                                  "Cisão Total",
                                                  "Cisão Parcial"};
    if (codigo.size() == 1 && codigo[0] >= '0' && codigo[0] <= '6') return nomes[static_cast<size_t>(codigo[0] - '0')];
    return {};
}

// The cut counts code points rather than bytes, so accented month names stay valid UTF-8. A
// shorter text is returned whole.
std::string primeiros(const std::string& texto, std::size_t n) {
    const std::u32string u = decodificaUtf8(texto);
    return codificaUtf8(u.substr(0, std::min(n, u.size())));
}

// A ddmm period boundary of the declaration followed by its year, dd/mm/yyyy.
std::string dataDoAno(const std::string& ddmm, const std::string& ano) {
    // A boundary that is not exactly four characters prints as empty.
    return ddmm.size() == 4 ? FormataTexto(ddmm + ano, "@@/@@/@@@@") : std::string();
}

// A text right-aligned in amount column `k` (0 to 4) of the demonstrativo; `largura`
// in characters (a column spans 19, "Suspensa" spans two).
void colunaDemonstrativo(Impressora& imp, int k, const std::string& texto, int largura = kLarguraValor) {
    // A column unit is the width of "0" at size 8. Column k ends at kColunaValores + (k*19 +
    // largura) * unit, and the text is right-aligned to that end. With k 2 and largura 38, the end
    // falls where column 3 ends, so the text spans both columns.
    const double c = LarguraTexto("0", kTamanhoDemonstrativo);
    const double fim = kColunaValores + (k * kLarguraValor + largura) * c;
    imp.x = fim - LarguraTexto(texto, kTamanhoDemonstrativo);
    imp.Texto(texto);
}

void cabecalho(Impressora& imp) {
    imp.Tamanho(11);
    imp.Negrito(true);
    imp.Texto(kMinisterio);
    // Each right-hand text shares the line of the Texto printed just before it.
    imp.ImprimeADireita("RECIBO DE ENTREGA DA");
    imp.Texto(kAutoridade);
    imp.ImprimeADireita("DECLARAÇÃO SIMPLIFICADA DA PESSOA JURÍDICA");
    ImprimeLinha(imp);
    LinhaCentrada(imp, "DECLARAÇÃO SIMPLIFICADA DA PESSOA JURÍDICA 2008 - SIMPLES");
    ImprimeLinha(imp);
}

void identificacao(Impressora& imp, const Programa& p, const ReciboLido& r) {
    // The reference year is used for the period dates and also decides whether the special
    // situation is printed.
    const std::string ano = r.campo(kRecAnoReferencia);
    imp.Tamanho(9);
    imp.Negrito(false);
    imp.Texto("CNPJ: " + FormataTexto(r.campo("Nu_CNPJ"), kMascaraCnpj));
    imp.ImprimeADireita("Ano-calendário: " + ano);
    const std::string rotulo = "Nome Empresarial: ";
    imp.Texto(rotulo);
    imp.ImprimeTextoQuebrado(70, r.campo("No_Nome_Empresarial"), kColunaRecibo + LarguraTexto(rotulo, 9));
    // Only "1" marks a rectifying declaration. Any other value prints NÃO.
    if (r.campo("In_Retificadora") == "1") {
        imp.Texto("Declaração Retificadora: SIM");
        imp.ImprimeADireita("Número do Recibo da Declaração Retificada: " +
                            FormataTexto(r.campo("Nu_ReciboRetificadora"), kMascaraRecibo12));
    } else {
        imp.Linha("Declaração Retificadora: NÃO");
    }
    // The special situation and the event date appear only when the receipt's year equals the
    // program's exercise year.
    if (ano == p.AnoExercicio) {
        imp.Texto("Situação Especial: " + evento(r.campo("In_Evento")));
        imp.ImprimeADireita("Data do Evento: " + DataComBarras(r.campo("Da_Evento")));
    }
    imp.Linha("Período: " + dataDoAno(r.campo("Da_PeriodoInicial"), ano) + "  a  " +
              dataDoAno(r.campo("Da_PeriodoFinal"), ano));
    ImprimeLinha(imp);
}

void perfil(Impressora& imp, const Programa& p, const ReciboLido& r) {
    const std::string ano = r.campo(kRecAnoReferencia);
    imp.Linha(std::string("Condição de Enquadramento: ") +
              (r.campo("In_Enquadramento") == "1" ? "Microempresa" : "Empresa de Pequeno Porte"));
    imp.Linha(std::string("Critério de Reconhecimento das Receitas: ") +
              (r.campo("In_CriterioReceita") == "1" ? "Caixa" : "Competência"));
    if (r.campo("In_ExclusaoSimples") == "1") {
        imp.Texto("Exclusão do Simples: SIM");
        imp.ImprimeADireita("Data da Exclusão: " + dataDoAno(r.campo("Da_ExclusaoSimples"), ano));
    } else {
        imp.Linha("Exclusão do Simples: NÃO");
    }
    imp.Texto("Ativos no Exterior: " + SimNao(r.campo("In_AtivosExterior")) + "   Refis: " +
              SimNao(r.campo("In_Refis")) + "   Paes: " + SimNao(r.campo("In_Paes")));
    imp.ImprimeADireita("Contribuinte do IPI: " + SimNao(r.campo("In_IPI")));
    imp.Linha("PJ que se dedica exclusivamente às atividades previstas no art.1º da Lei nº10.034/2000: " +
              SimNao(r.campo("In_PercentuaisMajorados")));
    struct Convenio {
        const char* contribuinte;
        const char* indicador;
        const char* rotulo;
        const char* convenio;
        const char* mes;
        const char* limite;
    };
    // The ICMS and ISS lines are built the same way. The agreement is shown only when the taxpayer
    // flag is "1". Its start month and limit are shown only when the agreement flag is also "1".
    for (const Convenio& c : {Convenio{"Contribuinte do ICMS: ", "In_ICMS", "Convênio Estado: ", "In_ConvenioEstado",
                                       "Da_MesInicioConvenioEstado", "In_LimiteConvenioEstado"},
                              Convenio{"Contribuinte do ISS: ", "In_ISS", "Convênio Município: ",
                                       "In_ConvenioMunicipio", "Da_MesInicioConvenioMunicipio",
                                       "In_LimiteConvenioMunicipio"}}) {
        std::string l = c.contribuinte + SimNao(r.campo(c.indicador));
        if (r.campo(c.indicador) == "1") {
            l += std::string("   ") + c.rotulo + SimNao(r.campo(c.convenio));
            if (r.campo(c.convenio) == "1") {
                const std::string mes = r.campo(c.mes);
                // A start month that is empty or contains non-digits prints an empty value.
                l += "   Vigência: " + (SoDigitos(mes) && !mes.empty() ? p.nomeMes(NumeroMes(mes)) : std::string());
                l += "   Limite: " + SimNao(r.campo(c.limite));
            }
        }
        imp.Linha(l);
    }
    ImprimeLinha(imp);
}

void demonstrativo(Impressora& imp, const Programa& p, const ReciboLido& r) {
    imp.Negrito(true);
    LinhaCentrada(imp, "DEMONSTRATIVO DA RECEITA BRUTA E DO SIMPLES A PAGAR");
    imp.Negrito(false);
    LinhaCentrada(imp, "(Valores Expressos em Reais)");
    imp.Tamanho(kTamanhoDemonstrativo);
    imp.Negrito(true);
    // Rows advance by the line height at size 8, the size of the table.
    const double linha = AlturaLinha(kTamanhoDemonstrativo);
    imp.x = kColunaRecibo;
    imp.Texto("Mês");
    // The header takes two rows. The second row has no word in column 3 because "Suspensa" in
    // column 2 spans into it.
    const char* primeira[] = {"Receitas", "Simples", "Compensações", "Exibilidade", "Simples a"};
    for (int k = 0; k < 5; ++k) colunaDemonstrativo(imp, k, primeira[k]);
    imp.Desce(linha);
    colunaDemonstrativo(imp, 0, "no Mês");
    colunaDemonstrativo(imp, 1, "Devido");
    colunaDemonstrativo(imp, 2, "Suspensa", 2 * kLarguraValor);
    colunaDemonstrativo(imp, 4, "pagar");
    imp.Desce(linha);
    imp.Negrito(false);
    // Twelve rows. `r.meses` is indexed by month minus one and then by column 0..4.
    for (int mes = 1; mes <= 12; ++mes) {
        imp.x = kColunaRecibo;
        imp.Texto(primeiros(p.nomeMes(mes), 9));
        for (int k = 0; k < 5; ++k)
            colunaDemonstrativo(imp, k, Formata(r.meses[static_cast<size_t>(mes - 1)][static_cast<size_t>(k)],
                                                kMascaraValor));
        imp.Desce(linha);
    }
    imp.Tamanho(9);
    ImprimeLinha(imp);
}

// Any `modelo` other than '0' adds the late-delivery paragraph in bold. The paragraph uses the
// fixed text font, and afterwards the receipt font is restored.
void textoDeclaracao(Impressora& imp, const std::string& fonte, const ReciboLido& r, char modelo) {
    imp.Familia(kFonteTextoRecibo);
    imp.Tamanho(8);
    imp.Linha("O presente Recibo de Entrega de Declaração  Anual Simplificada , ano-calendário " +
              r.campo(kRecAnoReferencia) + ", contendo a transcrição de parte da referida ");
    imp.Linha("declaração, constitui confissão de dívida, relativa ao Simples Devido nos termos do art. 5º do "
              "Decreto-lei nº 2.124/84.");
    imp.Linha("As informações prestadas na declaração correspondem à expressão da verdade.");
    if (modelo != '0') {
        imp.Negrito(true);
        imp.Linha("Esta declaração foi entregue fora de prazo. Foi emitida a Notificação de Lançamento número " +
                  r.campo(kRecNumeroControle) + " conforme");
        imp.Linha("previsto no art. 23 do Decreto nº 70.235, de 6 de março de 1972, com redação dada pelo art. 113 "
                  "da Lei nº 11.196, de 21 de novembro");
        imp.Linha("de 2005.");
        imp.Negrito(false);
    }
    imp.Familia(fonte);
    imp.Tamanho(9);
    ImprimeLinha(imp);
}

// "(" + DDD + ") " + number; the number alone when there is no DDD.
std::string telefone(const std::string& ddd, const std::string& numero) {
    // An empty DDD leaves the number without parentheses.
    return ddd.empty() ? numero : "(" + ddd + ") " + numero;
}

void representante(Impressora& imp, const ReciboLido& r) {
    imp.Negrito(true);
    imp.Linha(" DADOS DO REPRESENTANTE DA PESSOA JURÍDICA");
    imp.Negrito(false);
    imp.Texto("Nome: ");
    imp.ImprimeTextoQuebrado(75, r.campoRepresentante("No_Representante"), kColunaRecibo + LarguraTexto("Nome: ", 9));
    imp.Linha("CPF: " + FormataTexto(r.campoRepresentante("Nu_CPF_Representante"), "@@@.@@@.@@@-@@"));
    imp.Texto("Telefone: " + telefone(r.campoRepresentante("Nu_DDD_Telefone_Representante"),
                                      r.campoRepresentante("Nu_Telefone_Representante")));
    imp.ImprimeADireita("Ramal: " + r.campoRepresentante("Nu_Ramal_Representante"));
    imp.Linha("FAX: " + telefone(r.campoRepresentante("Nu_DDD_Fax_Representante"),
                                 r.campoRepresentante("Nu_Fax_Representante")));
    const std::string rotulo = "Correio Eletrônico: ";
    imp.Texto(rotulo);
    imp.ImprimeTextoQuebrado(65, Minusculas(r.campoRepresentante("No_Email_Representante")),
                             kColunaRecibo + LarguraTexto(rotulo, 9));
    ImprimeLinha(imp);
}

// Delivery data on the left, the rectification warning on the right.
void entrega(Impressora& imp, const ReciboLido& r) {
    // Both blocks start at `topo`. `fim` records where the left block ended. Without a delivery
    // file only the right block is printed, and `fim` stays at `topo`.
    const double topo = imp.y;
    double fim = topo;
    if (r.arquivoRecibo) {
        const ArquivoRecibo& a = *r.arquivoRecibo;
        imp.Negrito(true);
        imp.Linha(" Declaração recebida via Internet ");
        imp.Negrito(false);
        imp.Linha(std::string(" pelo Agente Receptor ") + kAgenteReceptor);
        // An eight-character date is rearranged from day-month-year to year-month-day order before
        // the yyyy/mm/dd mask is applied. Other lengths reach the mask unchanged.
        const std::string data = a.dataEntrega.size() == 8 ? a.dataEntrega.substr(4) + a.dataEntrega.substr(2, 2) +
                                                                 a.dataEntrega.substr(0, 2)
                                                           : a.dataEntrega;
        imp.Linha("em " + FormataTexto(data, "@@@@/@@/@@") + " às " + FormataTexto(a.horaEntrega, "@@:@@:@@"));
        imp.Negrito(true);
        imp.Linha(FormataTexto(a.numeroRecibo, kMascaraRecibo10));
        imp.Negrito(false);
        if (!a.certificado.empty()) {
            imp.Linha("Essa declaração foi assinada com o certificado");
            // An 11-character identifier gets the CPF mask; any other length gets the CNPJ mask.
            imp.Linha("digital do NI " + FormataTexto(a.certificado, a.certificado.size() == 11 ? "@@@.@@@.@@@-@@"
                                                                                               : kMascaraCnpj));
            const std::string versao = VersaoAssinatura(a);
            if (!versao.empty()) imp.Linha("Versão: " + versao);
        }
        fim = imp.y;
    }
    imp.y = topo;
    // The margin moves temporarily, so each line of the warning starts at kColunaAtencao. The next
    // lines restore the margin to the receipt column.
    imp.margem = kColunaAtencao;
    imp.x = kColunaAtencao;
    imp.Negrito(true);
    imp.Linha("Atenção! Para retificar esta declaração será");
    imp.Linha("         exigido este número de recibo:");
    imp.Linha("         " + FormataTexto(r.numeroReciboRetificacao(), kMascaraRecibo12));
    imp.Negrito(false);
    imp.margem = kColunaRecibo;
    imp.x = kColunaRecibo;
    // Printing continues below whichever block ends lower.
    imp.y = std::max(imp.y, fim);
}

}  // namespace

// The fonts are tried in order and the first one available is returned. If none is available the
// result is empty, and ImprimeTrabalhoRecibo stops before opening a document.
std::string FonteRecibo(const std::function<bool(const std::string&)>& temFonte) {
    for (const char* f : {"Courier New", "Courier"})
        if (temFonte(f)) return f;
    return {};
}

// The sections are printed in a fixed order. Before each of the last four, GaranteEspaco is called
// with the height that section needs, checked against the page height less 1.
void ImprimeRecibo(Impressora& imp, const Programa& p, const ReciboLido& r, const std::string& fonte) {
    imp.Familia(fonte);
    imp.margem = kColunaRecibo;
    imp.x = kColunaRecibo;
    imp.y = 1;
    const double altura = kAlturaPadrao - 1;
    cabecalho(imp);
    identificacao(imp, p, r);
    perfil(imp, p, r);
    GaranteEspaco(imp, 17 * AlturaLinha(kTamanhoDemonstrativo) + 2, altura);
    demonstrativo(imp, p, r);
    GaranteEspaco(imp, 7 * AlturaLinha(8), altura);
    textoDeclaracao(imp, fonte, r, r.modeloMulta());
    GaranteEspaco(imp, 8 * AlturaLinha(9), altura);
    representante(imp, r);
    GaranteEspaco(imp, 8 * AlturaLinha(9), altura);
    entrega(imp, r);
}

bool ImprimeTrabalhoRecibo(Impressora& imp, Programa& p, const ReciboLido& r,
                           const std::function<bool(const std::string&)>& temFonte) {
    const std::string fonte = FonteRecibo(temFonte);
    // Without a font, a message is shown when there is a user interface, and false is returned
    // with nothing printed.
    if (fonte.empty()) {
        if (imp.ui()) imp.ui()->mostra(kSemFonteRecibo, Botoes::OkErro, kTituloImprimirRecibo);
        return false;
    }
    imp.IniciaDocumento("Recibo de Entrega");
    ImprimeRecibo(imp, p, r, fonte);
    const char modelo = r.modeloMulta();
    // The assessment notice gets its own page, only for models '1' to '3' and only while the print
    // is not cancelled.
    if ((modelo == '1' || modelo == '2' || modelo == '3') && !imp.Cancelado()) {
        imp.NovaPagina();
        ImprimeNotificacaoLancamento(imp, r, fonte);
    }
    imp.FimDocumento();
    // The result is false when the print was cancelled at any point, even though the document was
    // closed.
    return !imp.Cancelado();
}

// Two percent per month, clamped to 0..20: 4 months gives 8, 12 months gives 20, and a negative
// count gives 0.
int PercentualMulta(int mesesAtraso) { return std::clamp(2 * mesesAtraso, 0, 20); }

std::string RotuloValorMulta(const DadosMulta& m) {
    return MinimoElevouMulta(m) ? " = multa mínima:" : " = com redução:";
}

namespace {
// The payment amount does not yet hold the reduction for payment by the due date.
bool darfComReducaoPagamento(const DadosMulta& m) { return m.indicadorReducao == '0'; }
}  // namespace

Moeda ValorDarf(const DadosMulta& m) {
    // With indicator '0', the raw payment amount is halved and then rounded to two decimal places.
    // Any other indicator returns the payment amount unchanged.
    if (!darfComReducaoPagamento(m)) return m.valorPagamento;
    return Moeda::deBruto(m.valorPagamento.bruto() / 2).arredonda(2);
}

// The sentence follows the same indicator as ValorDarf, so the printed text always matches the
// amount shown.
std::string TextoValorDarf(const DadosMulta& m) {
    if (darfComReducaoPagamento(m))
        return "O valor do DARF abaixo já considera a redução de 50% (cinquenta por cento) aplicável ao pagamento "
               "até a data de vencimento.";
    return "O valor do DARF abaixo é o valor da multa demonstrado no item 3 e não considera a redução por "
           "pagamento ou por parcelamento.";
}

}  // namespace velt
