// The notice of the late-delivery penalty, printed after the receipt.
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "decfile/layout_recibo.hpp"
#include "print/impressao_recibo.hpp"
#include "print/pagina_recibo.hpp"

namespace velt {

namespace {

// Mask for every amount the notice prints.
constexpr const char* kMascaraValor = "#,###,###,###,##0.00";
constexpr int kLarguraParagrafo = 84;

// Indexed by m.modelo - '1', so models '1' to '3' give entries 0 to 2. The trailing spaces move
// the visible caption left of the right edge.
const char* const kModelos[] = {"- MODELO I -    ", "- MODELO II -    ", "- MODELO III -    "};

const char* const kFatos =
    "A pessoa jurídica identificada acima apresentou a Declaração Simplificada da Pessoa Jurídica - Simples depois "
    "do prazo fixado na legislação. A falta de entrega da declaração no prazo sujeita o contribuinte à multa de 2% "
    "(dois por cento) por mês-calendário ou fração de atraso, calculada sobre o montante do Simples informado na "
    "declaração, ainda que integralmente pago, limitada a 20% (vinte por cento) desse montante e nunca inferior a "
    "R$ 200,00 (duzentos reais) para a microempresa e a empresa de pequeno porte optantes pelo Simples.";

// One explanation per model, in kModelos order.
const char* const kReducoes[] = {
    "Como a declaração foi apresentada depois do prazo, mas antes de qualquer procedimento de ofício, a multa foi "
    "reduzida à metade (redução de 50%), respeitado o valor mínimo.",
    "Como a declaração foi apresentada dentro do prazo fixado na intimação recebida pelo contribuinte, a multa foi "
    "reduzida em 25% (vinte e cinco por cento), respeitado o valor mínimo.",
    "A declaração não foi apresentada espontaneamente nem dentro do prazo fixado em intimação; por isso a multa não "
    "tem redução, respeitado o valor mínimo.",
};

const char* const kEnquadramento =
    "Art. 7º, inciso II e §§ 1º a 3º, da Lei nº 10.426, de 24 de abril de 2002, e art. 23 do Decreto nº 70.235, de 6 "
    "de março de 1972.";

// The second paragraph is printed joined with TextoValorDarf's sentence.
const char* const kIntimacao[] = {
    "Fica o contribuinte intimado a pagar o crédito tributário demonstrado acima ou a apresentar impugnação, no prazo "
    "de 30 (trinta) dias contados da ciência desta notificação, conforme o processo administrativo fiscal regido pelo "
    "Decreto nº 70.235, de 6 de março de 1972. A impugnação, por escrito e instruída com os documentos em que se "
    "fundamentar, deve ser apresentada em qualquer unidade da KVB.",
    "Se o pagamento for feito dentro desses 30 (trinta) dias, o valor da multa tem redução de 50% (cinquenta por "
    "cento); se, no mesmo prazo, for pedido o parcelamento do débito, a redução é de 40% (quarenta por cento).",
};

// A heading needs room for six 9-point lines, 5.0976 units, below y. Past about y 60.9 on a
// 67-unit page it starts a new page.
void secao(Impressora& imp, const std::string& titulo) {
    GaranteEspaco(imp, 6 * AlturaLinha(9), kAlturaPadrao - 1);
    ImprimeLinha(imp);
    imp.Negrito(true);
    imp.Linha(titulo);
    imp.Negrito(false);
}

// The label stays on the line and the amount goes to the right edge. The amount drops to the next
// line when the label reaches that far.
void valor(Impressora& imp, const std::string& rotulo, Moeda v) {
    imp.Texto(rotulo);
    imp.ImprimeADireita(Formata(v, kMascaraValor));
}

// Each paragraph wraps at 84 characters from kColunaRecibo and is followed by a quarter-unit gap.
void paragrafo(Impressora& imp, const std::string& texto) {
    imp.ImprimeTextoQuebrado(kLarguraParagrafo, texto, kColunaRecibo);
    imp.Desce(0.25);
}

}  // namespace

void ImprimeNotificacaoLancamento(Impressora& imp, const ReciboLido& r, const std::string& fonte) {
    // Prints nothing unless a receipt file with penalty data was read.
    if (!r.arquivoRecibo || !r.arquivoRecibo->multa) return;
    const DadosMulta& m = *r.arquivoRecibo->multa;
    // Any model outside '1' to '3' prints nothing, which keeps both kModelos and kReducoes indexes
    // in range.
    const int modelo = m.modelo - '1';
    if (modelo < 0 || modelo > 2) return;
    imp.Familia(fonte);
    // Margin and pen both move to kColunaRecibo, so every Linha returns there. These settings
    // remain on the Impressora afterwards.
    imp.margem = kColunaRecibo;
    imp.x = kColunaRecibo;
    imp.y = 1;

    // The heading is 11-point bold with captions at the right edge, then a rule and a 10-point
    // centred subject. The body is 9-point plain.
    imp.Tamanho(11);
    imp.Negrito(true);
    imp.Texto(kMinisterio);
    imp.ImprimeADireita("NOTIFICAÇÃO DE LANÇAMENTO");
    imp.Texto(kAutoridade);
    imp.ImprimeADireita(kModelos[modelo]);
    ImprimeLinha(imp);
    imp.Tamanho(10);
    LinhaCentrada(imp, "MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO SIMPLIFICADA DA PESSOA JURÍDICA - SIMPLES");
    imp.Tamanho(9);
    imp.Negrito(false);

    secao(imp, "1 - IDENTIFICAÇÃO DO CONTRIBUINTE");
    imp.Linha("CNPJ: " + FormataTexto(r.campo("Nu_CNPJ"), "@@.@@@.@@@/@@@@-@@"));
    const std::string rotuloNome = "Nome Empresarial: ";
    imp.Texto(rotuloNome);
    // The label is 18 characters at 9 points, which is 16.2 columns. The name therefore wraps at
    // 70 characters from column 23.2, just after the label, on every line.
    imp.ImprimeTextoQuebrado(70, r.campo("No_Nome_Empresarial"), kColunaRecibo + LarguraTexto(rotuloNome, 9));
    imp.Linha("Local/Município: " + FormataTexto(m.codigoUnidade, "@@.@@.@.@@") + " / " +
              FormataTexto(m.codigoMunicipio, "@@@@"));

    secao(imp, "2 - DADOS DA DECLARAÇÃO");
    imp.Texto("Ano-calendário: " + r.campo(kRecAnoReferencia));
    imp.ImprimeADireita("Exercício: 2008");
    imp.Texto("N° de meses em atraso: " + std::to_string(m.mesesAtraso));
    imp.ImprimeADireita("Prazo Final Entrega: " + DataComBarras(m.prazoEntrega));
    imp.Texto("Data Entrega: " + DataComBarras(r.arquivoRecibo->dataEntrega));
    imp.ImprimeADireita("Forma Apuração: SIMPLES  ");

    secao(imp, "3 - DEMONSTRATIVO DO CRÉDITO TRIBUTÁRIO");
    imp.Linha("Multa por atraso na entrega da declaração - Código 5338");
    imp.Texto("Apuração de Crédito Tributário");
    imp.ImprimeADireita("Valores em Reais");
    valor(imp, "Simples a Pagar - Ficha Demonstrativo da Receita Bruta e do Simples a Pagar:   ",
          TotalSimplesDevidoREC(r.rec));
    // '0' in In_PercentuaisMajorados names F04A/L19; any other value names F04B/L37.
    imp.Linha(r.campo("In_PercentuaisMajorados") == "0" ? "  Somatório da F04A/L19 de todos os meses do período"
                                                        : "  Somatório da F04B/L37 de todos os meses do período");
    imp.Texto("Percentual Aplicável 2% x Quantidade de meses/Fração de atraso limitado a 20%");
    imp.ImprimeADireita(std::to_string(PercentualMulta(m.mesesAtraso)) + "%");
    valor(imp, "Valor da Multa por atraso na entrega da declaração:", m.valorApurado);
    // The amount actually due, under the caption RotuloValorMulta picks from the same data.
    valor(imp, "Valor da Multa por atraso na entrega da declaração" + RotuloValorMulta(m), m.valorPagamento);

    secao(imp, "4 - DESCRIÇÃO DOS FATOS E FUNDAMENTAÇÃO LEGAL");
    imp.Negrito(true);
    imp.Linha("Descrição dos fatos");
    imp.Negrito(false);
    paragrafo(imp, kFatos);
    // The reduction paragraph follows the model, matching the MODELO caption in the heading.
    paragrafo(imp, kReducoes[modelo]);
    imp.Negrito(true);
    imp.Linha("Enquadramento Legal");
    imp.Negrito(false);
    paragrafo(imp, kEnquadramento);

    secao(imp, "5 - INTIMAÇÃO");
    paragrafo(imp, kIntimacao[0]);
    // The sentence comes from the same data as the DARF value in section 7, so the two sections
    // agree.
    paragrafo(imp, std::string(kIntimacao[1]) + " " + TextoValorDarf(m));

    secao(imp, "6 - AUDITOR-FISCAL");
    imp.Linha("Nome: " + m.nomeAuditor);
    imp.Linha("Matrícula Sipe/Siape: " + m.matriculaAuditor);
    imp.Linha("Cargo: " + m.cargoAuditor);
    imp.Linha("Local: " + m.local);

    secao(imp, "7 - DADOS PARA PREENCHIMENTO DO DARF ATÉ A DATA DO VENCIMENTO");
    imp.Linha("Código da Receita Principal: 5338");
    // DataComBarras prints empty or all-zero dates as nothing.
    imp.Linha("Período de Apuração: " + DataComBarras(m.periodoApuracao));
    imp.Linha("Data de Vencimento: " + DataComBarras(m.vencimento));
    // The same ValorDarf that the intimation sentence describes.
    imp.Linha("Valor: " + Formata(ValorDarf(m), kMascaraValor));

    ImprimeLinha(imp);
    // The receipt number and this notice's control number are each masked into dotted groups.
    imp.Linha("Nº do Recibo de Entrega da Declaração: " +
              FormataTexto(r.numeroReciboRetificacao(), "@@.@@.@@.@@.@@-@@"));
    imp.Linha("Nº desta  Notificação  de  Lançamento: " +
              FormataTexto(r.campo(kRecNumeroControle), "@@.@@.@@.@@.@@.@@-@@"));
}

}  // namespace velt
