/*
 * Builds the columns shown in each list form's table: a heading, the record column, right
 * alignment for numbers and amounts, and a function that turns a record into the cell's text. The
 * helpers in the unnamed namespace make those functions: a raw field, a formatted amount, the row
 * order, a month name, and a code-to-name lookup built from a code table.
 */
#include "forms/exibicao_lista.hpp"

#include "forms/criticas_listas.hpp"
#include "forms/fichas_lista.hpp"
#include "store/programa.hpp"
#include "base/formato_br.hpp"
#include "store/perfil.hpp"

#include <map>

namespace velt {

namespace {

using Texto = std::function<std::string(const RegistroLista&)>;

// campo and valor keep only the pointer c. Every call below passes them a string literal.
Texto campo(const char* c) {
    return [c](const RegistroLista& l) { return l.texto(c); };
}
Texto valor(const char* c) {
    return [c](const RegistroLista& l) { return FormataTotal(l.valor(c)); };
}
Texto ordem() {
    return [](const RegistroLista& l) { return std::to_string(l.ordem); };
}
// The returned function holds p by reference, so it must not outlive the program. An empty month,
// a non-numeric one (atoi gives 0) or one outside 1 to 12 shows empty; "03" shows p.nomeMes(3).
Texto mes(Programa& p) {
    return [&p](const RegistroLista& l) {
        const std::string m = l.texto("In_Mes");
        const int n = m.empty() ? 0 : std::atoi(m.c_str());
        return n >= 1 && n <= 12 ? p.nomeMes(n) : std::string();
    };
}
// The name map is built once, when the column is made, and copied into the function. Later changes
// to the code table are therefore not seen, and a code with no entry shows empty.
Texto codigo(std::vector<ItemCodigo> itens, const char* c) {
    std::map<std::string, std::string> nomes;
    for (auto& i : itens) nomes[i.codigo] = i.nome;
    return [nomes, c](const RegistroLista& l) {
        const auto it = nomes.find(l.texto(c));
        return it == nomes.end() ? std::string() : it->second;
    };
}

}  // namespace

// Punctuates by length alone: 11 characters get the CPF mask, 14 the CNPJ mask, and any other
// length passes unchanged.
std::string FormataDocumento(const std::string& d) {
    if (d.size() == 11) return FormataTexto(d, "@@@.@@@.@@@-@@");
    if (d.size() == 14) return FormataTexto(d, "@@.@@@.@@@/@@@@-@@");
    return d;
}

std::string TituloValorFimPeriodo(const Programa& p, const PerfilDeclaracao& perfil) {
    const std::string fim = perfil.Da_PeriodoFinal.str();
    // The period end is stored as DDMM, so "3112" with year 2006 gives "31/12/2006". Any other
    // length leaves the date blank, giving "Valor em  (R$)".
    const std::string data = fim.size() == 4 ? fim.substr(0, 2) + "/" + fim.substr(2, 2) + "/" + AnoDeclaracao(p, perfil) : "";
    return "Valor em " + data + " (R$)";
}

// Forms "05", "06" and "08" are matched by code, and any other code gets form 09's columns. Form
// 05's first value heading is a fixed date, while its second follows the period.
std::vector<ColunaExibida> ColunasDaLista(const std::string& ficha, Programa& p, const PerfilDeclaracao& perfil) {
    Banco& b = *p.banco;
    if (ficha == "05")
        return {{"Ordem", "Nu_Ordem", true, ordem()},
                {"Tipo de Ativo", "No_Tipo_Bem", false, campo("No_Tipo_Bem")},
                {"País", "No_PAIS", false, campo("No_PAIS")},
                {"Discriminação", "No_Descricao", false, campo("No_Descricao")},
                {"Valor em 31/12/2006 (R$)", "Va_AnoAnterior", true, valor("Va_AnoAnterior")},
                {TituloValorFimPeriodo(p, perfil), "Va_AnoCalendario", true, valor("Va_AnoCalendario")}};
    if (ficha == "06")
        return {{"Ordem", "N", true, ordem()},
                {"CPF", "Nu_CPF", false, [](const RegistroLista& l) { return FormataDocumento(l.texto("Nu_CPF")); }},
                {"Nome", "No_PF", false, campo("No_PF")},
                {"Percentual s/ Capital Social", "Va_Percentual_Total", true, valor("Va_Percentual_Total")},
                {"Rendimentos Isentos", "Va_Lucro", true, valor("Va_Lucro")},
                {"Rendimentos Tributáveis", "Va_Rendimentos", true, valor("Va_Rendimentos")},
                {"Imposto de Renda Retido na Fonte", "Va_IR_Retido_Fonte", true, valor("Va_IR_Retido_Fonte")}};
    if (ficha == "08")
        return {{"Ordem", "N", true, ordem()},
                {"Mês", "In_Mes", false, mes(p)},
                {"Valor Compensado do Débito", "Va_Compensado_Debito", true, valor("Va_Compensado_Debito")},
                {"Formalização do Pedido", "In_Tipo_Processo", false,
                 codigo(ItensTipoProcesso(b), "In_Tipo_Processo")},
                {"Número do Processo/DComp", "Nu_Processo", false, [](const RegistroLista& l) {
                     // The number's punctuation follows the row's formalization type here and its
                     // suspension motive in form 09, so the same number can show differently from
                     // row to row.
                     const FormatoProcesso f = FormatoDoTipo(l.texto("In_Tipo_Processo"));
                     return FormataNumeroProcesso(l.texto("Nu_Processo"), f);
                 }}};
    return {{"Ordem", "N", true, ordem()},
            {"Mês", "In_Mes", false, mes(p)},
            {"Valor Suspenso do Débito", "Va_Suspenso_Debito", true, valor("Va_Suspenso_Debito")},
            {"Motivo da Suspensão", "In_Motivo_Suspensao", false,
             codigo(ItensMotivoSuspensao(b), "In_Motivo_Suspensao")},
            {"Com Depósito", "In_Tipo_Suspensao", false,
             [](const RegistroLista& l) { return std::string(l.texto("In_Tipo_Suspensao") == "1" ? "Sim" : "Não"); }},
            {"Número do Processo", "Nu_Processo", false,
             [](const RegistroLista& l) {
                 const FormatoProcesso f = FormatoDoMotivo(l.texto("In_Motivo_Suspensao"));
                 return FormataNumeroProcesso(l.texto("Nu_Processo"), f);
             }},
            {"Vara", "Nu_Vara", false, campo("Nu_Vara")},
            {"Município", "No_Municipio", false, campo("No_Municipio")},
            {"UF", "Co_UF", false, campo("Co_UF")}};
}

}  // namespace velt
