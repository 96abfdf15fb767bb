// The list forms "05", "06", "08" and "09": rows with page breaks by a line
// counter, an empty template when there is no row, totals after the last row.
#include "print/impressao_fichas.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/cp1252.hpp"
#include "base/formato_br.hpp"

#include <stdexcept>

namespace velt {

namespace {

// One mask is shared by row amounts and totals, so the totals line up with the values above them.
constexpr const char* kFormatoValor = "#,###,###,###,##0.00";

// Amounts pass through MontanteDe before formatting. `ordem` prints the row number in the
// three-digit form that the empty templates show as "001".
std::string valor(const Valor& v) { return Formata(MontanteDe(v), kFormatoValor); }
std::string ordem(const Valor& v) { return Formata(inteiroDe(v), "000"); }

// A process number with its mask by length: 15 and 17 characters; any other length prints nothing.
std::string processoJudicial(const std::string& numero) {
    // The number is trimmed before its length is taken, so surrounding spaces do not change which
    // mask is chosen.
    const std::string n = apara(numero);
    const int tam = ContaCaracteres(n);
    if (tam == 15) return "Número do Processo: " + FormataTexto(n, "@@@@@\\.@@@@@@\\/@@\\-@@");
    if (tam == 17) return "Número do Processo: " + FormataTexto(n, "@@@@@\\.@@@@@@\\/@@@@\\-@@");
    // For any other length the result is empty. Forms 08 and 09 then end the line with
    // `imp_.Linha()` instead of printing a right-hand text.
    return {};
}

// A column total: every row is still printed when the sum goes past what an
// amount holds; the error comes when the total is printed.
class Soma {
public:
    // After the first overflow, later additions are skipped. The flag then stays set, and the
    // partial sum is never returned.
    Soma& operator+=(Moeda m) {
        try {
            if (!estouro_) valor_ += m;
        } catch (const std::overflow_error&) {
            estouro_ = true;
        }
        return *this;
    }
    // The error is raised only when the total is read, after all rows have been printed. It leaves
    // the form through ImprimeFicha, which shows its text.
    Moeda valor() const {
        if (estouro_) throw std::overflow_error("Estouro de capacidade (Moeda)");
        return valor_;
    }

private:
    Moeda valor_;
    bool estouro_ = false;
};

// A null value is false. Text is true only for the listed spellings after trimming, so "N", "0" or
// "False" are false. Any other value is true when its real value is nonzero.
bool verdadeiro(const Valor& v) {
    if (ehNulo(v)) return false;
    if (const auto* s = std::get_if<std::string>(&v)) {
        const std::string t = apara(*s);
        return t == "1" || t == "-1" || t == "True" || t == "true" || t == "S";
    }
    return realDe(v) != 0;
}

}  // namespace

// `ordem` is appended directly after the WHERE clause, so it must begin with a space, as the
// callers' " ORDER BY ..." strings do. A null `ordem` adds no ordering. The key is the declaration
// currently held in perfil_.
Registros ImpressaoFichas::AbreTabelaFicha(const std::string& tabela, const char* ordem) {
    std::string sql = "SELECT * FROM " + p_.banco->identificador(tabela) + " WHERE In_Declaracao = ?";
    if (ordem) sql += ordem;
    return p_.banco->consulta(sql, static_cast<int64_t>(perfil_.In_Declaracao));
}

// Begins a list page both before the first row and at every page break. It prints the form's
// identification, switches to size 9 regular text, drops a little, draws the ruler and ends the
// line.
void ImpressaoFichas::iniciaLista(const std::string& ficha) {
    Ident_Ficha(ficha);
    imp_.Tamanho(9);
    imp_.Negrito(false);
    imp_.Desce(0.25);
    imp_.Regua();
    imp_.Linha();
}

// One totals line: the legend on the left and the amount, in the row mask, right-aligned.
void ImpressaoFichas::total(const std::string& legenda, Moeda v) {
    imp_.ProximaLinha();
    imp_.Texto(legenda);
    imp_.ImprimeADireita(Formata(v, kFormatoValor));
}

// `linha(i)` prints row i and returns the lines it used. The counter adds these up, and a new page
// starts before a row once the counter passes `limite`, or reaches it when `inclusivo` is set.
// Form 06 (7 lines, 50, inclusive): after 7 rows the counter is 49, so row 8 still fits, reaching
// 56. The break therefore comes before row 9, giving 8 rows per page.
void ImpressaoFichas::linhasLista(const std::string& ficha, const Registros& r, double limite, bool inclusivo,
                                  const std::function<int(size_t)>& linha, const std::vector<std::string>& modelo,
                                  bool proxima) {
    // With no rows, the template prints each label once. The first label always starts with
    // NovaLinha. The others use ProximaLinha when `proxima` is set (forms 08 and 09), and
    // NovaLinha otherwise (forms 05 and 06).
    if (r.vazio()) {
        for (size_t i = 0; i < modelo.size(); ++i) {
            if (i == 0 || !proxima) imp_.NovaLinha();
            else imp_.ProximaLinha();
            imp_.Linha(modelo[i]);
        }
        return;
    }
    int contador = 0;
    for (size_t i = 0; i < r.tamanho(); ++i) {
        // A cancellation stops between rows and skips the closing rule. Callers check Cancelado
        // again before printing totals.
        if (imp_.Cancelado()) return;
        // The test runs before the row, so the first row never breaks the page. It follows the
        // heading the caller already printed with iniciaLista.
        if (inclusivo ? contador >= limite : contador > limite) {
            iniciaLista(ficha);
            contador = 0;
        }
        contador += linha(i);
        imp_.Linha();
    }
    // After the last row: end the line, set size 9 and draw the rule that separates the totals.
    imp_.Linha();
    imp_.Tamanho(9);
    imp_.Regua(7);
}

void ImpressaoFichas::ImprimeFicha05() {
    if (imp_.Cancelado()) return;
    const auto r = AbreTabelaFicha(tabela("05"), " ORDER BY Nu_Ordem ASC");
    iniciaLista("05");
    const std::string ano = AnoDeclaracao(p_, perfil_);
    // Both boundaries go through DataLimitePeriodo, so an initial "0101" prints as 30/06 of the
    // year before.
    const std::string inicio = DataLimitePeriodo(perfil_.Da_PeriodoInicial.str(), ano);
    const std::string fim = DataLimitePeriodo(perfil_.Da_PeriodoFinal.str(), ano);
    // Both columns are summed inside the row printer, so the totals cover exactly the rows that
    // were printed.
    Soma anterior, atual;
    auto linha = [&](size_t i) {
        imp_.ProximaLinha();
        const std::string tipo = r.texto(i, "Co_Tipo_Bem");
        imp_.Linha(ordem(r.campo(i, "Nu_Ordem")) + ". Tipo de Ativo: " + tipo + " - " + p_.banco->NomeTipoBem(tipo));
        imp_.ProximaLinha();
        imp_.Linha("     País: " + r.texto(i, "No_PAIS"));
        imp_.ProximaLinha();
        imp_.Texto("     Discriminação:");
        // The description wraps. Its line count is added to the five fixed lines, so a long
        // description moves the page break earlier.
        const int linhas = imp_.ImprimeTextoQuebrado(74, r.texto(i, "No_Descricao"), 22);
        imp_.ProximaLinha();
        imp_.Texto("     Valor em " + inicio + " (R$)");
        imp_.ImprimeADireita(valor(r.campo(i, "va_AnoAnterior")));
        imp_.ProximaLinha();
        imp_.Texto("     Valor em " + fim + " (R$)");
        imp_.ImprimeADireita(valor(r.campo(i, "va_AnoCalendario")));
        anterior += MontanteDe(r.campo(i, "va_AnoAnterior"));
        atual += MontanteDe(r.campo(i, "va_AnoCalendario"));
        return linhas + 5;
    };
    linhasLista("05", r, 50, false, linha,
                {"001. Tipo de Ativo:", "     País:", "     Discriminação:", "     Valor em __/__/____ (R$): ",
                 "     Valor em __/__/____ (R$): "},
                false);
    // An empty form shows only the template and no totals. A cancelled form shows no totals
    // either.
    if (r.vazio() || imp_.Cancelado()) return;
    // If an amount column overflowed, reading it throws here, after every row has been printed.
    total("     Total Valor em " + inicio, anterior.valor());
    total("     Total Valor em " + fim, atual.valor());
}

void ImpressaoFichas::ImprimeFicha06() {
    if (imp_.Cancelado()) return;
    const auto r = AbreTabelaFicha(tabela("06"), " ORDER BY N ASC");
    iniciaLista("06");
    Soma rendimentos;
    auto linha = [&](size_t i) {
        imp_.ProximaLinha();
        imp_.Linha(ordem(r.campo(i, "N")) + ". CPF: " + FormataTexto(apara(r.texto(i, "Nu_CPF")), "@@@.@@@.@@@-@@"));
        imp_.ProximaLinha();
        imp_.Linha("     Nome: " + r.texto(i, "No_PF"));
        // Each legend is printed with the amount from its column, right-aligned. The percentage
        // uses the same amount mask.
        const std::pair<const char*, const char*> valores[] = {
            {"     Percentual s/ o Capital Social", "Va_Percentual_Total"},
            {"     Rendimentos Isentos", "Va_Lucro"},
            {"     Rendimentos Tributáveis", "Va_Rendimentos"},
            {"     Imposto de Renda Retido na Fonte", "va_ir_retido_fonte"}};
        for (const auto& [legenda, coluna] : valores) {
            imp_.ProximaLinha();
            imp_.Texto(legenda);
            imp_.ImprimeADireita(valor(r.campo(i, coluna)));
        }
        // The total counts only exempt and taxable income. The percentage and the withheld tax are
        // printed but not summed.
        rendimentos += MontanteDe(r.campo(i, "Va_Lucro"));
        rendimentos += MontanteDe(r.campo(i, "Va_Rendimentos"));
        return 7;
    };
    linhasLista("06", r, 50, true, linha,
                {"001. CPF:", "     Nome:", "     Percentual s/ o Capital Social:", "     Rendimentos Isentos:",
                 "     Rendimentos Tributáveis:", "     Imposto de Renda Retido na Fonte:"},
                false);
    if (r.vazio() || imp_.Cancelado()) return;
    total("     Total Rendimentos", rendimentos.valor());
}

void ImpressaoFichas::ImprimeFicha08() {
    if (imp_.Cancelado()) return;
    const auto r = AbreTabelaFicha(tabela("08"), " ORDER BY N ASC");
    iniciaLista("08");
    Soma soma;
    auto linha = [&](size_t i) {
        imp_.ProximaLinha();
        imp_.Texto(ordem(r.campo(i, "N")) + ". Mês: " + p_.banco->NomeMes(r.texto(i, "IN_MES")));
        imp_.ImprimeADireita("Valor Compensado: " + valor(r.campo(i, "Va_Compensado_Debito")));
        imp_.ProximaLinha();
        // The trimmed type is used both to look up its name and to choose how the number is
        // formatted.
        const std::string tipo = apara(r.texto(i, "In_Tipo_Processo"));
        imp_.Texto("     Formalização do Pedido: " +
                   p_.banco->BuscaCampo("CB_TIPO_PROCESSO", "No_Tipo_Processo", "In_Tipo_Processo", tipo));
        const std::string numero = r.texto(i, "Nu_Processo");
        // Type "1" gets the length-based process mask, which may come back empty. Type "2" gets
        // the DComp mask. Any other type prints the raw number.
        const std::string direita =
            tipo == "1"   ? processoJudicial(numero)
            : tipo == "2" ? "Número da DComp: " + FormataTexto(apara(numero), "@@@@@\\.@@@@@\\.@@@@@@\\.@\\.@\\.@@\\-@@@@")
                          : "Número do Processo: " + numero;
        // When the right-hand text is empty the line is simply ended, so the row still uses its
        // second line.
        if (direita.empty()) imp_.Linha();
        else imp_.ImprimeADireita(direita);
        soma += MontanteDe(r.campo(i, "Va_Compensado_Debito"));
        return 4;
    };
    linhasLista("08", r, 80, false, linha,
                {"001. Mês:", "     Valor Compensado do Débito:", "     Formalização do Pedido:",
                 "     Número do Processo/DComp:"},
                true);
    if (r.vazio() || imp_.Cancelado()) return;
    total("     Total Valor Compensado ", soma.valor());
}

void ImpressaoFichas::ImprimeFicha09() {
    if (imp_.Cancelado()) return;
    const auto r = AbreTabelaFicha(tabela("09"), " ORDER BY N ASC");
    iniciaLista("09");
    Soma soma;
    auto linha = [&](size_t i) {
        imp_.ProximaLinha();
        imp_.Texto(ordem(r.campo(i, "N")) + ". Mês: " + p_.banco->NomeMes(r.texto(i, "IN_MES")));
        imp_.ImprimeADireita("Valor Suspenso do Débito: " + valor(r.campo(i, "Va_Suspenso_Debito")));
        imp_.ProximaLinha();
        // The trimmed reason code feeds the name lookup, and code "5" selects the judicial process
        // mask.
        const std::string motivo = apara(r.texto(i, "In_Motivo_Suspensao"));
        imp_.Linha("     Motivo da Suspensão: " +
                   p_.banco->BuscaCampo("CB_MOTIVO_SUSPENSAO", "No_Motivo_Suspensao", "In_Motivo_Suspensao", motivo));
        imp_.ProximaLinha();
        // The deposit flag goes through `verdadeiro`, so a null value prints NÃO.
        imp_.Texto(verdadeiro(r.campo(i, "In_Tipo_Suspensao")) ? "     Com Depósito: SIM" : "     Com Depósito: NÃO");
        const std::string numero = r.texto(i, "Nu_Processo");
        const std::string direita = motivo == "5" ? processoJudicial(numero) : "Número do Processo: " + numero;
        if (direita.empty()) imp_.Linha();
        else imp_.ImprimeADireita(direita);
        imp_.ProximaLinha();
        // the municipality is cut where it would reach the state, so that a row keeps its four lines
        const std::string uf = "UF: " + r.texto(i, "Co_UF");
        // `limite` is the width available from the current x. It is the page width, less 1, less
        // the UF text's width at size 9, less a 0.9 gap.
        const double limite = imp_.largura() - 1 - LarguraTexto(uf, 9) - 0.9 - imp_.x;
        std::u32string municipio = decodificaUtf8(r.texto(i, "No_Municipio"));
        const std::string inicio = "     Vara: " + r.texto(i, "Nu_Vara") + std::string(10, ' ') + "Município: ";
        while (!municipio.empty() && LarguraTexto(inicio + codificaUtf8(municipio), 9) > limite) municipio.pop_back();
        imp_.Texto(inicio + codificaUtf8(municipio));
        imp_.ImprimeADireita(uf);
        soma += MontanteDe(r.campo(i, "Va_Suspenso_Debito"));
        return 4;
    };
    linhasLista("09", r, 40, false, linha,
                {"001. Mês:", "     Valor Suspenso do Débito:", "     Motivo da Suspensão:", "     Com Depósito:",
                 "     Número do Processo:", "     Vara:", "     Município:", "     UF:"},
                true);
    if (r.vazio() || imp_.Cancelado()) return;
    total("     Total Valor Suspenso do Débito ", soma.valor());
}

}  // namespace velt
